#pragma once
// Makes its toggles exclusive: turning one on turns the others off. Without
// allowSwitchOff, tapping the one that is on leaves it on.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    ToggleGroup() = default;
    // A copy starts empty: its toggles join it when they are copied with it.
    ToggleGroup(const ToggleGroup& other) : Component(other), allowSwitchOff(other.allowSwitchOff) {}

    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    const std::vector<Handle<Toggle>>& toggles() const { return toggles_; }

    // Called by Toggle.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle);

private:
    void Prune();
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
