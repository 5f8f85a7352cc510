#include "economy/OpenBoxCtrl.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "ads/AdCtrl.h"
#include "ads/AdsHelper.h"
#include "ads/AdsManager.h"
#include "economy/BonanzaHelper.h"
#include "economy/CRewardPool.h"
#include "economy/DataMgr.h"
#include "economy/FakeBoxMove.h"
#include "economy/GrantQueue.h"
#include "economy/MoneyPanel.h"
#include "economy/PropCtrl.h"
#include "economy/TreasureItem.h"
#include "foundation/Log.h"
#include "foundation/MessageCtrl.h"
#include "host/CompanySDKInterfaces.h"
#include "host/RewardInCustomEvent.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"

namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
void ShowObjectOf(const engine::Handle<T>& part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

void Upload103(const char* operationCode) {
    CompanySDKInterfaces::Statistics::Upload103Statistics(OpenBoxCtrl::kStatFunId, operationCode, "", "", "");
}

}  // namespace

void OpenBoxCtrl::BindButtons() {
    const engine::Handle<OpenBoxCtrl> self(this);
    // The lambda borrows self by reference because it runs only inside this method; the listener
    // it adds outlives the call and so copies the handle.
    const auto bind = [&self](const engine::Handle<engine::Button>& button, void (OpenBoxCtrl::*action)()) {
        if (button)
            button->onClick.AddListener([self, action] {
                if (self) ((*self).*action)();
            });
    };
    bind(watchAdBtn, &OpenBoxCtrl::OnWatchAds);
    bind(okBtn, &OpenBoxCtrl::OnCloseView);
    bind(thankBtn, &OpenBoxCtrl::OnCloseView);
    // Bound by hand because CreateReward returns bool, while bind takes methods that return void.
    if (refreshBtn)
        refreshBtn->onClick.AddListener([self] {
            if (self) self->CreateReward();
        });
}

// --- a new grid ---------------------------------------------------------------------

bool OpenBoxCtrl::IsShowable(int id) {
    // A missing row, a type other than cash or coin, and a negative, infinite or NaN value all
    // fail.
    const CRewardPool* row = DataMgr::GetRewardPool(id);
    return row &&
           (row->m_RewardType == CRewardPool::kRewardTypeCash || row->m_RewardType == CRewardPool::kRewardTypeCoin) &&
           std::isfinite(row->m_Value) && row->m_Value >= 0;
}

bool OpenBoxCtrl::CanFill(const std::vector<int>& list) {
    if (static_cast<int>(list.size()) != BonanzaHelper::kGridSize) return false;
    if (!std::all_of(list.begin(), list.end(), IsShowable)) return false;
    // Each prize needs a grant left for every time it stands in the list.
    std::map<int, int> wanted;
    // If id 7 stands twice among the first kPrizeCount entries, its row must have at least 2
    // grants left. Later entries are for display and need none.
    for (int i = 0; i < kPrizeCount; ++i) ++wanted[list[static_cast<size_t>(i)]];
    return std::all_of(wanted.begin(), wanted.end(), [](const auto& entry) {
        const CRewardPool* row = DataMgr::GetRewardPool(entry.first);
        return row && row->GetCanUseAmount() >= entry.second;
    });
}

bool OpenBoxCtrl::CreateReward() {
    std::vector<int> list = BonanzaHelper::GetUnPackRewardList();
    // Checked before any member changes, so a refused list leaves the current grid as it was.
    if (!CanFill(list)) {
        Log::printc("grid refused: the rows cannot fill it");
        Log::printList(list);
        return false;
    }
    isClose = false;
    if (AdCtrl* ads = AdCtrl::instance.get()) ads->ShowBannerAd(false);
    Upload103(kStatShow);

    rewardList = std::move(list);
    rewardGetAmount = kKeysPerGrid;
    isUseAds = false;
    // The front of the list holds the prizes that boxes can pay; the rest goes to rewardShowList,
    // which is used for the reveal and the cash count.
    rewardUseList.assign(rewardList.begin(), rewardList.begin() + kPrizeCount);
    rewardShowList.assign(rewardList.begin() + kPrizeCount, rewardList.end());
    // Emptied before SaveGrid, or the new rows would be stored together with the old grid's opened
    // boxes.
    openedBoxes_.clear();
    SaveGrid();
    Log::printList(rewardList);
    Log::printList(rewardUseList);
    Log::printList(rewardShowList);
    bMove = false;
    // A bottom update still pending from the previous grid must not act on this one, and a
    // CloseAfterReveal still waiting would hide it.
    CancelInvoke();
    StopAllRoutines();

    EnsureBoxes();
    for (const auto& item : treasureItemList) {
        item->gameObject().SetActive(true);
        item->SetClose();
    }
    if (fakeBoxMoveCtrl) fakeBoxMoveCtrl->HideAll();
    UpdateJackPot();
    UpdateKey();
    UpdateBottom();
    return true;
}

