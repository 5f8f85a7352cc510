/*
 * Holds an on/off state, shows it through a graphic and reports it to an optional group and to
 * listeners. Clicks and both setters pass through Set, which acts only on a real change.
 */
#include "platform/engine/Toggle.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    if (on && group_.valid()) group_->NotifyToggleOn(*this);
    // Comes last, so listeners run after the graphic is updated and the group told.
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (graphic.valid()) graphic->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.valid()) group_->UnregisterToggle(*this);
    group_ = Handle<ToggleGroup>(group);
    if (!group) return;
    group->RegisterToggle(*this);
    if (isOn_) group->NotifyToggleOn(*this);
}

void Toggle::OnPointerClick(const PointerEventData& /*eventData*/) {
    if (!interactable || !isActiveAndEnabled()) return;
    // A group that forbids switching off ignores a click on its lit toggle; code can still turn it
    // off.
    if (isOn_ && group_.valid() && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
    if (group_.valid()) group_->UnregisterToggle(*this);
}

void Toggle::RemapReferences(const CloneMap& map) {
    graphic = map.Map(graphic);
    // Mapped before group_ is cleared; with the old handle in place, SetGroup would first
    // unregister this copy from that group.
    Handle<ToggleGroup> mapped = map.Map(group_);
    // A copy of a grouped toggle joins the copied group (or the original's, when only
    // the toggle was copied).
    group_ = {};
    SetGroup(mapped.get());
}

}  // namespace engine
