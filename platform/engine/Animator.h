#pragma once
// A small animation state machine: named states (optionally timed), transitions fired
// by triggers, bool/int/float parameters, and events at a normalised time of a state.
// It records the triggers set, the states entered and the events fired, which is what
// tests and the renderer read. The one motion it drives: a timed state that does not
// loop may carry its object by `moveBy` (local units) over the state's length, evenly.
//
// Each Update (while enabled) first takes a set trigger that has a transition from the
// current state (transitions from any state first, then in the order added), then
// advances the state's time by deltaTime x speed. An event at normalised time t fires
// when the state's time reaches t (an event at 0 as soon as the state runs). A state
// that does not loop ends at 1: it moves on to its next state, or stays finished.
// A trigger with no transition to take stays set until ResetTrigger.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace engine {

struct AnimatorStateDef {
    std::string name;
    float lengthSeconds = 0;  // 0: an untimed state that never ends
    bool loop = false;
    std::string next;  // entered when the state ends; empty to stay
    Vector3 moveBy;    // added to the local position over a timed, non-looping state
};

struct AnimationEvent {
    std::string stateName;
    float normalizedTime = 0;
    std::string functionName;
    std::function<void()> callback;  // optional
};

class Animator : public Component {
public:
    float speed = 1;

    // The first state added is the default one, entered at Start unless a state was
    // played before.
    void AddState(AnimatorStateDef state);
    // An empty fromState means any state.
    void AddTransition(const std::string& trigger, const std::string& toState, const std::string& fromState = "");
    void AddEvent(AnimationEvent event);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;

    // Enters a state at once (a state that was never added plays untimed).
    void Play(const std::string& stateName, float normalizedTime = 0);

    const std::string& currentStateName() const { return current_; }
    bool IsInState(const std::string& name) const { return current_ == name; }
    float normalizedTime() const { return normalizedTime_; }
    bool stateFinished() const { return finished_; }

    const std::vector<std::string>& triggerHistory() const { return triggerHistory_; }
    const std::vector<std::string>& stateHistory() const { return stateHistory_; }
    const std::vector<std::string>& eventHistory() const { return eventHistory_; }

    void Start() override;
    void Update() override;

private:
    struct Transition {
        std::string trigger;
        std::string from;
        std::string to;
    };

    const AnimatorStateDef* FindState(const std::string& name) const;
    bool TakeTrigger();
    void Advance(float seconds);
    void FireEvents(float from, float to, bool includeFrom);

    std::vector<AnimatorStateDef> states_;
    std::vector<Transition> transitions_;
    std::vector<AnimationEvent> events_;
    std::set<std::string> triggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::string current_;
    float normalizedTime_ = 0;
    bool finished_ = false;
    bool fresh_ = false;  // entered and not advanced yet
    std::vector<std::string> triggerHistory_;
    std::vector<std::string> stateHistory_;
    std::vector<std::string> eventHistory_;
};

}  // namespace engine
