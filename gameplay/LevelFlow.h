#pragma once
// What the road, the vehicle and their pickups tell the level flow controller (start
// line and finish reached, a gate reached, a prop counted, a stage passed, a key or a
// treasure picked) and the little they ask of it (the level, the prop styles). The
// controller implements it above and registers itself while it lives, so gameplay
// reports up without including it.
#include <memory>

#include "platform/engine/Object.h"

class PropStyleData;
class ScoreCounter;

class LevelFlow {
public:
    // The level flow of the loaded game scene; empty when there is none.
    inline static engine::Handle<LevelFlow> current;

    // The props this level's road is filled with; a test may pin a style and a prop.
    std::shared_ptr<PropStyleData> styleData;
    int testStyleIdx = -1;
    int testPropsIdx = -1;

    virtual int Level() const = 0;
    virtual bool HasRewardAtLevel(int level) const = 0;
    virtual bool IsStartGame() const = 0;
    virtual bool IsReadyGame() const = 0;
    // True while the treasure grid is on screen.
    virtual bool IsOpenBoxShowing() const = 0;

    virtual void StartGame() = 0;
    virtual void RecoverGame() = 0;
    virtual void ShowStartButton() = 0;
    virtual void TryShowEffect() = 0;
    virtual void NextLevel() = 0;
    virtual void GateReached(ScoreCounter& counter) = 0;
    virtual void PropCounted() = 0;
    virtual void StageCompleted() = 0;
    virtual void GameOver() = 0;
    virtual void KeyPicked() = 0;
    // Opens the treasure grid; false when none can open.
    virtual bool ShowOpenBox() = 0;
    virtual void RandomSpecialTexture() = 0;
    virtual void PlayTreasureEffect(int amount) = 0;
    virtual void PlayTreasureEffect(float amount) = 0;

protected:
    ~LevelFlow() = default;
};
