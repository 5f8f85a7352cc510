/*
 * Runs a gate from trigger contacts. Props entering the box raise localScore, while the vehicle's
 * first contact stops it and starts the Check routine. Check compares the score with scoreNeeded
 * after a wait, then either ends the game or clears the counted props, opens the gate and sends
 * the vehicle on. OpenGates reruns the same routine with the score filled up.
 */
#include "gameplay/ScoreCounter.h"

#include "gameplay/LevelFlow.h"
#include "gameplay/Player.h"
#include "gameplay/SoundManager.h"
#include "gameplay/UIMessages.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Text.h"
#include "platform/physics/Collider.h"

void ScoreCounter::Awake() {
    if (scoreText) scoreText->text = std::to_string(localScore) + "/" + std::to_string(scoreNeeded);
    isFinish = false;
}

// Only writes the text; the caller has to set scoreNeeded itself, or Check would compare against
// the old value.
void ScoreCounter::UpdateScoreNeed(int amount) {
    if (scoreText) scoreText->text = amount == 0 ? "0" : "0/" + std::to_string(amount);
}

void ScoreCounter::RefreshText() {
    if (!scoreText) return;
    scoreText->text =
        scoreNeeded == 0 ? std::to_string(localScore) : std::to_string(localScore) + "/" + std::to_string(scoreNeeded);
}

bool ScoreCounter::Counted(const engine::GameObject& prop) const {
    for (const auto& counted : props) {
        if (counted.get() == &prop) return true;
    }
    return false;
}

void ScoreCounter::OnTriggerEnter(engine::Collider& other) {
    LevelFlow* game = LevelFlow::current.get();
    if (other.CompareTag(Player::kTag)) {
        // isFinish is set only once a Player is found, so a tagged collider without one does not
        // use up the single check. GateReached is still told of later vehicle contacts.
        if (!isFinish) {
            if (auto* player = other.gameObject().GetComponentInParent<Player>()) {
                myPlayer = player;
                player->Stop();
                isFinish = true;
                StartRoutine(Check());
            }
        }
        if (game) game->GateReached(*this);
        return;
    }
    if (!other.CompareTag("Prop")) return;
    engine::GameObject& prop = other.gameObject();
    // A prop that bounces out over the rim and falls back in is still one prop.
    if (Counted(prop)) return;
    props.emplace_back(&prop);
    if (SoundManager* sound = SoundManager::Instance()) {
        // rfind with position 0 tests for a prefix, so a name with something after the coin prop's
        // name matches too.
        if (prop.name.rfind(kCoinPropName, 0) == 0) {
            sound->PlayPushGold();
        } else {
            sound->PropHit();
        }
    }
    ++localScore;
    RefreshText();
    if (game) game->PropCounted();
}

// Check still waits before it compares, but the raised score now passes. isFinish is left alone,
// so a further vehicle contact cannot start another check.
void ScoreCounter::OpenGates() {
    localScore = scoreNeeded;
    RefreshText();
    StartRoutine(Check());
}

engine::Routine ScoreCounter::Check() {
    co_await engine::WaitForSeconds(kCheckSeconds);
    // The score is read after the wait: 29 of 30 loses, 30 passes.
    if (localScore < scoreNeeded) {
        if (LevelFlow::current) LevelFlow::current->GameOver();
        co_return;
    }
    if (LevelFlow::current) LevelFlow::current->StageCompleted();
    engine::Engine& engine = gameObject().engine();
    for (const auto& prop : props) {
        // A counted prop may have been destroyed elsewhere in the meantime, which leaves its
        // handle empty.
        if (!prop) continue;
        if (propDestroyEffect.valid()) {
            engine.Instantiate(propDestroyEffect, prop->transform().position(), engine::Quaternion::Identity());
        }
        engine.Destroy(*prop);
    }
    co_await engine::WaitForSeconds(kCloseSeconds);
    if (boxAnim) boxAnim->SetTrigger("Close");
    if (!stageCompletePhrases.empty() && UIMessages::instance) {
        const int pick = engine::Random::Range(0, static_cast<int>(stageCompletePhrases.size()));
        UIMessages::instance->ShowMessage(stageCompletePhrases[static_cast<size_t>(pick)]);
    }
    co_await engine::WaitForSeconds(kOpenSeconds);
    if (gateAnim) gateAnim->SetTrigger("Open");
    co_await engine::WaitForSeconds(kDriveOnSeconds);
    if (SoundManager* sound = SoundManager::Instance()) sound->Confetti();
    if (confetti) confetti->SetActive(true);
    if (myPlayer) myPlayer->Move();
}
