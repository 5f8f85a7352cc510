// The build's feature switches: the shipped defaults and a data folder's settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "economy/FeatureSettings.h"
#include "economy/PropCtrl.h"
#include "support/EngineFixture.h"

namespace {

// Drives FeatureSettings through its two entry points and reads the result back from the static
// piggyBank. Load takes a data folder and also looks at the environment; Parse takes JSON text and
// a name for its source. Each bad value must end in a std::runtime_error whose text names the
// setting or the source. The static and the environment belong to the whole process, so every case
// sets up its own.
TEST(FeatureSettingsTest, ThePiggyBankIsOffAsShippedAndASettingTurnsItOn) {
    struct Case {
        const char* settingsFile;       // null: no settings.json
        const char* environment;        // null: unset
        std::optional<bool> piggyBank;  // none: a start-up error naming the setting
    };
    // The third row shows the order of precedence: the file says true, the environment says "0",
    // and the result is false.
    const Case cases[] = {
        {nullptr, nullptr, false},
        {R"({"LANESWEEP_PIGGY_BANK": true})", nullptr, true},
        {R"({"LANESWEEP_PIGGY_BANK": true})", "0", false},
        {nullptr, "1", true},
        {R"({"LANESWEEP_PIGGY_BANK": "maybe"})", nullptr, std::nullopt},
        {nullptr, "yes", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settingsFile ? c.settingsFile : "-") + " / " +
                     (c.environment ? c.environment : "-"));
        testsupport::TempFolder data;
        // The unnamed stream is destroyed at the end of this statement, so the text is written out
        // before Load reads it.
        if (c.settingsFile) std::ofstream(data.path() / "settings.json") << c.settingsFile;
        if (c.environment) {
            setenv(FeatureSettings::kPiggyBankSetting, c.environment, 1);
        } else {
            // A value set for one row would last into the next: the "1" of row four must be gone
            // when row five tests the file's "maybe".
            unsetenv(FeatureSettings::kPiggyBankSetting);
        }
        if (c.piggyBank) {
            FeatureSettings::Load(data.path());
            EXPECT_EQ(FeatureSettings::piggyBank, *c.piggyBank);
            // The mask is the inverse of the switch, so it is on in the default case.
            EXPECT_EQ(PropCtrl::IsMaskPiggy(), !*c.piggyBank);
        } else {
            try {
                FeatureSettings::Load(data.path());
                ADD_FAILURE() << "accepted";
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find(FeatureSettings::kPiggyBankSetting), std::string::npos);
            }
        }
    }
    unsetenv(FeatureSettings::kPiggyBankSetting);
}

TEST(FeatureSettingsTest, AShippedSwitchThatIsNotABooleanStopsTheStartNamingTheResource) {
    for (const char* text : {R"({"piggy_bank": 1})", "[]"}) {
        try {
            FeatureSettings::Parse(text, "resource Features");
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("resource Features"), std::string::npos) << error.what();
        }
    }
    FeatureSettings::Parse(R"({"piggy_bank": true})", "resource Features");
    EXPECT_TRUE(FeatureSettings::piggyBank);
}

}  // namespace
