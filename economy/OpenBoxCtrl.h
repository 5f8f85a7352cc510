#pragma once
// The nine-box treasure grid opened with three keys. Six of its nine rows are prizes,
// the other three are shown only; a tapped box pays a prize drawn at the tap (so the
// box chosen does not matter) through the cash-out SDK. With the keys used up, the
// unopened cash boxes are previewed and an interstitial buys three more keys once;
// closing shows what the unopened boxes held, without paying them.
//
// Money rules kept here: a grid opens only when all nine rows exist with a usable amount
// and its six prizes have grants left (otherwise CreateReward refuses and the caller
// keeps the keys); a box pays only an id of the prize list, through the grant queue, and
// learns its own answer (a refused one shows "Not paid"). The open grid (its rows, keys,
// opened boxes and their grants) is kept in the store under "open_box_grid", saved with
// each box's grant, so a restart shows the same grid again with its keys.
#include <functional>
#include <memory>
#include <vector>

#include "economy/GrantQueue.h"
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

    static constexpr const char* kGridKey = "open_box_grid";
    // A grid was open when the game last stopped.
    static bool HasSavedGrid();
    // Shows the saved grid again: its boxes, the prizes of the opened ones, its keys;
    // false (the saved state dropped) when it is unreadable.
    bool RestoreGrid();

private:
    struct OpenedBox {
        int index = -1;  // in treasureItemList
        int row = 0;
        int grant = 0;  // the grant queue's id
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
    GrantQueue::Answer AnswerFor(TreasureItem& item);
    int IndexOf(const TreasureItem& item) const;
    void SaveGrid();
    void OnAdvertEnded();

    std::vector<OpenedBox> openedBoxes_;
    bool advertPending_ = false;
};
