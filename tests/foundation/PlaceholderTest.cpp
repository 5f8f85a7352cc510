/*
 * Checks that repeated placeholder calls give one console warning per name, in order of first use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Placeholder.h"
#include "platform/engine/Console.h"

namespace {

TEST(PlaceholderTest, EachPlaceholderWarnsOnceAtItsFirstUse) {
    std::vector<std::string> warnings;
    const int listener = engine::Console::Subscribe([&](const engine::LogMessage& message) {
        if (message.type == engine::LogType::Warning) warnings.push_back(message.text);
    });
    for (int use = 0; use < 3; ++use) {
        foundation::Placeholder::WarnFirstUse("MainMenu", "the menu shows nothing yet");
        foundation::Placeholder::WarnFirstUse("TiliCtrl", "stamina is never spent");
    }
    // The listener writes to a local vector, so it is removed before the test ends. Neither name
    // may have warned earlier, or its line would be missing here.
    engine::Console::Unsubscribe(listener);
    EXPECT_EQ(warnings, (std::vector<std::string>{"MainMenu is a placeholder: the menu shows nothing yet",
                                                  "TiliCtrl is a placeholder: stamina is never spent"}));
}

}  // namespace
