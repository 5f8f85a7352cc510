/*
 * Checks that an effect plays once its object is active, removes that object when it ends or is
 * stopped, and can instead be kept and replayed. Effects are spawned with a chosen duration,
 * frames are stepped, and the object count, a handle or the effect's clock shows the result.
 */
#include <gtest/gtest.h>

#include "platform/engine/ParticleEffect.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ParticleEffectTest : public testsupport::EngineTest {
protected:
    ParticleEffect& Spawn(float duration) {
        ParticleEffect& effect = engine.CreateObject("hitEffect").AddComponent<ParticleEffect>();
        // Set after AddComponent has already started the effect, so the duration must be read
        // while playing, not captured at the start.
        effect.duration = duration;
        return effect;
    }
};

TEST_F(ParticleEffectTest, EffectsDestroyThemselvesSoTheyDoNotPileUp) {
    const size_t before = engine.objectCount();
    // One effect of 0.5 s for every frame of two seconds, as for props counted in a stream.
    for (int frame = 0; frame < 120; ++frame) {
        Spawn(0.5f);
        StepFrames(1);
        // An effect of 0.5 s lasts 30 frames at 1/60 s. With one spawned per frame about 30 are
        // alive together, and the bound leaves room for one more.
        EXPECT_LE(engine.objectCount(), before + 31) << "frame " << frame;
    }
    StepSeconds(0.5);
    EXPECT_EQ(engine.objectCount(), before);
}

TEST_F(ParticleEffectTest, StopTakesTheStopActionAndAKeptEffectCanReplay) {
    ParticleEffect& stopped = Spawn(5);
    EXPECT_TRUE(stopped.isPlaying()) << "plays when its object becomes active";
    ParticleEffect& kept = Spawn(0.25f);
    kept.stopAction = ParticleEffect::StopAction::None;
    // Stopping frees the object along with the effect, so the outcome is read through a handle,
    // not through the reference.
    Handle<GameObject> stoppedObject(stopped.gameObject());

    stopped.Stop();
    StepSeconds(0.3);
    EXPECT_EQ(stoppedObject.get(), nullptr);
    EXPECT_FALSE(kept.isPlaying());
    EXPECT_EQ(kept.normalizedTime(), 1);
    // Play begins again from zero, so one frame later the clock shows a single frame, not 0.25 s
    // plus one.
    kept.Play();
    StepFrames(1);
    EXPECT_TRUE(kept.isPlaying());
    EXPECT_NEAR(kept.time(), 1 / 60.0, 1e-6);
}

}  // namespace
