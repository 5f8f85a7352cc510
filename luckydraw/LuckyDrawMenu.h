#pragma once
// The lucky-draw scene's menu: which game page opens, and when it was last shown.
// Placeholder: the lucky-draw menu is not built yet (one warning at first use).
class LuckyDrawMenu {
public:
    // The page to open (0 slot machine, 1 prize wheel, 2 scratch cards); -1 none.
    inline static int sDeafultPage = -1;
    // -1 until the scene has been shown once in this run, then 1.
    inline static int sFirstShow = -1;

    // More than 300 seconds have passed since the player left the lucky-draw scene.
    static bool IsTimeValid();
};
