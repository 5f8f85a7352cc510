/*
 * Keeps one current card on stage: starting makes it above and slides it in, and closing the
 * rewards sends it down while a new one enters. Each slide holds its own card handle, so replacing
 * currentCard does not redirect a slide already running.
 */
#include "luckydraw/ScratchManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void ScratchManager::Start() { MakeCard(); }

void ScratchManager::MakeCard() {
    if (!cardTemplate.valid()) return;
    engine::Transform* parent = cardParent.valid() ? &cardParent->transform() : &transform();
    engine::GameObject& card = gameObject().engine().Instantiate(cardTemplate, parent);
    card.transform().SetLocalPosition({0, kEnterHeight, 0});
    currentCard = &card;
    StartRoutine(Slide(currentCard, {0, 0, 0}, kEnterDelay));
}

void ScratchManager::CloseRewards() {
    if (winPanel.valid()) winPanel->SetActive(false);
    // Has to start before MakeCard overwrites currentCard.
    if (currentCard.valid()) StartRoutine(Slide(currentCard, {0, -kLeaveDepth, 0}, 0));
    MakeCard();
}

engine::Routine ScratchManager::Slide(engine::Handle<engine::GameObject> card, engine::Vector3 target, float delay) {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    for (float elapsed = 0; elapsed < kSlideSeconds && card.valid();) {
        elapsed += engine::Time::deltaTime();
        const engine::Vector3 at = card->transform().localPosition();
        // Applied to the distance still left; from 2 seconds on it is 1, so the last step lands
        // exactly on target.
        const float share = std::min(1.0f, kSlideRate * elapsed);
        card->transform().SetLocalPosition(at + (target - at) * share);
        co_await engine::NextFrame();
    }
}