void OpenBoxCtrl::EnsureBoxes() {
    // Handles of destroyed boxes go first, so the loop below builds replacements and callers can
    // dereference what is left.
    std::erase_if(treasureItemList, [](const engine::Handle<TreasureItem>& item) { return !item; });
    // The current list size serves as the next index, which keeps name, place and list position in
    // step: index 0 becomes "Treasure Box 1". Without a template or grid object nothing is built.
    while (treasureItem && gridTrans && static_cast<int>(treasureItemList.size()) < BonanzaHelper::kGridSize) {
        const int index = static_cast<int>(treasureItemList.size());
        engine::GameObject& box = gameObject().engine().Instantiate(*treasureItem, &gridTrans->transform());
        // Named for scripts; placed on the stand-ins' grid so the preview covers it.
        box.name = "Treasure Box " + std::to_string(index + 1);
        box.transform().SetLocalPosition(FakeBoxMove::GridPosition(index));
        box.transform().SetLocalScale({1, 1, 1});
        TreasureItem* item = box.GetComponent<TreasureItem>();
        // Returns instead of trying again: the list has not grown, so the loop would go on cloning
        // the same template for ever.
        if (!item) {
            Log::printc("treasure box template without a TreasureItem");
            gameObject().engine().Destroy(box);
            return;
        }
        item->parentObj = this;
        item->BindButton();
        treasureItemList.emplace_back(item);
    }
}

// --- opening boxes --------------------------------------------------------------------

void OpenBoxCtrl::OnOpenBox(TreasureItem& item) {
    if (bMove || isClose || item.isOpen) return;
    if (rewardGetAmount <= 0) {
        // Once the advert has been used there is no way to get more keys, so the hint is left out.
        if (!isUseAds) MessageCtrl::ShowMessage(kNeedKeysMessage);
        return;
    }
    if (playOpenBoxSound) playOpenBoxSound();
    // The prize is drawn before the key is spent, so a draw that finds nothing costs no key.
    const int id = TakePayablePrize();
    if (id < 0) {
        Log::printc("no prize left to pay; the box stays closed");
        return;
    }
    // Must come before QueueGrant, which saves the grid: saved the other way round, a restored
    // grid would give the key back while the box stays open.
    --rewardGetAmount;
    QueueGrant(id, item);
    item.OnOpenBox(id);
    UpdateKey();
    Invoke([this] { UpdateBottom(); }, kBottomDelaySeconds);
}

int OpenBoxCtrl::TakePayablePrize() {
    std::vector<size_t> payable;
    // Positions are collected, not distinct ids, so a repeated prize keeps its weight: with 4, 4
    // and 9 payable, 4 fills two of the three places.
    for (size_t i = 0; i < rewardUseList.size(); ++i) {
        const CRewardPool* row = DataMgr::GetRewardPool(rewardUseList[i]);
        if (row && row->GetCanUseAmount() > 0) payable.push_back(i);
    }
    if (payable.empty()) return -1;
    const size_t at = payable[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(payable.size())))];
    const int id = rewardUseList[at];
    // Taken out of the list so that the same entry cannot be paid twice; a second copy of the id
    // stays available.
    rewardUseList.erase(rewardUseList.begin() + static_cast<std::ptrdiff_t>(at));
    return id;
}

void OpenBoxCtrl::QueueGrant(int id, TreasureItem& item) {
    // Counted at once, so every later draw sees the grant; the count, the grid's state
    // and the grant go to the store in one durable commit before the prize shows.
    PropCtrl::GetRewardID(id);
    // A box that is not in the list gives -1, an index that RestoreGrid skips.
    const int index = IndexOf(item);
    // The grant's id is noted before Enqueue so that the saved box can find its grant after a
    // restart. Keep other Enqueue calls out of the lines between.
    openedBoxes_.push_back({index, id, GrantQueue::NextId()});
    SaveGrid();
    GrantQueue::Enqueue(GrantQueue::kGridBox, id, AnswerFor(item));
}

