#pragma once
// The grid's stand-in boxes: the preview that marks how many unopened boxes hold cash,
// and the shuffle played after the advert (the stand-ins gather in the middle cell and
// spread out again). The prizes do not move with them: a tap draws its prize.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
}

class OpenBoxCtrl;

class FakeBoxMove : public engine::Component {
public:
    static constexpr float kStartSeconds = 0.2f;
    static constexpr float kStepSeconds = 0.05f;
    static constexpr float kPauseSeconds = 0.1f;
    static constexpr int kInSteps = 6;
    static constexpr int kOutSteps = 11;
    static constexpr float kStepFactor = 0.2f;  // one fifth of the way per step

    // Set in the scene: nine stand-in boxes, each with its cash marker as first child.
    std::vector<engine::Handle<engine::GameObject>> boxList;
    engine::Handle<OpenBoxCtrl> openBoxCtrl;
    // The grid indexes the current preview shows.
    std::vector<int> postionList;

    // Where grid index i (0 to 8) sits: three rows of three around the middle cell.
    static engine::Vector3 GridPosition(int index);
    static engine::Vector3 MiddleCell() { return GridPosition(4); }

    // Shows a stand-in at each index and the cash marker on `moneyBoxAmount` of them.
    void UpdateUI(const std::vector<int>& posList, int moneyBoxAmount);
    void MoveAni();
    void HideAll();
    bool IsMoving() const { return moving_.valid(); }

private:
    engine::Routine Shuffle();
    void PlaceAll(float factor);
    void ShowMarkers(bool shown);

    engine::RoutineHandle moving_;
};
