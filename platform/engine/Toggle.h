#pragma once
// An on/off widget: a tap flips it while interactable and tells its listeners. Its
// optional graphic (a check mark) is enabled exactly while it is on; in a group,
// turning it on turns the group's other toggles off.
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/UIEvent.h"
#include "platform/engine/Widget.h"

namespace engine {

class ToggleGroup;

class Toggle : public Widget, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;
    bool interactable = true;
    Handle<Widget> graphic;

    bool isOn() const { return isOn_; }
    // Tells the listeners when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return group_.get(); }
    // Joining a group while on turns the group's other toggles off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& eventData) override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

}  // namespace engine
