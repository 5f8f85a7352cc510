#pragma once
// The main menu of the game scene, shown until the first drag starts play.
// Placeholder: the menu's layouts are not built yet (one warning at first use).
#include "platform/engine/Component.h"

class MainMenu : public engine::Component {
public:
    // Hides the cross-promotion widget.
    void HideRecommand();
    // Re-lays the menu for the current money-user flag and A/B plan.
    virtual void UpdateUser();
};
