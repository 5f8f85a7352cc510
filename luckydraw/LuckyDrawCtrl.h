#pragma once
// The lucky-draw games' per-day state. The progress store tells it when a lucky-draw
// day begins; the games' own state and deals join with the lucky-draw scene.
// Placeholder: the lucky-draw games are not built yet (one warning at first use).
class LuckyDrawCtrl {
public:
    // Called by the lucky-draw day refresh: true on a new lucky-draw day.
    static void Init(bool bRefresh);
    inline static int s_InitCount = 0;
    inline static bool s_LastRefresh = false;

    // The lucky-draw state of this process, or null before it exists.
    inline static LuckyDrawCtrl* sInstance = nullptr;

    // The game an automatic opening shows: 0 slot machine, 1 prize wheel, 2 scratch
    // cards, -1 when the drawn game has no plays left.
    int GetRandomGameType();
};