GrantQueue::Answer OpenBoxCtrl::AnswerFor(TreasureItem& item) {
    const engine::Handle<OpenBoxCtrl> self(this);
    const engine::Handle<TreasureItem> box(item);
    // The answer may come after the scene is gone, so the closure holds handles and tests the box
    // before touching it.
    return [self, box](const GrantQueue::Grant& grant, const std::optional<RewardInCustomEvent>& reward) {
        const bool credited = grant.state == GrantQueue::State::Credited;
        Log::printc("box grant answered", grant.row, credited);
        // With no box left to show the result, a refusal is told by message and a credited grant
        // needs nothing more.
        if (!box) {
            if (!credited) MessageCtrl::ShowMessage(GrantQueue::kNotPaidText);
            return;
        }
        box->ShowGrantResult(credited);
        // A grid closed before the answer came shows no box: the refusal is told instead.
        if (!credited && !box->gameObject().activeInHierarchy()) MessageCtrl::ShowMessage(GrantQueue::kNotPaidText);
        if (!credited) return;
        if (MoneyPanel* panel = MoneyPanel::s_Instance.get()) {
            const int rewardType = reward ? reward->RewardType : 0;
            // Anything but a cash reward, a missing one included, flies as type 2 to the coin
            // counter.
            panel->FlyEffect(box->transform().position(), rewardType == RewardInCustomEvent::RewardTypeCash ? 1 : 2, 0);
        }
        (void)self;
    };
}

int OpenBoxCtrl::IndexOf(const TreasureItem& item) const {
    for (size_t i = 0; i < treasureItemList.size(); ++i) {
        if (treasureItemList[i].get() == &item) return static_cast<int>(i);
    }
    return -1;
}

// --- the grid's durable state -----------------------------------------------------------

void OpenBoxCtrl::SaveGrid() {
    // RestoreGrid reads these key names with at(), so renaming one here alone would make it drop
    // the saved grid as unreadable.
    nlohmann::json boxes = nlohmann::json::array();
    for (const OpenedBox& box : openedBoxes_)
        boxes.push_back({{"index", box.index}, {"row", box.row}, {"grant", box.grant}});
    const nlohmann::json grid = {{"rows", rewardList},      {"use", rewardUseList}, {"show", rewardShowList},
                                 {"keys", rewardGetAmount}, {"ads", isUseAds},      {"boxes", boxes}};
    engine::Prefs::SetString(kGridKey, grid.dump());
}

bool OpenBoxCtrl::HasSavedGrid() { return !engine::Prefs::GetString(kGridKey, "").empty(); }

bool OpenBoxCtrl::RestoreGrid() {
    // With exceptions switched off, bad text parses to a discarded value. The first at() on it
    // throws inside the try, so broken JSON and missing keys end in the same catch.
    const nlohmann::json grid = nlohmann::json::parse(engine::Prefs::GetString(kGridKey, ""), nullptr, false);
    // Everything is read into locals first, so an entry that fails halfway leaves the members
    // untouched.
    std::vector<int> rows, use, show;
    std::vector<OpenedBox> opened;
    int keys = 0;
    bool ads = false;
    try {
        rows = grid.at("rows").get<std::vector<int>>();
        use = grid.at("use").get<std::vector<int>>();
        show = grid.at("show").get<std::vector<int>>();
        keys = grid.at("keys").get<int>();
        ads = grid.at("ads").get<bool>();
        for (const nlohmann::json& box : grid.at("boxes")) {
            opened.push_back({box.at("index").get<int>(), box.at("row").get<int>(), box.at("grant").get<int>()});
        }
    } catch (const std::exception& error) {
        Log::printc("saved treasure grid unreadable; dropped", error.what());
        engine::Prefs::DeleteKey(kGridKey);
        return false;
    }
    if (rows.size() != static_cast<size_t>(BonanzaHelper::kGridSize)) {
        engine::Prefs::DeleteKey(kGridKey);
        return false;
    }
    isClose = false;
    if (AdCtrl* adCtrl = AdCtrl::instance.get()) adCtrl->ShowBannerAd(false);
    rewardList = std::move(rows);
    rewardUseList = std::move(use);
    rewardShowList = std::move(show);
    // A stored count outside the range is pulled back into it: -1 becomes 0, and a larger one
    // becomes kKeysPerGrid.
    rewardGetAmount = std::clamp(keys, 0, kKeysPerGrid);
    isUseAds = ads;
    openedBoxes_ = std::move(opened);
    bMove = false;
    CancelInvoke();
    StopAllRoutines();
    EnsureBoxes();
    for (const auto& item : treasureItemList) {
        item->gameObject().SetActive(true);
        item->SetClose();
    }
    // Opened boxes are replayed from their saved rows, after all were closed above. This draws no
    // prize, spends no key and queues no new grant.
    for (const OpenedBox& box : openedBoxes_) {
        if (box.index < 0 || box.index >= static_cast<int>(treasureItemList.size())) continue;
        TreasureItem& item = *treasureItemList[static_cast<size_t>(box.index)];
        item.OnOpenBox(box.row);
        // An unsettled grant gets a listener and a refused one is marked on the box. A credited
        // grant, or one no longer found, leaves the box simply open.
        const std::optional<GrantQueue::Grant> grant = GrantQueue::Find(box.grant);
        if (grant && !grant->settled()) {
            // Callbacks do not survive a restart, so the waiting grant needs a new one tied to the
            // rebuilt box.
            GrantQueue::Listen(box.grant, AnswerFor(item));
        } else if (grant && grant->state == GrantQueue::State::Refused) {
            item.ShowGrantResult(false);
        }
    }
    if (fakeBoxMoveCtrl) fakeBoxMoveCtrl->HideAll();
    Log::printc("treasure grid restored", openedBoxes_.size());
    UpdateJackPot();
    UpdateKey();
    UpdateBottom();
    return true;
}

