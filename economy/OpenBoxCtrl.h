#pragma once
// The nine-box treasure grid opened with three keys. Six of its nine rows are prizes,
// the other three are shown only; a tapped box pays a prize drawn at the tap (so the
// box chosen does not matter) through the cash-out SDK. With the keys used up, the
// unopened cash boxes are previewed and an interstitial buys three more keys once;
// closing shows what the unopened boxes held, without paying them.
//
// Money rules kept here: a grid opens only when all nine rows exist with a usable amount
// and its six prizes have grants left (otherwise CreateReward refuses and the caller
// keeps the keys); a box pays only an id of the prize list; the SDK answers one launch
// at a time, so the grid launches its grants one after the other and each box learns
// its own answer (a failed one shows as not paid).
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "host/CompanySDKInterfaces.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class Template;
class Transform;
}  // namespace engine

class FakeBoxMove;
class TreasureItem;

class OpenBoxCtrl : public engine::Component {
public:
    static constexpr int kKeysPerGrid = 3;
    static constexpr int kPrizeCount = 6;
    static constexpr float kBottomDelaySeconds = 0.5f;
    static constexpr float kCloseSeconds = 3;
    static constexpr int kStatFunId = CompanySDKInterfaces::Statistics::kGameFunID;
    static constexpr const char* kStatShow = "hauler_box_show";
    static constexpr const char* kStatAd = "hauler_box_ad";
    static constexpr const char* kNeedKeysMessage = "You need more keys";

    // The grid's rows.
    std::vector<int> rewardList;
    std::vector<int> rewardUseList;
    std::vector<int> rewardShowList;
    int rewardGetAmount = 0;
    bool isUseAds = false;
    bool isClose = false;
    int moneyBoxAmount = 0;
    bool bMove = false;
    std::vector<engine::Handle<TreasureItem>> treasureItemList;

    // Set in the scene.
    engine::Handle<engine::GameObject> gridTrans;  // the boxes' parent
    engine::Handle<engine::Button> watchAdBtn;
    engine::Handle<engine::Button> okBtn;
    engine::Handle<engine::Button> thankBtn;
    engine::Handle<engine::Button> refreshBtn;
    std::shared_ptr<const engine::Template> treasureItem;
    engine::Handle<engine::GameObject> topMoneyObj;
    engine::Handle<engine::GameObject> topCoinObj;
    engine::Handle<engine::Text> topMoneyText;
    engine::Handle<engine::Text> topCoinText;
    engine::Handle<engine::GameObject> myKeyPart;
    std::vector<engine::Handle<engine::Image>> myKeyImageList;
    std::vector<std::shared_ptr<engine::Sprite>> keySprList;  // 0: spent key, 1: key left
    engine::Handle<FakeBoxMove> fakeBoxMoveCtrl;
    // Bound by the scene: the open-box sound, and the level flow's redraw of its level
    // progress as the grid goes.
    std::function<void()> playOpenBoxSound;
    std::function<void()> redrawLevelProgress;

    // Wires the buttons to the grid; the scene data calls it once the fields are set.
    void BindButtons();

    // Starts a new grid; false (nothing changed on screen, nothing spent) when the
    // reward table cannot fill one.
    bool CreateReward();
    void OnOpenBox(TreasureItem& item);
    void OnWatchAds();
    void OnCloseView();
    // The shuffle ended: the real unopened boxes show again, closed.
    void EndMoveAni();

    // Grants launched or waiting for their launch.
    bool HasPendingGrants() const { return awaitingAnswer_ || !pendingGrants_.empty(); }

    void OnDestroy() override;

private:
    struct Grant {
        int id = 0;
        engine::Handle<TreasureItem> item;
    };

    static bool IsShowable(int id);
    static bool CanFill(const std::vector<int>& list);
    void EnsureBoxes();
    void UpdateJackPot();
    void UpdateKey();
    void UpdateBottom();
    void UpdateMove();
    void RevealUnopened();
    engine::Routine CloseAfterReveal();
    // A uniformly drawn prize that still has grants left, taken out of the list; -1 when none.
    int TakePayablePrize();
    void QueueGrant(int id, TreasureItem& item);
    void LaunchNextGrant();
    void OnGrantAnswer(const Grant& grant, bool success, int rewardType);
    void OnAdvertEnded();

    std::deque<Grant> pendingGrants_;
    bool awaitingAnswer_ = false;
    int grantSerial_ = 0;
    bool advertPending_ = false;
};
