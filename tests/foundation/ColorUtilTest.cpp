/*
 * Checks conversions between hex text, packed integers and colour structs, and a test for light
 * colours. The packed integer has alpha in its top byte, then red, green and blue, whereas the
 * structs list alpha last. The calls are static and independent of each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ColorUtil.h"

namespace {

using foundation::Color;
using foundation::Color32;
using foundation::ColorUtil;

TEST(ColorUtilTest, HexTextToPackedColour) {
    struct Case {
        std::string hex;
        uint32_t packed;
    };
    // Eight digits carry their own alpha, so "00000000" stays 0, while the shorter numbers here
    // get ff on top: "ab" becomes ff0000ab. Text with no readable digits gives opaque black, but
    // nine digits give 0.
    const std::vector<Case> cases = {
        {"#123456", 0xff123456u}, {"#80123456", 0x80123456u}, {"0x00ff00", 0xff00ff00u}, {"0XCCff8800", 0xccff8800u},
        {"ab", 0xff0000abu},      {"zx0a", 0xff00000au},                           // any "?x" prefix
        {"#gg", 0xff000000u},     {"", 0xff000000u},          {"#123456789", 0u},  // no number
        {"00000000", 0u},
    };
    for (const auto& c : cases) EXPECT_EQ(ColorUtil::HexToInt(c.hex), c.packed) << c.hex;
}

TEST(ColorUtilTest, PackingAndHexTextRoundTrip) {
    const Color32 color = ColorUtil::IntToColor(0x80123456u);
    EXPECT_EQ(color, (Color32{0x12, 0x34, 0x56, 0x80}));
    EXPECT_EQ(ColorUtil::ColorToInt(color), 0x80123456u);
    EXPECT_EQ(ColorUtil::HexToColor("#ff8800"), (Color32{0xff, 0x88, 0x00, 0xff}));
    // Passing false leaves the alpha digits out; by default they are written even when zero, which
    // gives eight digits.
    EXPECT_EQ(ColorUtil::IntToHex(0x00123456u, false), "123456");
    EXPECT_EQ(ColorUtil::IntToHex(0x00123456u), "00123456");
    EXPECT_EQ(ColorUtil::ColorToHex({0xAB, 0xCD, 0xEF, 0x01}), "01abcdef");
    EXPECT_EQ(ColorUtil::ColorToHex({0xAB, 0xCD, 0xEF, 0x01}, false), "abcdef");
}

TEST(ColorUtilTest, LightColoursHaveTwoBrightChannelsAndNoDarkOne) {
    struct Case {
        Color color;
        bool light;
    };
    // Neighbouring cases differ in one respect: lowering blue from 0.3 to 0.2 makes a channel
    // dark, and lowering green to 0.8 leaves one bright channel. A single 0.85 is accepted because
    // the other two channels are bright.
    const std::vector<Case> cases = {
        {{1, 1, 1, 1}, true},           {{0.9f, 0.9f, 0.3f, 1}, true},  {{0.9f, 0.9f, 0.2f, 1}, false},
        {{0.9f, 0.8f, 0.5f, 1}, false}, {{0.85f, 0.9f, 0.9f, 1}, true}, {{0.86f, 0.86f, 0.86f, 1}, true},
        {{0, 0, 0, 1}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorUtil::IsLightColor(c.color), c.light) << c.color.r << " " << c.color.g << " " << c.color.b;
    }
}

}  // namespace
