#pragma once
// What the menus and panels ask of the level flow controller: the level, whether a
// level pays a reward, and the screens and actions they open (first reward, piggy bank,
// resume, a new skin, the key counter). The controller implements it above and
// registers itself while it lives, so the panels call up without including it.
#include "platform/engine/Object.h"

class MenuFlow {
public:
    // The score the shop spends, kept in the store.
    static constexpr const char* kScoreKey = "score";

    // The level flow of the loaded game scene; empty when there is none.
    inline static engine::Handle<MenuFlow> current;

    virtual int Level() const = 0;
    virtual bool HasRewardAtLevel(int level) const = 0;
    virtual void ShowFirstReward() = 0;
    virtual void ShowPiggyBank() = 0;
    virtual void RecoverGame() = 0;
    virtual void UpdatePlayerSkin(int id) = 0;
    // Shows or hides the key counter, when the scene has one.
    virtual void ShowKeyCounter(bool visible) = 0;
    // Shows the notice that the treasure rows are spent; false when the scene has none.
    virtual bool ShowWarning() = 0;

protected:
    ~MenuFlow() = default;
};
