/*
 * Handles the pickup of a treasure item. OnGetKey removes the item, looks up a reward id for the
 * level, records the pickup and queues the grant, then plays the effects without waiting for the
 * outcome. The queue reports back through OnLaunchBack, which shows a message only when the grant
 * was not credited.
 */
#include "gameplay/TreItem.h"

#include "economy/BonanzaHelper.h"
#include "economy/DataMgr.h"
#include "economy/GrantQueue.h"
#include "economy/MoneyPanel.h"
#include "economy/PropCtrl.h"
#include "foundation/Log.h"
#include "foundation/MessageCtrl.h"
#include "gameplay/LevelFlow.h"
#include "gameplay/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void TreItem::OnGetKey() {
    if (isGet) return;
    // Set before anything else so that a second contact cannot queue the reward twice.
    isGet = true;
    // From here on only locals and static members are used, and the grant callback captures
    // nothing, so the result may arrive after the item is gone.
    gameObject().engine().Destroy(gameObject());
    LevelFlow* game = LevelFlow::current.get();
    const int level = game ? game->Level() : 0;
    const int id = BonanzaHelper::GetTreasureItemRewardID(level);
    BonanzaHelper::UpdateRewardTreasureBoxLevel(level);
    PropCtrl::SetFinishFirstTreasure();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayTreasureBox();
    // Without a positive id nothing is granted, yet the item is used up and the level recorded.
    if (id > 0) {
        // Counted and queued (durably) before the amount shows; a refusal gives the count back.
        PropCtrl::GetRewardID(id);
        GrantQueue::Enqueue(GrantQueue::kTreasureItem, id,
                            [](const GrantQueue::Grant& grant, const std::optional<RewardInCustomEvent>& reward) {
                                OnLaunchBack(grant.state == GrantQueue::State::Credited, reward);
                            });
        if (const CRewardPool* row = DataMgr::GetRewardPool(id)) {
            if (game) {
                if (row->m_RewardType == RewardRow::kRewardTypeCoin) {
                    game->PlayTreasureEffect(static_cast<int>(row->m_Value));
                } else {
                    game->PlayTreasureEffect(row->m_Value);
                }
            }
            if (MoneyPanel* panel = MoneyPanel::s_Instance.get()) panel->FlyEffect(row->m_RewardType, kFlyDelaySeconds);
        }
    }
    Log::printc("treasure item reward id", id);
}

void TreItem::OnLaunchBack(bool bSuccess, const std::optional<RewardInCustomEvent>& /*reward*/) {
    Log::printc("treasure item reward", bSuccess);
    // The queue refreshes the balances after every settled grant.
    if (!bSuccess) MessageCtrl::ShowMessage(GrantQueue::kNotPaidText);
}
