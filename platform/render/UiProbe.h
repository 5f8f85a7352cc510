#pragma once
// Reads what the user interface shows, for scripts, tests and designers: every active
// object of every canvas in drawing order (bottom first) with what a player could see
// of it, then the shown full-screen overlays with their buttons. Paths are object names
// from the canvas's root object joined by "/"; an overlay's button is "OVERLAY/BUTTON".
//
// An object is listed when it is active in the hierarchy and carries a RectTransform
// or a widget; nested canvases list their own objects. Its kind comes from its
// components, first match: button, toggle, scroll view, text, image, raw image, else
// panel. It is visible when its drawn component (text, image or raw image, if any) is
// enabled with a colour alpha above 0, its rectangle has an area, lies at least in
// part on the 1080 x 1920 screen and is not clipped away by the scroll views around it.
// It is interactable when it is a button or toggle that is interactable, a scroll view,
// or a widget that catches the pointer and handles pointer events itself.
// MeasureTexts adds where each visible text's glyphs fall, laid out as the renderer lays
// them out (wrapped at the rectangle's width, aligned in it) at the scale of the window
// that shows the reference screen: small sizes wrap sooner than large ones.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Text.h"

namespace engine {
class Component;
class Engine;
class GameObject;
}  // namespace engine

namespace render {

class Overlay;
class TextRasterizer;

class UiProbe {
public:
    UiProbe();
    ~UiProbe();
    UiProbe(const UiProbe&) = delete;
    UiProbe& operator=(const UiProbe&) = delete;

    struct Entry {
        std::string path;
        const char* kind = "panel";
        bool visible = false;
        bool interactable = false;
        std::string text;     // a text's own, or for a button or toggle its first label's
        int fontSize = 0;     // of the text, 0 without one
        engine::Color color;  // of the drawn component
        bool hasColor = false;
        std::string sprite;                    // an image's sprite name
        std::optional<float> fill;             // an image's fill amount
        engine::Rect rect;                     // reference pixels, origin at the lower left, y up
        std::optional<engine::Rect> textRect;  // a visible text's glyphs, after MeasureTexts
        engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;  // of the text
        std::optional<bool> isOn;                                      // a toggle's state
        const engine::GameObject* object = nullptr;                    // null for an overlay's button
        int overlay = -1;                                              // index into overlays() for an overlay's button
    };
    struct ShownOverlay {
        std::string name;
        std::vector<std::string> buttons;  // their paths
    };

    // What PATH finds: an entry whose path is PATH, else the entries whose path ends in
    // "/" + PATH. `count` is how many matched (0, 1 or more).
    struct Match {
        const Entry* entry = nullptr;
        int count = 0;
    };

    // Reads the screen now. `overlays` (bottom first, may be null) are those the
    // frame would draw; only shown ones are listed. The probe keeps its buffers, so
    // probing every frame allocates little.
    void Take(const engine::Engine& engine, const std::vector<Overlay*>* overlays = nullptr);
    // Lays out every visible text of the last Take as a window `scale` times the reference
    // screen draws it, and records the rectangle its glyphs cover in reference pixels (the
    // ink, without outline or shadow); texts laid out once are remembered. Without the
    // font, texts get no rectangle.
    void MeasureTexts(float scale = 1);

    const std::vector<Entry>& entries() const { return entries_; }
    // The widgets of the canvases that stand in the world (a gate's counter), listed
    // apart: their rectangles are in their canvas's own pixels, and visible means drawn.
    // Paths never find them.
    const std::vector<Entry>& worldEntries() const { return world_; }
    const std::vector<ShownOverlay>& overlays() const { return overlays_; }

    Match Find(const std::string& path) const;
    // Visible, interactable buttons and toggles, nearest in name to PATH's last part
    // first (edit distance, case ignored), at most `count`.
    std::vector<std::string> NearestButtons(const std::string& path, size_t count = 3) const;

    // {"widgets": [...], "overlays": [...], "world": [...]}; docs/scripting.md documents the fields.
    nlohmann::ordered_json ToJson() const;
    // ToJson as text, one widget a line.
    std::string ToText() const;
    static nlohmann::ordered_json EntryJson(const Entry& entry);

private:
    // What a component type is, worked out once per type: the probe runs every frame,
    // and asking each component what it is costs more than the rest of the probe.
    struct TypeFlags {
        bool button = false, toggle = false, scroll = false, text = false, image = false, raw = false;
        bool canvas = false, rectTransform = false, pointerHandler = false;
    };
    const TypeFlags& FlagsOf(const engine::Component& component);

    void Visit(const engine::GameObject& object, const engine::GameObject& canvasRoot, std::string& path,
               const std::vector<engine::Rect>& clips);

    // Where a laid-out text's ink lies, from the top left of its block (y down).
    struct Ink {
        bool any = false;
        int blockWidth = 0;
        struct Line {
            int width = 0;
            int left = 0, right = 0, top = 0, bottom = 0;  // ink columns and rows, right and bottom exclusive
            bool any = false;
        };
        std::vector<Line> lines;
        int lineSkip = 0, height = 0;
    };
    const Ink* InkOf(const std::string& text, int fontSize, int wrapWidth);

    std::vector<Entry> entries_;
    std::unique_ptr<TextRasterizer> rasterizer_;
    std::map<std::tuple<std::string, int, int>, Ink> inks_;
    std::vector<ShownOverlay> overlays_;
    std::vector<Entry> world_;
    bool worldPass_ = false;
    std::unordered_map<const std::type_info*, TypeFlags> types_;
    size_t used_ = 0;
};

}  // namespace render
