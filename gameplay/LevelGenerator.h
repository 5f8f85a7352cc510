#pragma once
// Lays a level's road pieces end to end along the forward axis: the opening piece with
// the start line, the level's road parts (three, or one on every fifth level) and the
// closing piece with the finish.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"

namespace engine {
class GameObject;
}

class LevelGenerator : public engine::Component {
public:
    static constexpr int kPartsPerLevel = 3;
    static constexpr int kSpecialLevelEvery = 5;
    static constexpr int kTableLevels = 50;
    // Difficulty of parts 1 to 3 of levels above the table, by row.
    static constexpr int kDifficultyTable[3][3] = {{1, 1, 1}, {1, 1, 2}, {1, 2, 3}};

    int levelLength = kPartsPerLevel;
    std::vector<engine::Template> platformList;
    engine::Template transitionPlatform;
    engine::Template fakeTransitionPlatform;
    std::vector<engine::Handle<engine::GameObject>> resetTransforms;
    std::vector<engine::Vector3> startPositions;
    int lastPlatformPos = 0;
    int platformLength = 70;
    std::vector<engine::Handle<engine::GameObject>> levelPlatformList;
    // Index in platformList of the part template chosen most recently.
    inline static int s_LevelplayFormType = 0;
    // Called as every level starts being built, before it reads the tables (a run
    // that watches its table files swaps in an edited set here).
    inline static std::function<void()> s_BeforeGenerate;

    void Awake() override;

    void ResetLevel();
    void GenerateLevel();
    void ResetBegin() {}
    void HideKeyItem();
    const engine::Template& GetRandomPlatForm();
    static int GetLevelDifficulty(int level, int partIndex);

private:
    engine::GameObject& Lay(const engine::Template& piece);
};
