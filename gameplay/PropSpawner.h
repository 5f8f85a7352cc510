#pragma once
// Fills one road part: a formation of props in the part's style, the part's power-up,
// key item and treasure item, and the number of props its gate requires.
#include <map>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

class BonusSpawner;
class PropStyleData;
class ScoreCounter;

class PropSpawner : public engine::Component {
public:
    // The free-cell grid of a part: 7 columns (x from -3 to 3), rows along z.
    static constexpr int kGridColumns = 7;
    static constexpr int kGridHalfWidth = 3;
    static constexpr int kItemFirstRow = 5;
    static constexpr int kItemLastRow = 54;
    static constexpr engine::Vector3 kNoFreeCell{1, 1, 1};
    static constexpr int kRewardStyle = 0;
    static constexpr int kSpecialStyle = 3;
    static constexpr int kRandomStyles = 3;

    engine::Handle<ScoreCounter> scoreCounter;
    engine::Handle<BonusSpawner> bonusSpawner;
    engine::Handle<engine::GameObject> keyItemObj;
    engine::Handle<engine::GameObject> treasureItemObj;
    std::shared_ptr<PropStyleData> styleData;
    int partIndex = 0;
    bool isHasKeyItem = false;
    bool isHasTreasure = false;
    std::map<int, bool> posDict;

    void SetPartIndex(int index, bool bKey, bool bTreasure);
    int GetPartIndex() const { return partIndex; }
    // The gate factor of the difficulty times amount, truncated.
    static int GetMaxAmount(int amount, int difficulty);
    static float GateFactor(int difficulty);

    void AddPosDict(engine::Vector3 pos);
    engine::Vector3 GetKeyItemPos() const;

private:
    void InitBalls();
};
