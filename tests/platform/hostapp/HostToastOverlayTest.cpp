/*
 * Feeds BreakLongWords texts and line lengths and compares where it puts newlines.
 */
#include <gtest/gtest.h>

#include "platform/hostapp/HostToastOverlay.h"

namespace {

TEST(HostToastOverlayTest, AWordLongerThanALineBreaksAfterTheLastSlashOrDotThatFits) {
    struct Case {
        std::string text;
        size_t lineChars;
        std::string broken;
    };
    const Case cases[] = {
        {"Mail sent to support", 10, "Mail sent to support"},
        {"Opening https://lanesweep.example/terms.html", 20, "Opening https://lanesweep.\nexample/terms.html"},
        {"abcdefghijklmnopqrstuvwxyz", 10, "abcdefghij\nklmnopqrst\nuvwxyz"},
        {"one\nabcdefghij", 10, "one\nabcdefghij"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(hostapp::HostToastOverlay::BreakLongWords(each.text, each.lineChars), each.broken) << each.text;
    }
}

}  // namespace
