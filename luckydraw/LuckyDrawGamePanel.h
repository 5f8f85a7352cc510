#pragma once
// PLACEHOLDER: two lucky-draw games (slot machine, prize wheel) are not built yet.
// Each of their tabs shows a panel saying so; the menu, the tabs, the per-day state and
// the way home work. Logs one warning the first time a game page opens.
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
class SlotMachine : public LuckyDrawGamePanel {};
class SpinWheel : public LuckyDrawGamePanel {};