// --- more keys for an advert ----------------------------------------------------------

void OpenBoxCtrl::OnWatchAds() {
    // An advert is offered once per grid, when the keys are used up and no earlier request is
    // still pending.
    if (isUseAds || isClose || rewardGetAmount > 0 || advertPending_) return;
    Upload103(kStatAd);
    AdsManager* ads = AdsManager::instance();
    AdCtrl* pacing = AdCtrl::instance.get();
    if (!ads || !pacing || !ads->isInterstitialValid(AdsHelper::INTERSTITIAL_UNIT)) {
        MessageCtrl::ShowMessage(AdCtrl::kNoVideosMessage);
        return;
    }
    const engine::Handle<OpenBoxCtrl> self(this);
    advertPending_ = pacing->ShowDynamicAd([self] {
        if (self) self->OnAdvertEnded();
    });
    if (!advertPending_) MessageCtrl::ShowMessage(AdCtrl::kNoVideosMessage);
}

void OpenBoxCtrl::OnAdvertEnded() {
    advertPending_ = false;
    // An advert that ends after the grid was closed refills nothing.
    if (isUseAds || isClose) return;
    if (fakeBoxMoveCtrl) fakeBoxMoveCtrl->MoveAni();
    // Set before SaveGrid, so a grid restored later cannot earn a second refill.
    isUseAds = true;
    rewardGetAmount = kKeysPerGrid;
    SaveGrid();
    UpdateKey();
    UpdateBottom();
}

void OpenBoxCtrl::EndMoveAni() {
    for (const auto& item : treasureItemList) {
        // Brings back the boxes that UpdateMove hid; opened ones stayed visible and keep their
        // prize.
        if (item && !item->isOpen) {
            item->gameObject().SetActive(true);
            item->SetClose();
        }
    }
    // OnOpenBox turns taps away until this is cleared, so it comes after the boxes are back.
    bMove = false;
}

// --- closing --------------------------------------------------------------------------

void OpenBoxCtrl::OnCloseView() {
    if (isClose) return;
    // Set first: taps on boxes, the advert button and a second close all return early while the
    // reveal runs.
    isClose = true;
    // Closed: what the grid paid is in the queue, what it did not is no longer owed.
    engine::Prefs::DeleteKey(kGridKey);
    // The stand-ins give way to the real boxes, which show what they held.
    if (fakeBoxMoveCtrl) {
        fakeBoxMoveCtrl->StopAllRoutines();
        fakeBoxMoveCtrl->HideAll();
    }
    for (const auto& item : treasureItemList) {
        if (item) item->gameObject().SetActive(true);
    }
    bMove = false;
    RevealUnopened();
    StartRoutine(CloseAfterReveal());
}

