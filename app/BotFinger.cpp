/*
 * Turns a bot's requests into pointer events: a tap goes down once its reading wait is over, and
 * LiftIfDown, called on a later frame, releases it at the spot kept in at_.
 */
#include "app/BotFinger.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/RectTransform.h"

namespace app {

bool BotFinger::LiftIfDown() {
    if (!lift_) return false;
    pointer_.PointerUp(kFinger, at_);
    lift_ = false;
    return true;
}

bool BotFinger::TapObjectNamed(const std::string& name) {
    const double now = engine_.frameTime();
    if (waitSince_ < 0) waitSince_ = now;
    // True here only means still waiting, so the caller has to ask again: a first ask at 10.0 s
    // presses from 10.5 s on.
    if (now - waitSince_ < kReadSeconds) return true;
    waitSince_ = -1;
    engine::GameObject* object = engine_.Find(name);
    const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    at_ = rect->worldRect().center();
    pointer_.PointerDown(kFinger, at_);
    lift_ = true;
    return true;
}

void BotFinger::Down(engine::Vector2 at) {
    at_ = at;
    pointer_.PointerDown(kFinger, at_);
}

void BotFinger::Move(engine::Vector2 at, bool lastOfStroke) {
    at_ = at;
    pointer_.PointerMove(kFinger, at_);
    lift_ = lastOfStroke;
}

}  // namespace app
