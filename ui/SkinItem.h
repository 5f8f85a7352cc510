#pragma once
// The skins 0 to 5: which are unlocked and which one the vehicle wears.
// Placeholder: skins are not built yet (one warning at first use).
class SkinItem {
public:
    // A locked skin id among 1 to 5, or -1 when all are unlocked.
    static int GetUnlockSkinID();
    static void UnlockSkin(int id);
};