void OpenBoxCtrl::RevealUnopened() {
    std::vector<TreasureItem*> closed;
    for (const auto& item : treasureItemList) {
        if (item && !item->isOpen) closed.push_back(item.get());
    }
    // With fewer closed boxes than one round of keys, nothing is revealed.
    if (closed.size() < static_cast<size_t>(kKeysPerGrid)) return;
    // The display entries come first, then the prizes not drawn. Each opened box used up one
    // prize, so in a full grid of nine with two opened, seven ids are left for seven boxes.
    std::vector<int> ids = rewardShowList;
    ids.insert(ids.end(), rewardUseList.begin(), rewardUseList.end());
    for (size_t k = 0; !closed.empty(); ++k) {
        // The ids are dealt in order and the box is picked at random, which mixes them across the
        // grid.
        const size_t at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(closed.size())));
        TreasureItem* item = closed[at];
        // Removing the box gives it one id at most and lets the loop end.
        closed.erase(closed.begin() + static_cast<std::ptrdiff_t>(at));
        if (k < ids.size()) {
            Log::printc("reveal", k, ids[k]);
            item->OnFakeOpen(ids[k]);
        } else {
            Log::printc("reveal", k, "nothing");
        }
    }
}

engine::Routine OpenBoxCtrl::CloseAfterReveal() {
    co_await engine::WaitForSeconds(kCloseSeconds);
    // Fetched after the wait, as the controller could be gone by the time it ends.
    AdCtrl* ads = AdCtrl::instance.get();
    if (ads) ads->ShowBannerAd(true);
    if (redrawLevelProgress) redrawLevelProgress();
    if (ads) ads->HandleAdInWinDialog(nullptr);
    gameObject().SetActive(false);
}

// --- drawing --------------------------------------------------------------------------

void OpenBoxCtrl::UpdateJackPot() {
    // The first jackpot in the list decides the header. With none, or without its row, both header
    // objects are hidden.
    const auto jackpot = std::find_if(rewardList.begin(), rewardList.end(), BonanzaHelper::IsJackPotReward);
    const CRewardPool* row = jackpot == rewardList.end() ? nullptr : DataMgr::GetRewardPool(*jackpot);
    const bool cash = row && row->IsMoney();
    Show(topMoneyObj.get(), row && cash);
    Show(topCoinObj.get(), row && !cash);
    if (!row) return;
    if (cash && topMoneyText) {
        topMoneyText->text =
            BonanzaHelper::GetMoneyFlag() + MoneyPanel::GetMoneyStr(BonanzaHelper::GetLocalMoney(row->m_Value));
    } else if (!cash && topCoinText) {
        // The cast drops any fraction: 12.9 shows as 12.
        topCoinText->text = std::to_string(static_cast<long long>(row->m_Value));
    }
}

void OpenBoxCtrl::UpdateKey() {
    if (keySprList.size() < 2) return;
    for (size_t i = 0; i < myKeyImageList.size(); ++i) {
        // Sprite 1 marks a key still held and sprite 0 a spent one: with 2 keys left, the first
        // two images get sprite 1.
        if (myKeyImageList[i]) myKeyImageList[i]->sprite = keySprList[static_cast<int>(i) < rewardGetAmount ? 1 : 0];
    }
}

void OpenBoxCtrl::UpdateBottom() {
    // Three states follow: keys in hand, out of keys with the advert unused (watch or decline),
    // and out of keys after it (confirm).
    const bool keysLeft = rewardGetAmount > 0;
    Show(myKeyPart.get(), keysLeft);
    ShowObjectOf(watchAdBtn, !keysLeft && !isUseAds);
    ShowObjectOf(thankBtn, !keysLeft && !isUseAds);
    ShowObjectOf(okBtn, !keysLeft && isUseAds);
    // This may fire late from OnOpenBox's Invoke, so a closed grid or a move already under way
    // must not start another.
    if (!keysLeft && !isUseAds && !bMove && !isClose) UpdateMove();
}

void OpenBoxCtrl::UpdateMove() {
    bMove = true;
    moneyBoxAmount = 0;
    for (const std::vector<int>* list : {&rewardUseList, &rewardShowList}) {
        moneyBoxAmount += static_cast<int>(std::count_if(list->begin(), list->end(), BonanzaHelper::IsMoneyReward));
    }
    std::vector<int> closed;
    for (size_t i = 0; i < treasureItemList.size(); ++i) {
        const auto& item = treasureItemList[i];
        if (item && !item->isOpen) {
            closed.push_back(static_cast<int>(i));
            item->gameObject().SetActive(false);
        }
    }
    if (fakeBoxMoveCtrl) fakeBoxMoveCtrl->UpdateUI(closed, moneyBoxAmount);
}
