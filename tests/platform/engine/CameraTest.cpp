/*
 * Checks how Camera picks the main camera and converts between world and screen points, in
 * perspective and then in orthographic projection. The expected pixels rest on a screen of 1080 x
 * 1920 with its origin at the bottom left.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class CameraTest : public testsupport::EngineTest {};

TEST_F(CameraTest, ScreenAndWorldPointsMapBothWays) {
    GameObject& rig = engine.CreateObject("Main Camera");
    rig.tag = Camera::kMainCameraTag;
    Camera& camera = rig.AddComponent<Camera>();
    rig.transform().SetPosition({0, 5, -10});
    rig.transform().SetEulerAngles({20, 0, 0});
    // The lower depth puts this camera first in allCameras, although it was created last.
    engine.CreateObject("tunnel").AddComponent<Camera>().depth = -1;
    EXPECT_EQ(Camera::main(), &camera);
    ASSERT_EQ(Camera::allCameras().size(), 2u);
    EXPECT_EQ(Camera::allCameras().back(), &camera);

    const Vector3 ahead = rig.transform().position() + rig.transform().forward() * 12;
    const Vector3 centre = camera.WorldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, 540, 1e-3);
    EXPECT_NEAR(centre.y, 960, 1e-3);
    // The z of a screen point is the distance along the camera's forward axis, which
    // ScreenToWorldPoint needs for the way back.
    EXPECT_NEAR(centre.z, 12, 1e-4);
    for (Vector3 world : {Vector3{3, 1, 8}, Vector3{-2.5f, 4, 20}}) {
        const Vector3 back = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world));
        EXPECT_NEAR(back.x, world.x, 1e-3);
        EXPECT_NEAR(back.y, world.y, 1e-3);
        EXPECT_NEAR(back.z, world.z, 1e-3);
    }

    camera.orthographic = true;
    rig.transform().SetEulerAngles({0, 0, 0});
    // With the camera at y = 5, this point lies 5 units up and 5 * aspect to the right, the top
    // right corner of the view.
    const Vector3 corner = camera.WorldToScreenPoint({5 * camera.aspect(), 10, 0});
    EXPECT_NEAR(corner.x, 1080, 1e-2);
    EXPECT_NEAR(corner.y, 1920, 1e-2);

    camera.SetEnabled(false);
    // The other camera is still enabled but was not given the main camera tag.
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
