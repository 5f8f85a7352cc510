// The sky behind a perspective view takes its colour from how high a row looks above
// the horizon, whatever the camera's pitch.
#include "platform/render/SkyGradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

float Tan(float degrees) { return std::tan(degrees * std::numbers::pi_v<float> / 180); }

TEST(SkyGradientTest, ARowsColourFollowsItsHeightAboveTheHorizon) {
    const engine::Color horizon{1, 1, 1, 1}, sky{0, 0, 1, 1};
    struct Case {
        float pitchDown;  // degrees
        float elevation;  // of the row's ray above the horizon, degrees
        float skyShare;   // 0 the horizon colour, 1 the sky colour
    };
    const float tanHalfFov = Tan(37.5f);
    for (const Case& c : {Case{0, 0, 0}, Case{27.5f, 0, 0}, Case{27.5f, -20, 0}, Case{27.5f, 6, 0.5f},
                          Case{10, 3, 0.25f}, Case{27.5f, 9, 0.75f}, Case{0, 30, 1}}) {
        const render::SkyGradient gradient(engine::Quaternion::Euler({c.pitchDown, 0, 0}), tanHalfFov, horizon, sky);
        // A row whose ray points this far above the view's axis (+y up on the screen).
        const float ndcY = Tan(c.elevation + c.pitchDown) / tanHalfFov;
        const engine::Color row = gradient.RowColor(ndcY);
        EXPECT_NEAR(row.r, 1 - c.skyShare, 0.02f) << c.pitchDown << " " << c.elevation;
        EXPECT_EQ(row.b, 1);
        EXPECT_EQ(row.a, 1);
    }
}

}  // namespace
