#include "economy/FakeBoxMove.h"

#include <algorithm>

#include "economy/OpenBoxCtrl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace {

// Null for a box without children, so callers test the result before use.
engine::GameObject* Marker(engine::GameObject& box) {
    const auto& children = box.transform().children();
    return children.empty() ? nullptr : &children.front()->gameObject();
}

engine::Vector3 Lerp(engine::Vector3 from, engine::Vector3 to, float t) {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t};
}

}  // namespace

engine::Vector3 FakeBoxMove::GridPosition(int index) {
    // Index 5 is column 2, row 1: x = 2 * 300 - 300 = 300, y = 265 - 240 = 25.
    return {static_cast<float>(index % 3) * 300 - 300, 265 - static_cast<float>(index / 3) * 240, 0};
}

void FakeBoxMove::HideAll() {
    for (const auto& box : boxList) {
        if (box) box->SetActive(false);
    }
}

void FakeBoxMove::UpdateUI(const std::vector<int>& posList, int moneyBoxAmount) {
    HideAll();
    postionList.clear();
    for (int index : posList) {
        // Skipped indexes never enter postionList, which is why later code can index boxList from
        // it without a range check.
        if (index < 0 || index >= static_cast<int>(boxList.size()) || !boxList[static_cast<size_t>(index)]) continue;
        engine::GameObject& box = *boxList[static_cast<size_t>(index)];
        box.transform().SetLocalPosition(GridPosition(index));
        box.SetActive(true);
        if (engine::GameObject* marker = Marker(box)) marker->SetActive(false);
        postionList.push_back(index);
    }
    // The markers go on distinct stand-ins, drawn without repetition.
    std::vector<int> candidates = postionList;
    // An amount above the number of boxes shown marks them all and stops.
    for (int marked = 0; marked < moneyBoxAmount && !candidates.empty(); ++marked) {
        const size_t at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
        if (engine::GameObject* marker = Marker(*boxList[static_cast<size_t>(candidates[at])])) marker->SetActive(true);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

void FakeBoxMove::MoveAni() {
    // A shuffle still running is stopped first, or two routines would move the same boxes.
    StopRoutine(moving_);
    moving_ = StartRoutine(Shuffle());
}

// Factor 0 puts the boxes at their grid positions, 1 puts them all in the middle cell.
void FakeBoxMove::PlaceAll(float factor) {
    for (int index : postionList) {
        const auto& box = boxList[static_cast<size_t>(index)];
        if (box) box->transform().SetLocalPosition(Lerp(GridPosition(index), MiddleCell(), std::min(factor, 1.0f)));
    }
}

void FakeBoxMove::ShowMarkers(bool shown) {
    for (int index : postionList) {
        const auto& box = boxList[static_cast<size_t>(index)];
        if (!box) continue;
        if (engine::GameObject* marker = Marker(*box)) marker->SetActive(shown);
    }
}

engine::Routine FakeBoxMove::Shuffle() {
    co_await engine::WaitForSeconds(kStartSeconds);
    // Six steps give factors 0, 0.2, 0.4, 0.6, 0.8 and 1.
    for (int step = 0; step < kInSteps; ++step) {
        PlaceAll(static_cast<float>(step) * kStepFactor);
        co_await engine::WaitForSeconds(kStepSeconds);
    }
    ShowMarkers(false);
    co_await engine::WaitForSeconds(kPauseSeconds);
    // Back out with the same factors, from the middle towards the grid position; the
    // last steps, capped at the grid position, hold the boxes still.
    for (int step = 0; step < kOutSteps; ++step) {
        // Step 0 gives 1 (the middle), step 5 gives 0 (the grid), and steps 6 to 10 stay at 0.
        PlaceAll(1 - std::min(1.0f, static_cast<float>(step) * kStepFactor));
        co_await engine::WaitForSeconds(kStepSeconds);
    }
    PlaceAll(0);
    HideAll();
    // Cleared before the callback, so IsMoving already answers false when EndMoveAni runs.
    moving_ = {};
    if (openBoxCtrl) openBoxCtrl->EndMoveAni();
}
