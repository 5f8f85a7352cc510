#pragma once
// One box of the treasure grid: closed (its button opens it through the grid), open
// with the prize it paid, or open with a row it only shows. A paid box whose grant the
// cash-out SDK refused shows "Not paid" instead of its prize.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine

class OpenBoxCtrl;

class TreasureItem : public engine::Component {
public:
    static constexpr const char* kOpenState = "BoxItem1";
    static constexpr const char* kCloseState = "BoxItem2";

    bool isOpen = false;
    int rewardId = -1;  // the row the box shows, -1 while closed
    engine::Handle<OpenBoxCtrl> parentObj;

    // Set in the scene.
    engine::Handle<engine::GameObject> mainPartObj;
    engine::Handle<engine::Button> boxObj;
    engine::Handle<engine::GameObject> coinRewardObj;
    engine::Handle<engine::Text> coinValueText;
    engine::Handle<engine::GameObject> moneyRewardObj;
    engine::Handle<engine::Text> moneyValueText;
    engine::Handle<engine::GameObject> coinRewardObj2;
    engine::Handle<engine::Text> coinValueText2;
    engine::Handle<engine::GameObject> moneyRewardObj2;
    engine::Handle<engine::Text> moneyValueText2;
    engine::Handle<engine::GameObject> jackPotImage;
    engine::Handle<engine::GameObject> effectObj;
    engine::Handle<engine::GameObject> shadowObj;
    engine::Handle<engine::GameObject> unpaidObj;
    engine::Handle<engine::Animator> animator;

    // Wires the closed box's button to the grid.
    void BindButton();

    // Opens the box on the prize `id` the grid pays for it.
    void OnOpenBox(int id);
    // Opens the box on a row it only shows (closing the grid).
    void OnFakeOpen(int id);
    // The SDK's answer to the box's grant; a failure takes the prize off the box.
    void ShowGrantResult(bool paid);
    void SetClose();

private:
    // The prize face of row `id`; jackpot faces only when `jackpotFace`.
    void ShowRow(int id, bool jackpotFace);
    void HideFaces();
};
