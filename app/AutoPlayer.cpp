#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/TreasureGridBot.h"
#include "core/GameManager.h"
#include "economy/OpenBoxCtrl.h"
#include "economy/PiggyBank.h"
#include "economy/TaskItem.h"
#include "economy/TiliPanel.h"
#include "gameplay/FallingProp.h"
#include "gameplay/LevelGenerator.h"
#include "gameplay/Player.h"
#include "gameplay/Prop.h"
#include "gameplay/PropSpawner.h"
#include "gameplay/ScoreCounter.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "platform/adsplugin/AdsPlugin.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/RectTransform.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/GameCanvas.h"
#include "scenes/LuckyDrawScene.h"
#include "scenes/MenuPanels.h"
#include "scenes/MessagePopup.h"
#include "scenes/PropTemplates.h"
#include "scenes/RewardPanels.h"
#include "scenes/RoadTemplates.h"
#include "scenes/VehicleTemplate.h"
#include "ui/GameOverPanel.h"
#include "ui/MainMenu.h"
#include "ui/RatingPanel.h"
#include "ui/UnLockCtrl.h"

namespace app {

namespace {

constexpr float kPushedSpeedShare = 0.7f;

bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

// The shown props in a subtree (containers hold theirs as children).
template <class Visit>
void VisitProps(const engine::Transform& root, Visit& visit) {
    for (const engine::Transform* child : root.children()) {
        const engine::GameObject& object = child->gameObject();
        if (!object.activeInHierarchy() || object.IsDestroyed()) continue;
        if (object.CompareTag(Prop::kTag)) {
            visit(object);
        } else {
            VisitProps(*child, visit);
        }
    }
}

// A prop that goes down the road at most of the vehicle's speed is being pushed.
bool MovesWith(const engine::GameObject& prop, const Player& player) {
    const auto* body = prop.GetComponent<engine::Rigidbody>();
    return body && player.currentSpeed > 0 && body->velocity().z > kPushedSpeedShare * player.currentSpeed;
}

}  // namespace

AutoPlayer::AutoPlayer(engine::Engine& engine, engine::PointerInput& pointer, PlayerSkill skill)
    : engine_(engine), pointer_(pointer), skill_(skill), scratchCards_(engine, pointer), spinGames_(engine, pointer) {}

void AutoPlayer::BeforeFrame() {
    if (tapping_) {
        pointer_.PointerUp(kFinger, finger_);
        tapping_ = false;
        down_ = false;
        return;
    }
    GameManager* game = GameManager::instance.get();
    if (!game || !game->player) {
        Lift();
        // The lucky-draw scene: the bot plays the slot machine and the wheel, scratches
        // the day's free cards, then goes home.
        if (LuckyDrawMenu::sInstance.valid()) {
            if (spinGames_.BeforeFrame(*LuckyDrawMenu::sInstance)) return;
            if (scratchCards_.BeforeFrame(*LuckyDrawMenu::sInstance)) return;
            TapWhenRead(scenes::kLuckyDrawHomeButtonName);
        } else {
            panelSince_ = -1;
        }
        return;
    }
    if (HandlePanels(*game)) return;
    Player& player = *game->player;
    if (!game->IsStartGame() || game->IsReadyGame()) {
        Nudge();
        return;
    }
    if (!player.canMove || player.isReadyState || player.IsEnterTunnel()) return;
    Steer(player);
}

void AutoPlayer::Yield() {
    tapping_ = false;
    Lift();
}

bool AutoPlayer::HandlePanels(GameManager& game) {
    // A person cannot touch the game under an advert.
    if (const auto* ads = adsplugin::AdsPlugin::Current(); ads && ads->isShowingAdvert()) {
        Lift();
        return true;
    }
    const char* button = nullptr;
    const bool gameOver = game.gameOverPanel && Shown(&game.gameOverPanel->gameObject());
    if (!gameOver) reviveAsked_ = false;
    if (Shown(engine_.Find(scenes::kMessageCloseButtonName))) {
        button = scenes::kMessageCloseButtonName;
    } else if (game.firstRewardObj && Shown(game.firstRewardObj.get())) {
        button = scenes::kFirstRewardOkButtonName;
    } else if (game.piggyBank && Shown(&game.piggyBank->gameObject())) {
        button = PiggyBankButton(*game.piggyBank);
        if (!button) {
            Lift();  // a claim's answer is on its way
            return true;
        }
    } else if (gameOver) {
        button = ReviveButton(game);
    } else if (game.unlockCtrl && Shown(&game.unlockCtrl->gameObject())) {
        button = scenes::kUnlockCloseButtonName;
    } else if (game.ratingPanel && Shown(&game.ratingPanel->gameObject())) {
        button = scenes::kRatingCloseButtonName;
    } else if (game.tiliPanel && Shown(&game.tiliPanel->gameObject())) {
        button = scenes::kTiliVideoButtonName;  // stamina for a video, so play goes on
    } else if (Shown(engine_.Find(scenes::kHelpPanelName))) {
        button = scenes::kHelpCloseButtonName;
    } else if (game.warningObj && Shown(game.warningObj.get())) {
        button = scenes::kWarningCloseButtonName;  // "Come back tomorrow!" takes the finger until closed
    } else if (const MainMenu* menu = game.menuPanel ? game.menuPanel->GetComponent<MainMenu>() : nullptr;
               menu && Shown(game.menuPanel.get()) && !game.IsStartGame() && menu->challengeBtn &&
               Shown(&menu->challengeBtn->gameObject()) && PiggyBank::IsHasReward()) {
        button = menu->challengeBtn->gameObject().name.c_str();  // a task to claim
    } else if (const auto grid = TreasureGridTap(game.openBoxCtrl.get())) {
        if (grid->empty()) {
            Lift();
            panelSince_ = -1;
            return true;
        }
        gridButton_ = *grid;
        button = gridButton_.c_str();
    }
    if (!button) {
        panelSince_ = -1;
        return false;
    }
    Lift();
    TapWhenRead(button);
    return true;
}

const char* AutoPlayer::ReviveButton(const GameManager& game) {
    const GameOverPanel& panel = *game.gameOverPanel;
    if (revive_ == ReviveChoice::Watch && !reviveAsked_ && panel.Continue && panel.Continue->activeInHierarchy()) {
        if (panelSince_ >= 0 && engine_.frameTime() - panelSince_ >= kReadSeconds) reviveAsked_ = true;
        return scenes::kContinueButtonName;
    }
    return scenes::kRestartButtonName;
}

const char* AutoPlayer::PiggyBankButton(const PiggyBank& piggy) {
    // The first claimable task, else the way back once nothing is on its way.
    for (const auto& row : piggy.taskItemList) {
        if (row && row->getRewardBtn && Shown(&row->getRewardBtn->gameObject())) {
            return row->getRewardBtn->gameObject().name.c_str();
        }
    }
    return PiggyBank::IsLaunchPending() ? nullptr : scenes::kPiggyCloseButtonName;
}

void AutoPlayer::TapWhenRead(const char* buttonName) {
    const double now = engine_.frameTime();
    if (panelSince_ < 0) panelSince_ = now;
    if (now - panelSince_ < kReadSeconds) return;
    engine::GameObject* button = engine_.Find(buttonName);
    const auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const engine::Rect area = rect->worldRect();
    finger_ = {area.x + 0.5f * area.width, area.y + 0.5f * area.height};
    pointer_.PointerDown(kFinger, finger_);
    tapping_ = true;
    panelSince_ = -1;
}

void AutoPlayer::Press(engine::Vector2 at) {
    finger_ = at;
    press_ = at;
    pointer_.PointerDown(kFinger, at);
    down_ = true;
    dragging_ = false;
}

void AutoPlayer::MoveTo(engine::Vector2 at) {
    finger_ = at;
    pointer_.PointerMove(kFinger, at);
    if (std::fabs(at.x - press_.x) >= engine::PointerInput::kDragThreshold) dragging_ = true;
}

void AutoPlayer::Lift() {
    if (!down_) return;
    pointer_.PointerUp(kFinger, finger_);
    down_ = false;
    dragging_ = false;
}

void AutoPlayer::Nudge() {
    if (!down_) {
        Press(kRest);
        return;
    }
    nudgeSign_ = -nudgeSign_;
    MoveTo({press_.x + (nudgeSign_ > 0 ? kNudge : 0), finger_.y});
}

void AutoPlayer::Steer(const Player& player) {
    if (skill_.LooksThisFrame()) {
        chase_ = skill_.ChasesThisLook();
        aim_ = skill_.AimWithError(AimX(player, pile_));
    }
    const bool pile = pile_;
    const float aim = aim_;
    const float x = player.transform().position().x;
    const float limit = (pile ? kMaxDragWithPile : kMaxDragPerFrame) * skill_.dragScale();
    const float drag = std::clamp((aim - x) * kPixelsPerUnit, -limit, limit);
    if (!down_) Press(kRest);
    if (!dragging_) {
        // The drag begins with a move that the touch area takes as its starting point.
        MoveTo({press_.x + (drag < 0 ? -kNudge : kNudge), finger_.y});
        return;
    }
    if (std::fabs(drag) < 0.5f) return;
    const float next = finger_.x + drag;
    if (next < kEdgeMargin || next > engine::Canvas::kReferenceWidth - kEdgeMargin) {
        // Out of screen to the side: lift the finger and take hold again in the middle.
        Lift();
        return;
    }
    MoveTo({next, finger_.y});
}

float AutoPlayer::AimX(const Player& player, bool& pile) const {
    const engine::Vector3 at = player.transform().position();
    const float front = at.z + scenes::kPusherFront;
    const float reach = at.z + scenes::kPusherReach;

    // The gate ahead: the nearest one not yet reached; its display shows what it needs.
    GameManager* game = GameManager::instance.get();
    if (!game || !game->levelGenerator) return at.x;
    const ScoreCounter* gate = nullptr;
    float gateZ = std::numeric_limits<float>::max();
    std::vector<const engine::Transform*> parts;
    for (const auto& piece : game->levelGenerator->levelPlatformList) {
        const auto* spawner = piece ? piece->GetComponent<PropSpawner>() : nullptr;
        if (!spawner || !spawner->scoreCounter) continue;
        const ScoreCounter& counter = *spawner->scoreCounter;
        const float start = counter.transform().position().z - 0.5f * (scenes::kGateZoneEnd - scenes::kGateZoneStart);
        const float partStart = piece->transform().position().z;
        // The props of a part stay its children wherever they are pushed.
        if (partStart < at.z + kLookAhead && start + scenes::kPieceLength > at.z) parts.push_back(&piece->transform());
        if (!counter.isFinish && start > reach - 0.5f && start < gateZ) {
            gateZ = start;
            gate = &counter;
        }
    }

    struct Seen {
        float x;
        float z;
    };
    std::vector<Seen> ahead;
    int carried = 0;
    const float lane = 0.5f * scenes::kPusherWidth;
    auto look = [&](const engine::GameObject& prop) {
        const engine::Vector3 p = prop.transform().position();
        if (p.y < -0.3f || std::fabs(p.x) > scenes::kRoadHalfWidth || p.z < front || p.z > gateZ) return;
        // What the pusher holds and the train of props it shoves ahead of it: near the
        // blade, or further on but moving with the vehicle (a long train is still held,
        // and steering after its head would break it).
        const bool inLane = std::fabs(p.x - at.x) < lane;
        if (inLane && (p.z <= reach + kTrainLength || MovesWith(prop, player))) {
            ++carried;
        } else if (p.z > reach && p.z < at.z + kLookAhead) {
            ahead.push_back({p.x, p.z});
        }
    };
    for (const engine::Transform* part : parts) VisitProps(*part, look);
    pile = carried >= 3;
    const float hold = std::clamp(at.x, -kAimLimit, kAimLimit);
    // A key on the road is worth the detour (three open the treasure grid), unless the
    // vehicle would be off to the side when a container ahead falls and breaks open.
    float keysBefore = gateZ - kStraightBeforeGate;
    for (const engine::Transform* part : parts) {
        for (const engine::Transform* child : part->children()) {
            const auto* container = child->gameObject().GetComponent<FallingProp>();
            if (container && container->closed() && child->position().z > front) {
                keysBefore = std::min(keysBefore, child->position().z - scenes::kContainerReach);
            }
        }
    }
    if (const auto key = KeyAheadX(*game, reach, keysBefore); chase_ && key) {
        return std::clamp(*key, -kAimLimit, kAimLimit);
    }
    if (!chase_ || gateZ - reach < kStraightBeforeGate || ahead.empty()) return hold;
    // Enough for the gate already: keep the line rather than risk the pile.
    if (gate && gate->localScore + carried >= gate->scoreNeeded + kSpareProps - skill_.propsHeldBack()) return hold;

    // The nearest prop that can still be reached before the gate, counting sideways
    // distance as costlier (more so with a pile to keep), then the middle of the props
    // around it.
    const float sideways = pile ? kSidewaysCostWithPile : kSidewaysCost;
    const float maxSpeed = (pile ? kMaxDragWithPile : kMaxDragPerFrame) / kPixelsPerUnit * kFramesPerSecond;
    const float forwardPerSideways = player.normalSpeed / maxSpeed;
    const Seen* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (const Seen& seen : ahead) {
        const float dz = seen.z - reach;
        const float dx = std::fabs(seen.x - at.x);
        if (dx > lane && dz < forwardPerSideways * (dx - lane)) continue;
        if (seen.z > gateZ - kStraightBeforeGate) continue;
        const float cost = dz + sideways * dx;
        if (cost < bestCost) {
            bestCost = cost;
            best = &seen;
        }
    }
    if (!best) return hold;
    float sum = 0;
    int count = 0;
    for (const Seen& seen : ahead) {
        if (std::fabs(seen.x - best->x) < 1.2f && seen.z < best->z + 6) {
            sum += seen.x;
            ++count;
        }
    }
    return std::clamp(sum / static_cast<float>(count), -kAimLimit, kAimLimit);
}

}  // namespace app
