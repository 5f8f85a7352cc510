/*
 * Runs a state machine in which each Update takes at most one triggered transition and then moves
 * the current state's time forward. All entries go through Play, which resets the time and marks
 * the state fresh, so that the next Advance includes events lying exactly on the starting time.
 * Event callbacks may call back into the animator, so the code works on copies and checks after
 * firing whether the state has changed.
 */
#include "platform/engine/Animator.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

void Animator::AddState(AnimatorStateDef state) {
    // Replacing in place keeps one definition per name and keeps the order, on which the default
    // state depends.
    for (auto& existing : states_) {
        if (existing.name == state.name) {
            existing = std::move(state);
            return;
        }
    }
    states_.push_back(std::move(state));
}

void Animator::AddTransition(const std::string& trigger, const std::string& toState, const std::string& fromState) {
    transitions_.push_back({trigger, fromState, toState});
}

void Animator::AddEvent(AnimationEvent event) { events_.push_back(std::move(event)); }

void Animator::SetTrigger(const std::string& name) {
    // Pending triggers form a set, so setting one twice before an Update leaves a single trigger
    // to consume, while the history records both calls.
    triggers_.insert(name);
    triggerHistory_.push_back(name);
}

bool Animator::GetBool(const std::string& name) const {
    auto found = bools_.find(name);
    return found != bools_.end() && found->second;
}

int Animator::GetInteger(const std::string& name) const {
    auto found = ints_.find(name);
    return found == ints_.end() ? 0 : found->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto found = floats_.find(name);
    return found == floats_.end() ? 0.0f : found->second;
}

const AnimatorStateDef* Animator::FindState(const std::string& name) const {
    for (const auto& state : states_) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    current_ = stateName;
    normalizedTime_ = normalizedTime > 0 ? normalizedTime : 0;
    finished_ = false;
    fresh_ = true;
    stateHistory_.push_back(stateName);
}

void Animator::Start() {
    if (current_.empty() && !states_.empty()) Play(states_.front().name);
}

bool Animator::TakeTrigger() {
    // The first pass looks only at transitions without a source state, the second only at those
    // leaving the current one.
    for (int pass = 0; pass < 2; ++pass) {
        const bool anyState = pass == 0;
        for (const Transition& transition : transitions_) {
            if (transition.from.empty() != anyState) continue;
            if (!anyState && transition.from != current_) continue;
            if (!triggers_.count(transition.trigger)) continue;
            // The trigger is consumed before the state is entered, so it drives one transition;
            // other set triggers wait for later Updates.
            triggers_.erase(transition.trigger);
            Play(transition.to);
            return true;
        }
    }
    return false;
}

void Animator::FireEvents(float from, float to, bool includeFrom) {
    // Copies: a callback may add events or play another state.
    const std::string state = current_;
    const auto events = events_;
    for (const AnimationEvent& event : events) {
        if (event.stateName != state) continue;
        const float t = event.normalizedTime;
        // The start is normally exclusive, because the previous step already fired an event lying
        // on it. The end is inclusive.
        if (!(includeFrom ? t >= from : t > from) || t > to) continue;
        eventHistory_.push_back(event.functionName);
        if (event.callback) event.callback();
        if (current_ != state) return;
    }
}

void Animator::Advance(float seconds) {
    const AnimatorStateDef* found = FindState(current_);
    const bool includeFrom = fresh_;
    // Cleared before any event fires, so that a Play made by a callback can set it again for the
    // new state.
    fresh_ = false;
    if (!found || found->lengthSeconds <= 0 || finished_) {
        if (includeFrom) FireEvents(normalizedTime_, normalizedTime_, true);
        return;
    }
    const AnimatorStateDef state = *found;  // a callback may add states
    const float from = normalizedTime_;
    float to = from + seconds / state.lengthSeconds;
    const std::string name = current_;
    if (state.loop) {
        // With a length of 2 s, a time of 0.9 and a step of 0.4 s, the new time is 1.1: events
        // after 0.9 up to 1 fire first, then those from 0 to 0.1.
        if (to >= 1) {
            FireEvents(from, 1, includeFrom);
            if (current_ != name) return;
            to = std::fmod(to, 1.0f);
            normalizedTime_ = to;
            FireEvents(0, to, true);
        } else {
            normalizedTime_ = to;
            FireEvents(from, to, includeFrom);
        }
        return;
    }
    normalizedTime_ = std::min(to, 1.0f);
    if (state.moveBy.x != 0 || state.moveBy.y != 0 || state.moveBy.z != 0) {
        // Moves by the share of the state just covered, after clamping: a step from 0.9 towards
        // 1.1 adds only a tenth of moveBy, so the object does not overshoot.
        transform().SetLocalPosition(transform().localPosition() + state.moveBy * (normalizedTime_ - from));
    }
    FireEvents(from, normalizedTime_, includeFrom);
    if (current_ != name || normalizedTime_ < 1) return;
    finished_ = true;
    if (!state.next.empty()) Play(state.next);
}

void Animator::Update() {
    TakeTrigger();
    Advance(static_cast<float>(gameObject().engine().deltaTime()) * speed);
}

}  // namespace engine
