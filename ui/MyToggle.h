#pragma once
// A two-state switch: a tap flips it, redraws the button's colour and the knob's side,
// and runs its callback.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class Image;
class Transform;
}  // namespace engine

class MyToggle : public engine::Component {
public:
    // As switches go everywhere: on is the knob at the right on a coloured track.
    static constexpr engine::Vector3 kKnobOn{77, 0, 0};
    static constexpr engine::Vector3 kKnobOff{-77, 0, 0};

    engine::Handle<engine::Button> clickBtn;
    engine::Handle<engine::GameObject> imageObj;  // the knob
    engine::Color onColor{0.3f, 0.8f, 0.35f, 1};
    engine::Color offColor{0.55f, 0.55f, 0.6f, 1};
    bool isSelected = false;
    std::function<void()> ClickCallBack;

    // Wires the button; the scene data calls it once.
    void BindButtons();
    void SetSelected(bool b) { isSelected = b; }
    bool IsSeleceted() const { return isSelected; }
    void SetCallBack(std::function<void()> cb) { ClickCallBack = std::move(cb); }
    void OnClickToggle();
    void UpdateUI();
};
