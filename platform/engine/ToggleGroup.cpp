/*
 * Keeps handles to the member toggles and, when one reports that it is on, switches the others
 * off. Dead handles are dropped whenever the list is about to change or drive the exclusion; the
 * const queries skip them instead.
 */
#include "platform/engine/ToggleGroup.h"

#include <algorithm>

#include "platform/engine/Toggle.h"

namespace engine {

void ToggleGroup::Prune() {
    std::erase_if(toggles_, [](const Handle<Toggle>& each) { return !each.valid(); });
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    Prune();
    for (const auto& each : toggles_) {
        if (each.get() == &toggle) return;
    }
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Handle<Toggle>& each) { return !each.valid() || each.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    Prune();
    const auto members = toggles_;  // turning one off runs listeners that may regroup
    for (const auto& each : members) {
        // Validity is tested for each member in turn because a listener run by an earlier SetIsOn
        // may have destroyed it.
        if (each.get() != &toggle && each.valid() && each->isOn()) each->SetIsOn(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& each : toggles_) {
        if (each.valid() && each->isOn()) on.push_back(each.get());
    }
    return on;
}

}  // namespace engine
