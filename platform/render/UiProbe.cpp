/*
 * Takes a snapshot of the interface as a flat list of entries that can be searched by path or
 * written out as JSON. Take walks the screen canvases, then the world canvases, then the shown
 * overlays; the world's entries are moved to a list of their own. MeasureTexts can be called after
 * Take to add the rectangle that each visible text's glyphs cover. Find, NearestButtons, ToJson
 * and ToText read the last snapshot, and pointers from Find hold only until the next Take.
 */
#include "platform/render/UiProbe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/WorldCanvas.h"
#include "platform/render/Overlay.h"
#include "platform/render/TextRasterizer.h"

namespace render {

using engine::GameObject;
using engine::Rect;

namespace {

// In the canvas's reference units, the same ones the screen entries' rectangles use.
const Rect kScreen{0, 0, engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight};

// Rectangles that only touch, such as 0..10 and 10..20, count as apart and give the default
// rectangle.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool HasArea(const Rect& rect) { return rect.width > 0 && rect.height > 0; }

// Searches depth first in child order and starts below the object, so the object's own text is not
// considered. Inactive children are skipped with all they contain, but under a disabled text the
// search goes on.
const engine::Text* FirstLabel(const GameObject& object) {
    for (const engine::Transform* child : object.transform().children()) {
        const GameObject& childObject = child->gameObject();
        if (!childObject.activeInHierarchy() || childObject.IsDestroyed()) continue;
        if (const auto* text = childObject.GetComponent<engine::Text>(); text && text->isActiveAndEnabled())
            return text;
        if (const engine::Text* deeper = FirstLabel(childObject)) return deeper;
    }
    return nullptr;
}

// The full path of an object, from its top-level root.
void PathOf(const GameObject& object, std::string& path) {
    // The recursion reaches the root first and names are added on the way back. It appends, so the
    // caller has to pass an empty string.
    if (const engine::Transform* parent = object.transform().parent()) {
        PathOf(parent->gameObject(), path);
        path += '/';
    }
    path += object.name;
}

std::string Lower(const std::string& text) {
    std::string lower = text;
    // The cast is needed because tolower is undefined for negative values, which a plain char can
    // hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Counts the insertions, deletions and replacements that turn one string into the other: "play" to
// "pay" is 1. A single row is enough, since each step needs only the values to the left, above and
// diagonally above.
size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Saved before the overwrite, because the next column needs it as its diagonal.
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string LastPart(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Two decimals keep the output short: 12.3456 is written as 12.35.
double Rounded(double value) { return std::round(value * 100.0) / 100.0; }

}  // namespace

// Defined here, where TextRasterizer is a complete type, as deleting it through the owning pointer
// requires.
UiProbe::UiProbe() = default;
UiProbe::~UiProbe() = default;

void UiProbe::Take(const engine::Engine& engine, const std::vector<Overlay*>* overlays) {
    // Only the counter is reset. The old entries stay as slots, so their strings can be filled
    // again without new allocations.
    used_ = 0;
    overlays_.clear();
    std::string path;
    std::vector<Rect> clips;
    for (const engine::Canvas* canvas : engine::Canvas::InDrawOrder(engine)) {
        const GameObject& root = canvas->gameObject();
        if (root.IsDestroyed()) continue;
        path.clear();
        PathOf(root, path);
        clips.clear();
        // Visit starts at the canvas itself, so the scroll views above a nested canvas have to be
        // collected here for its contents to be clipped by them.
        for (const engine::Transform* at = root.transform().parent(); at; at = at->parent()) {
            const auto* view = at->gameObject().GetComponent<engine::ScrollRect>();
            if (view && view->isActiveAndEnabled() && view->rectTransform())
                clips.push_back(view->rectTransform()->worldRect());
        }
        Visit(root, root, path, clips);
    }
    // World entries are first written behind the screen's, using the same slots, then copied out.
    // The counter is set back afterwards so that overlay buttons take their places.
    const size_t screenUsed = used_;
    // Tells Visit to judge visibility by area alone.
    worldPass_ = true;
    for (const engine::WorldCanvas* canvas : engine::WorldCanvas::All(engine)) {
        const GameObject& root = canvas->gameObject();
        if (root.IsDestroyed()) continue;
        path.clear();
        PathOf(root, path);
        clips.clear();
        Visit(root, root, path, clips);
    }
    worldPass_ = false;
    world_.assign(entries_.begin() + static_cast<std::ptrdiff_t>(screenUsed),
                  entries_.begin() + static_cast<std::ptrdiff_t>(used_));
    used_ = screenUsed;
    if (overlays) {
        for (const Overlay* overlay : *overlays) {
            // Hidden overlays get no number, so an entry's overlay index counts the shown ones
            // only.
            if (!overlay->isShown()) continue;
            ShownOverlay shown;
            shown.name = overlay->name().empty() ? "overlay" : overlay->name();
            for (const OverlayButton& button : overlay->buttons()) {
                if (used_ == entries_.size()) entries_.emplace_back();
                Entry& entry = entries_[used_++];
                // The slot may still hold a world widget or one from an earlier snapshot, so all
                // of its fields are reset.
                entry = Entry{};
                entry.path = shown.name + "/" + button.name;
                entry.kind = "button";
                entry.rect = button.rect;
                entry.visible = HasArea(Intersect(button.rect, kScreen));
                entry.interactable = true;
                entry.text = button.name;
                // The overlay is added to the list after its buttons, so the current size is the
                // index it will get.
                entry.overlay = static_cast<int>(overlays_.size());
                shown.buttons.push_back(entry.path);
            }
            overlays_.push_back(std::move(shown));
        }
    }
    // The readers walk the whole vector, so slots left over from a larger snapshot have to go.
    entries_.resize(used_);
}

// The casts run once per concrete class and the answers are kept, so a screen with hundreds of
// texts of one class pays for them once. A class derived from Button is flagged as a button too.
const UiProbe::TypeFlags& UiProbe::FlagsOf(const engine::Component& component) {
    const auto [at, fresh] = types_.try_emplace(&typeid(component));
    if (fresh) {
        const engine::Component* c = &component;
        TypeFlags& flags = at->second;
        flags.button = dynamic_cast<const engine::Button*>(c) != nullptr;
        flags.toggle = dynamic_cast<const engine::Toggle*>(c) != nullptr;
        flags.scroll = dynamic_cast<const engine::ScrollRect*>(c) != nullptr;
        flags.text = dynamic_cast<const engine::Text*>(c) != nullptr;
        flags.image = dynamic_cast<const engine::Image*>(c) != nullptr;
        flags.raw = dynamic_cast<const engine::RawImage*>(c) != nullptr;
        flags.canvas = dynamic_cast<const engine::Canvas*>(c) != nullptr;
        flags.rectTransform = dynamic_cast<const engine::RectTransform*>(c) != nullptr;
        flags.pointerHandler =
            dynamic_cast<const engine::IPointerDownHandler*>(c) || dynamic_cast<const engine::IPointerUpHandler*>(c) ||
            dynamic_cast<const engine::IPointerClickHandler*>(c) || dynamic_cast<const engine::IBeginDragHandler*>(c) ||
            dynamic_cast<const engine::IDragHandler*>(c);
    }
    return at->second;
}

// Adds an object before its children, so entries follow the hierarchy's order. The path is one
// shared buffer that must be the same on return as on entry. An inactive or destroyed object ends
// the walk for everything below it.
void UiProbe::Visit(const GameObject& object, const GameObject& canvasRoot, std::string& path,
                    const std::vector<Rect>& clips) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;

    // One pass over the components: the first of each kind, as GetComponent finds it.
    const engine::RectTransform* rectTransform = nullptr;
    const engine::Button* button = nullptr;
    const engine::Toggle* toggle = nullptr;
    const engine::ScrollRect* scroll = nullptr;
    const engine::Text* text = nullptr;
    const engine::Image* image = nullptr;
    const engine::RawImage* raw = nullptr;
    bool handlesPointer = false;
    for (const auto& owned : object.components()) {
        const engine::Component* component = owned.get();
        if (component->IsDestroyed()) continue;
        const TypeFlags& flags = FlagsOf(*component);
        // Take visits a nested canvas from its own root, so going on here would list its widgets
        // twice. The return comes before an entry is made, and it skips the children as well.
        if (flags.canvas && &object != &canvasRoot) return;  // listed with its own canvas
        if (flags.rectTransform && !rectTransform) rectTransform = static_cast<const engine::RectTransform*>(component);
        if (flags.button && !button) button = static_cast<const engine::Button*>(component);
        if (flags.toggle && !toggle) toggle = static_cast<const engine::Toggle*>(component);
        if (flags.scroll && !scroll) scroll = static_cast<const engine::ScrollRect*>(component);
        if (flags.text && !text) text = static_cast<const engine::Text*>(component);
        if (flags.image && !image) image = static_cast<const engine::Image*>(component);
        if (flags.raw && !raw) raw = static_cast<const engine::RawImage*>(component);
        if (flags.pointerHandler && component->isActiveAndEnabled()) handlesPointer = true;
    }
    // An object with several widgets is listed once, under the first kind in this order: a button
    // that also has an image is a button. The names chosen for kind below follow the same order.
    const engine::Widget* widget = button   ? static_cast<const engine::Widget*>(button)
                                   : toggle ? static_cast<const engine::Widget*>(toggle)
                                   : scroll ? static_cast<const engine::Widget*>(scroll)
                                   : text   ? static_cast<const engine::Widget*>(text)
                                   : image  ? static_cast<const engine::Widget*>(image)
                                            : static_cast<const engine::Widget*>(raw);
    // An object with neither a rectangle nor a widget gets no entry, but its children are still
    // visited.
    if (rectTransform || widget) {
        if (used_ == entries_.size()) entries_.emplace_back();
        Entry& entry = entries_[used_++];
        entry.path.assign(path);
        entry.object = &object;
        entry.overlay = -1;
        entry.kind = button   ? "button"
                     : toggle ? "toggle"
                     : scroll ? "scroll view"
                     : text   ? "text"
                     : image  ? "image"
                     : raw    ? "raw image"
                              : "panel";
        entry.rect = rectTransform ? rectTransform->worldRect() : Rect{};
        // Cleared field by field rather than replaced, so the strings keep their memory. A new
        // field in Entry has to be reset here too, or it shows the slot's former value.
        entry.text.clear();
        entry.textRect.reset();
        entry.alignment = engine::TextAnchor::UpperLeft;
        entry.fontSize = 0;
        entry.sprite.clear();
        entry.fill.reset();
        entry.isOn.reset();
        entry.hasColor = false;

        // What draws this object: its text, else its image, else its raw image.
        bool drawn = true;
        if (text) {
            entry.text = text->text;
            entry.fontSize = text->fontSize;
            entry.alignment = text->alignment;
            entry.color = text->color;
            entry.hasColor = true;
            drawn = text->isActiveAndEnabled() && text->color.a > 0;
        } else if (image) {
            entry.color = image->color;
            entry.hasColor = true;
            drawn = image->isActiveAndEnabled() && image->color.a > 0;
        } else if (raw) {
            entry.color = raw->color;
            entry.hasColor = true;
            drawn = raw->isActiveAndEnabled() && raw->color.a > 0;
        }
        // Recorded even when a text on the same object decides the colour and visibility.
        if (image) {
            entry.sprite = image->spriteName();
            entry.fill = image->fillAmount();
        }
        // The caption usually sits on a child, so it is lent to the button or toggle. The child
        // text still gets an entry of its own.
        if ((button || toggle) && !text) {
            if (const engine::Text* label = FirstLabel(object)) {
                entry.text = label->text;
                entry.fontSize = label->fontSize;
            }
        }
        if (toggle) entry.isOn = toggle->isOn();

        // Starts from the whole screen and is cut down by each enclosing scroll view, so a row
        // scrolled out of its view ends up without area and counts as hidden.
        Rect shown = Intersect(entry.rect, kScreen);
        for (const Rect& clip : clips) shown = Intersect(shown, clip);
        // A world canvas isn't laid out on the screen, so its rectangles can't be compared with
        // the screen's.
        entry.visible = drawn && (worldPass_ ? HasArea(entry.rect) : HasArea(shown));

        // Visibility plays no part here: a button scrolled out of view still counts as
        // interactable. NearestButtons therefore checks both.
        if (button) {
            entry.interactable = button->interactable && button->isActiveAndEnabled();
        } else if (toggle) {
            entry.interactable = toggle->interactable && toggle->isActiveAndEnabled();
        } else if (scroll) {
            entry.interactable = scroll->isActiveAndEnabled();
        } else {
            // Another widget responds only if it can be hit by the pointer and some enabled
            // component on the same object handles pointer events.
            entry.interactable = widget && widget->raycastTarget && widget->isActiveAndEnabled() && handlesPointer;
        }
    }

    // The clip list is copied only where a scroll view adds to it. The view's own entry was judged
    // above without its rectangle, which limits just the children.
    const std::vector<Rect>* inner = &clips;
    std::vector<Rect> withView;
    if (scroll && scroll->isActiveAndEnabled() && rectTransform) {
        withView = clips;
        withView.push_back(rectTransform->worldRect());
        inner = &withView;
    }
    // For a child Play, "Menu" grows to "Menu/Play" and is cut back to "Menu" before the next
    // child.
    const size_t length = path.size();
    for (const engine::Transform* child : object.transform().children()) {
        path += '/';
        path += child->gameObject().name;
        Visit(child->gameObject(), canvasRoot, path, *inner);
        path.resize(length);
    }
}

// Keeps measurements by text, size and wrap width, because scanning the pixels is the costly part.
// The rasterizer is made on first need. Null means there is no font; that outcome isn't remembered
// here.
const UiProbe::Ink* UiProbe::InkOf(const std::string& text, int fontSize, int wrapWidth) {
    const auto key = std::make_tuple(text, fontSize, wrapWidth);
    if (auto found = inks_.find(key); found != inks_.end()) return &found->second;
    if (!rasterizer_) rasterizer_ = std::make_unique<TextRasterizer>();
    const TextRasterizer::Block* block = rasterizer_->Layout(text, fontSize, wrapWidth);
    if (!block) return nullptr;
    Ink ink;
    ink.lineSkip = block->lineSkip;
    ink.height = block->height;
    ink.blockWidth = block->width;
    for (const TextRasterizer::Line& line : block->lines) {
        Ink::Line measured;
        measured.width = line.width;
        if (const SDL_Surface* glyphs = line.glyphs) {
            // The bounds start inside out so that the first inked pixel sets them all. Right and
            // bottom are exclusive: ink in columns 3 to 7 gives left 3 and right 8.
            int left = glyphs->w, right = 0, top = glyphs->h, bottom = 0;
            for (int y = 0; y < glyphs->h; ++y) {
                // The pitch is in bytes and may include padding, so rows are found through it and
                // not through the width.
                const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(glyphs->pixels) +
                                                                    static_cast<ptrdiff_t>(y) * glyphs->pitch);
                for (int x = 0; x < glyphs->w; ++x) {
                    if ((row[x] >> 24) < 32) continue;  // faint edge coverage is not ink
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
            }
            // A line of spaces has a surface but no ink; it keeps its width and place and is
            // passed over when bounds are taken.
            if (right > left && bottom > top) {
                measured = {line.width, left, right, top, bottom, true};
                ink.any = true;
            }
        }
        ink.lines.push_back(measured);
    }
    // Each new measurement counts as a frame for the rasterizer, so its surfaces are freed over
    // time while the numbers stay in inks_.
    rasterizer_->EndFrame();
    return &inks_.emplace(key, std::move(ink)).first->second;
}

// Works on the entries of the last Take. World widgets are not measured, and neither are the
// captions lent to buttons and toggles, as only entries of kind text qualify.
void UiProbe::MeasureTexts(float scale) {
    // Written this way round so that NaN also falls back to 1, along with zero and negative
    // scales.
    if (!(scale > 0)) scale = 1;
    constexpr size_t kRememberedTexts = 4096;  // enough for every screen; a fresh start past it
    // Emptied only before the loop, so no pointer from InkOf is in use at that moment.
    if (inks_.size() > kRememberedTexts) inks_.clear();
    for (size_t i = 0; i < used_; ++i) {
        Entry& entry = entries_[i];
        entry.textRect.reset();
        if (std::string_view(entry.kind) != "text" || !entry.visible || entry.text.empty()) continue;
        // Laid out in window pixels, as the painter does, then measured back in reference pixels.
        const Rect area{entry.rect.x * scale, entry.rect.y * scale, entry.rect.width * scale,
                        entry.rect.height * scale};
        // Font size 20 at scale 1.5 is laid out at 30 pixels.
        const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(entry.fontSize) * scale)));
        // At least 1, because a width of 0 would turn wrapping off.
        const int wrapWidth = std::max(1, static_cast<int>(std::ceil(area.width)));
        const Ink* ink = InkOf(entry.text, pixelSize, wrapWidth);
        if (!ink || !ink->any) continue;
        // As the painter places a block: rows from the rectangle's top (y down), each line
        // on its own by the anchor's column.
        const int anchor = static_cast<int>(entry.alignment);
        // The anchor's number counts along rows of three: 5 gives column 2 and row 1, so
        // right-aligned and centred in height.
        const int column = anchor % 3, row = anchor / 3;
        float top = 0;
        // Negative when the block is taller than its rectangle; the text then sticks out equally
        // above and below.
        if (row == 1) top = (area.height - static_cast<float>(ink->height)) * 0.5f;
        if (row == 2) top = area.height - static_cast<float>(ink->height);
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (size_t n = 0; n < ink->lines.size(); ++n) {
            const Ink::Line& line = ink->lines[n];
            // Lines without ink are skipped, but n still counts them, so the lines below keep
            // their height.
            if (!line.any) continue;
            float lineLeft = 0;
            if (column == 1) lineLeft = (area.width - static_cast<float>(line.width)) * 0.5f;
            if (column == 2) lineLeft = area.width - static_cast<float>(line.width);
            const float lineTop = top + static_cast<float>(n) * static_cast<float>(ink->lineSkip);
            x0 = std::min(x0, lineLeft + static_cast<float>(line.left));
            x1 = std::max(x1, lineLeft + static_cast<float>(line.right));
            y0 = std::min(y0, lineTop + static_cast<float>(line.top));
            y1 = std::max(y1, lineTop + static_cast<float>(line.bottom));
        }
        // The ink is measured downwards from the top while rectangles have y up, so the lowest ink
        // row gives the bottom edge. At scale 2, with an area from 200 to 300 and ink from 10 to
        // 40, y is (300 - 40) / 2 = 130 and the height 15.
        entry.textRect = Rect{(area.x + x0) / scale, (area.yMax() - y1) / scale, (x1 - x0) / scale, (y1 - y0) / scale};
    }
}

