// The vehicle's steering and the zones it drives through on the way to the finish:
// the speed-up zone and the tunnel, which locks steering and switches the camera.
#include "GameplayFixture.h"
#include "gameplay/CameraFollow.h"
#include "scenes/GameCanvas.h"

namespace {

class PlayerZonesTest : public GameplayTest {
protected:
    CameraFollow& rig() { return *engine.FindObjectOfType<CameraFollow>(); }
};

TEST_F(PlayerZonesTest, DragsSteerAHundredthOfAUnitPerPixelWithinTheBoundary) {
    LoadGame();
    // The move that begins a drag is where the drag starts, so 6 steps of 50 px steer 250 px.
    Drag(300);
    StepFrames(2);
    EXPECT_NEAR(at().x, 2.5f, 1e-3f);
    Drag(300);
    StepFrames(2);
    EXPECT_NEAR(player().turnAmount.x, player().boundary, 1e-4f);
    EXPECT_NEAR(at().x, 3.4f, 1e-4f);
    Drag(-600);
    StepFrames(2);
    EXPECT_NEAR(at().x, -1.6f, 1e-3f);
}

TEST_F(PlayerZonesTest, SpeedUpThenTunnelOnTheWayToTheFinish) {
    engine::Prefs::SetInt(GameManager::kLevelKey, 5);
    LoadGame();
    DriveOn();
    ASSERT_TRUE(ReachGate(1));
    ASSERT_TRUE(StepUntil([&] { return engine.Find(scenes::kUnlockCloseButtonName) != nullptr; }, 1));
    Tap(scenes::kUnlockCloseButtonName);
    Drag(150);  // steer off the centre line before the closing piece

    ASSERT_TRUE(StepUntil([&] { return player().wantedSpeed == player().tunnelSpeed; }, 20));
    EXPECT_FALSE(player().IsEnterTunnel());
    EXPECT_TRUE(rig().normalCamera->activeSelf());
    EXPECT_NE(at().x, 0.0f);

    ASSERT_TRUE(StepUntil([&] { return player().IsEnterTunnel(); }, 5));
    EXPECT_FALSE(rig().normalCamera->activeSelf());
    EXPECT_TRUE(rig().tunnelCamera->activeSelf());
    StepFrames(2);
    EXPECT_FLOAT_EQ(at().x, 0.0f);
    Drag(200);
    StepFrames(2);
    EXPECT_FLOAT_EQ(player().turnAmount.x, 0.0f);
    EXPECT_FLOAT_EQ(at().x, 0.0f);

    // Out of the tunnel: normal camera and speed, steering still locked until the start line.
    ASSERT_TRUE(StepUntil([&] { return rig().normalCamera->activeSelf(); }, 5));
    EXPECT_FALSE(rig().tunnelCamera->activeSelf());
    EXPECT_EQ(player().wantedSpeed, player().normalSpeed);
    ASSERT_TRUE(StepUntil([&] { return game().IsReadyGame(); }, 5));
    EXPECT_FALSE(player().IsEnterTunnel());
    EXPECT_EQ(game().Level(), 6);
}

}  // namespace
