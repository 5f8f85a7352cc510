/*
 * Drives Animator components frame by frame through the engine fixture and checks their states,
 * triggers, timed events and the movement a state gives its object. Requests such as SetTrigger
 * are followed by a step before their effect is checked, and the recorded histories show the order
 * in which things happened.
 */
#include <gtest/gtest.h>

#include "platform/engine/Animator.h"
#include "support/EngineFixture.h"

using namespace engine;
using Names = std::vector<std::string>;

namespace {

class AnimatorTest : public testsupport::EngineTest {
protected:
    // Idle is added first and the tests find it current after one frame without any Play. Push
    // lasts 0.5 seconds and then passes on to Idle.
    Animator& MakePusher() {
        Animator& animator = engine.CreateObject("pusher").AddComponent<Animator>();
        animator.AddState({"Idle"});
        animator.AddState({.name = "Push", .lengthSeconds = 0.5f, .next = "Idle"});
        animator.AddTransition("Push", "Push");
        return animator;
    }
};

TEST_F(AnimatorTest, TriggersTakeTransitionsAndEveryStepIsRecorded) {
    Animator& pusher = MakePusher();
    StepFrames(1);
    EXPECT_EQ(pusher.currentStateName(), "Idle");

    pusher.SetTrigger("Push");
    pusher.SetTrigger("Open");  // no transition takes it
    StepFrames(1);
    EXPECT_EQ(pusher.currentStateName(), "Push");
    EXPECT_FALSE(pusher.IsTriggerSet("Push")) << "a transition used it up";
    EXPECT_TRUE(pusher.IsTriggerSet("Open"));
    pusher.ResetTrigger("Open");
    EXPECT_FALSE(pusher.IsTriggerSet("Open"));

    StepSeconds(0.5);
    EXPECT_EQ(pusher.currentStateName(), "Idle") << "the timed state ended into its next";
    pusher.Play("Push");
    // Open stays in the trigger history although it was reset unused. Play reaches Push without a
    // trigger, so only the state history grows.
    EXPECT_EQ(pusher.triggerHistory(), (Names{"Push", "Open"}));
    EXPECT_EQ(pusher.stateHistory(), (Names{"Idle", "Push", "Idle", "Push"}));

    pusher.SetBool("open", true);
    pusher.SetInteger("count", 3);
    pusher.SetFloat("speed", 1.5f);
    EXPECT_TRUE(pusher.GetBool("open"));
    EXPECT_EQ(pusher.GetInteger("count"), 3);
    EXPECT_EQ(pusher.GetFloat("speed"), 1.5f);
    EXPECT_FALSE(pusher.GetBool("unset"));
}

TEST_F(AnimatorTest, EventsFireOnceAtTheirNormalisedTimeAndAStateEnds) {
    Animator& chest = engine.CreateObject("chest").AddComponent<Animator>();
    chest.AddState({.name = "Open", .lengthSeconds = 1});
    int quarterFrame = 0;
    int ends = 0;
    chest.AddEvent({"Open", 0.25f, "OnQuarter", [&] { quarterFrame = static_cast<int>(engine.frameCount()); }});
    chest.AddEvent({"Open", 1, "OnOpened", [&] { ++ends; }});
    // This event has no callback and Closed is never added as a state, so only the event history
    // can show that it fired.
    chest.AddEvent({"Closed", 0, "OnClosed", nullptr});
    chest.Play("Open");

    StepFrames(14);  // 0.233 of the state
    EXPECT_EQ(quarterFrame, 0);
    // At 60 frames a second, 14/60 is short of 0.25 and 15/60 reaches it, so the callback sees
    // frame 15 and frame 16 must not fire it again.
    StepFrames(2);
    EXPECT_EQ(quarterFrame, 15) << "the frame whose step reached 0.25";
    // Now 76 frames have passed in a state of 60. With no next state and no loop it stays at its
    // end, and the end event fires once.
    StepFrames(60);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(chest.stateFinished());
    EXPECT_EQ(chest.normalizedTime(), 1);
    EXPECT_EQ(chest.eventHistory(), (Names{"OnQuarter", "OnOpened"}));

    chest.SetEnabled(false);
    chest.Play("Closed");
    StepFrames(1);
    EXPECT_EQ(chest.eventHistory().size(), 2u) << "a disabled animator does not run";
    // The Play made while disabled is kept, and its event at time 0 fires on the first step after
    // enabling.
    chest.SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(chest.eventHistory().back(), "OnClosed");
}

}  // namespace

TEST_F(AnimatorTest, ATimedStateCarriesItsObjectEvenlyAndThenStops) {
    GameObject& drone = engine.CreateObject("drone");
    drone.transform().SetLocalPosition({1, 4, 10});
    Animator& animator = drone.AddComponent<Animator>();
    animator.AddState({"Hover"});
    animator.AddState({.name = "Fly", .lengthSeconds = 2, .next = "Hover", .moveBy = {0, 0, 6}});
    animator.AddState({.name = "Spin", .lengthSeconds = 1, .loop = true, .moveBy = {5, 0, 0}});
    animator.AddTransition("Fly", "Fly");
    animator.AddTransition("Spin", "Spin");
    StepFrames(1);
    animator.SetTrigger("Fly");
    StepSeconds(1);
    // Six units in two seconds is 0.05 a frame, hence the tolerance of 0.06 around 10 + 3.
    EXPECT_NEAR(drone.transform().localPosition().z, 13, 0.06f);  // half way, give or take a frame
    StepSeconds(2);
    EXPECT_EQ(animator.currentStateName(), "Hover");
    // One second into Hover the object rests at 10 + 6, with no overshoot from the last step.
    EXPECT_NEAR(drone.transform().localPosition().z, 16, 1e-4f);
    EXPECT_FLOAT_EQ(drone.transform().localPosition().x, 1);
    // A looping state moves nothing.
    animator.SetTrigger("Spin");
    // Two full passes and a half would shift x by 10 or more if moveBy counted here.
    StepSeconds(2.5);
    EXPECT_FLOAT_EQ(drone.transform().localPosition().x, 1);
}
