#pragma once
// The unlock panel: shows a newly unlocked power-up or skin while the vehicle waits,
// and lets it drive on when closed.
// Placeholder: the unlock panel is not built yet (one warning at first use).
#include "platform/engine/Component.h"

class UnLockCtrl : public engine::Component {
public:
    // The power-up unlocked most recently and not yet placed on the road; -1 for none.
    inline static int lastUnlockItemID = -1;

    void UnlockItem(int itemID);
    void UnlockSkin(int skinID);
    // The close control: hides the panel and lets the vehicle drive on.
    void OnCloseView();
};