// An exact path wins at once, and the first one counts if several are equal. Otherwise the path
// may be the tail of a longer one, cut at a slash: "Play" finds "Menu/Play" but not "Menu/Replay".
UiProbe::Match UiProbe::Find(const std::string& path) const {
    Match match;
    for (const Entry& entry : entries_) {
        if (entry.path == path) return {&entry, 1};
    }
    const std::string suffix = "/" + path;
    for (const Entry& entry : entries_) {
        if (entry.path.size() > suffix.size() && entry.path.ends_with(suffix)) {
            if (++match.count == 1) match.entry = &entry;
        }
    }
    // With several matches the entry is null and the count tells the caller that the path was
    // ambiguous, not absent.
    if (match.count != 1) match.entry = nullptr;
    return match;
}

// Ranks the buttons and toggles that can be used now by how close their last name is to the wanted
// one, ignoring case and the path before it.
std::vector<std::string> UiProbe::NearestButtons(const std::string& path, size_t count) const {
    const std::string wanted = Lower(LastPart(path));
    std::vector<std::pair<size_t, const Entry*>> buttons;
    for (const Entry& entry : entries_) {
        const std::string_view kind = entry.kind;
        if ((kind != "button" && kind != "toggle") || !entry.visible || !entry.interactable) continue;
        buttons.emplace_back(EditDistance(wanted, Lower(LastPart(entry.path))), &entry);
    }
    // Stable, so equally close names stay in the order of the snapshot.
    std::stable_sort(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (size_t i = 0; i < buttons.size() && i < count; ++i) names.push_back(buttons[i].second->path);
    return names;
}

// The keys come out in the order they are added here. Fields that don't apply to a widget are left
// out instead of being written as null.
nlohmann::ordered_json UiProbe::EntryJson(const Entry& entry) {
    nlohmann::ordered_json out = {
        {"path", entry.path},
        {"kind", entry.kind},
        {"visible", entry.visible},
        {"interactable", entry.interactable},
        {"rect", {Rounded(entry.rect.x), Rounded(entry.rect.y), Rounded(entry.rect.width), Rounded(entry.rect.height)}},
    };
    // A text widget that is empty at the moment still shows its text key, recognised by its font
    // size.
    if (!entry.text.empty() || entry.fontSize > 0) out["text"] = entry.text;
    if (entry.fontSize > 0) out["font_size"] = entry.fontSize;
    if (const auto& ink = entry.textRect) {
        out["text_rect"] = {Rounded(ink->x), Rounded(ink->y), Rounded(ink->width), Rounded(ink->height)};
    }
    if (entry.hasColor) {
        out["color"] = {Rounded(entry.color.r), Rounded(entry.color.g), Rounded(entry.color.b), Rounded(entry.color.a)};
    }
    if (!entry.sprite.empty()) out["sprite"] = entry.sprite;
    if (entry.fill) out["fill"] = Rounded(*entry.fill);
    // Tests whether there is a value, not what it is, so a toggle that is off is written as false.
    if (entry.isOn) out["is_on"] = *entry.isOn;
    return out;
}

nlohmann::ordered_json UiProbe::ToJson() const {
    nlohmann::ordered_json widgets = nlohmann::ordered_json::array();
    for (const Entry& entry : entries_) {
        if (entry.overlay < 0) widgets.push_back(EntryJson(entry));
    }
    nlohmann::ordered_json shown = nlohmann::ordered_json::array();
    for (size_t i = 0; i < overlays_.size(); ++i) {
        nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
        // Buttons are matched by the overlay's index, so two overlays with the same name keep
        // their buttons apart.
        for (const Entry& entry : entries_) {
            if (entry.overlay == static_cast<int>(i)) buttons.push_back(EntryJson(entry));
        }
        shown.push_back({{"name", overlays_[i].name}, {"buttons", std::move(buttons)}});
    }
    nlohmann::ordered_json world = nlohmann::ordered_json::array();
    for (const Entry& entry : world_) world.push_back(EntryJson(entry));
    return {{"widgets", std::move(widgets)}, {"overlays", std::move(shown)}, {"world", std::move(world)}};
}

// Writes the same data as ToJson with each entry on a line of its own, which keeps long lists
// readable and easy to compare. The brackets and commas are placed by hand around single-line
// dumps, and an empty list becomes [] on one line.
std::string UiProbe::ToText() const {
    const nlohmann::ordered_json all = ToJson();
    std::string text = "{\"widgets\": [";
    const auto& widgets = all["widgets"];
    for (size_t i = 0; i < widgets.size(); ++i) text += (i ? ",\n  " : "\n  ") + widgets[i].dump();
    text += widgets.empty() ? "],\n" : "\n],\n";
    text += " \"overlays\": [";
    const auto& shown = all["overlays"];
    for (size_t i = 0; i < shown.size(); ++i) text += (i ? ",\n  " : "\n  ") + shown[i].dump();
    text += shown.empty() ? "],\n" : "\n],\n";
    text += " \"world\": [";
    const auto& world = all["world"];
    for (size_t i = 0; i < world.size(); ++i) text += (i ? ",\n  " : "\n  ") + world[i].dump();
    text += world.empty() ? "]}\n" : "\n]}\n";
    return text;
}

}  // namespace render
