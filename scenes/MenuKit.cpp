/*
 * Builds the pieces that menus share: a titled panel that starts hidden, a text button and a round
 * icon button. FramedPanel makes a full-size shade with a body inside it, and PanelBody finds that
 * body again by its name, so callers can place their content in the body while showing and hiding
 * the outer panel. Plain colours are set before any art is applied, so a piece has a look of its
 * own without it.
 */
#include "scenes/MenuKit.h"

#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneKit.h"
#include "ui/UIHelp.h"

namespace scenes {

namespace {
constexpr engine::Color kShade{0, 0, 0, 0.6f};
constexpr engine::Color kBody{1, 0.97f, 0.9f, 1};
constexpr engine::Color kRibbon{0.24f, 0.55f, 1, 1};
constexpr const char* kBodyName = "Body";
}  // namespace

engine::GameObject& FramedPanel(engine::GameObject& parent, const std::string& name, const std::string& title,
                                engine::Vector2 bodySize) {
    engine::GameObject& panel = parent.engine().CreateObject(name, &parent.transform());
    Stretch(panel);
    // The shade stays a tap target, unlike the ribbon, so taps beside the body stop here and do
    // not reach what lies behind the panel.
    panel.AddComponent<engine::Image>().color = kShade;
    engine::GameObject& body = Widget(panel, kBodyName, {0, 0}, bodySize);
    body.AddComponent<UIHelp>();  // fits the body into a screen smaller than the reference
    auto& frame = body.AddComponent<engine::Image>();
    frame.color = kBody;
    Dress(frame, "panel_frame");
    // The ribbon straddles the body's top edge. For a body 900 high its centre is at 430 and it
    // covers 355 to 505, which is 55 above the edge at 450, so content should stay below 355.
    engine::GameObject& ribbon = Widget(body, "Ribbon", {0, bodySize.y / 2 - 20}, {760, 150});
    auto& band = ribbon.AddComponent<engine::Image>();
    band.color = kRibbon;
    band.raycastTarget = false;
    Dress(band, "panel_ribbon");
    Label(ribbon, "Title", {0, 10}, {700, 120}, title, 64);
    // Hidden only once complete; the caller gets the outer panel and must activate that, not the
    // body.
    panel.SetActive(false);
    return panel;
}

// Searches direct children only and returns the first match. A panel that has no such child is its
// own body, so the result can always be built on.
engine::GameObject& PanelBody(engine::GameObject& panel) {
    for (engine::Transform* child : panel.transform().children()) {
        if (child->gameObject().name == kBodyName) return child->gameObject();
    }
    return panel;
}

engine::Button& MenuButton(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                           const std::string& text, const std::string& style, engine::Vector2 size) {
    engine::GameObject& object = Widget(parent, name, position, size);
    auto& image = object.AddComponent<engine::Image>();
    image.color = {0.2f, 0.7f, 0.3f, 1};
    auto& button = object.AddComponent<engine::Button>();
    DressButton(button, image, style);
    // The text box keeps a margin of 10 on each side, so both dimensions of the size must be
    // greater than 20.
    Label(object, name + " Text", {0, 0}, {size.x - 20, size.y - 20}, text, 52);
    return button;
}

// The position is the centre of the 150 square, not of the square and caption together. The
// caption hangs below it, so the whole reaches 75 up but 135 down.
engine::Button& IconButton(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                           const std::string& icon, const std::string& caption, engine::Color plain) {
    engine::GameObject& object = Widget(parent, name, position, {150, 150});
    auto& image = object.AddComponent<engine::Image>();
    image.color = plain;
    auto& button = object.AddComponent<engine::Button>();
    DressButton(button, image, "round");
    engine::GameObject& picture = Widget(object, name + " Icon", {0, 0}, {110, 110});
    auto& iconImage = picture.AddComponent<engine::Image>();
    // The picture covers most of the button, so it must leave taps to the button's own image.
    iconImage.raycastTarget = false;
    // Without art the picture would be a solid square over the button, so it is made transparent;
    // the caption still names the button.
    if (!Dress(iconImage, icon)) iconImage.color = engine::Color::Clear();
    engine::Text& label = Label(object, name + " Caption", {0, -105}, {220, 60}, caption, 30);
    label.color = engine::Color::White();
    return button;
}

}  // namespace scenes
