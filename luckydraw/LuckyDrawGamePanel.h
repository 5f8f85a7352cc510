#pragma once
// PLACEHOLDER: the lucky-draw games not built yet (prize wheel, scratch cards). Each such
// tab shows a panel saying so; the menu, the tabs, the per-day state and the way home
// work. Logs one warning the first time such a page opens.
#include <string>

#include "platform/engine/Component.h"

class LuckyDrawGamePanel : public engine::Component {
public:
    std::string gameName;

    // The page's entry when its tab is chosen (the games' ResetGame / UpdateList).
    void ResetGame();
    // A game still turning holds the tabs and the home button; a placeholder never turns.
    bool IsSpin() const { return false; }

private:
    inline static bool s_Warned = false;
};

// The three pages under the names the menu gives them.
class SpinWheel : public LuckyDrawGamePanel {};
class GGKPanel : public LuckyDrawGamePanel {
public:
    void UpdateList() { ResetGame(); }
};
