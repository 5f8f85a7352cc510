// A player's start prints only what they asked for. Features that are off for want of
// keys or a sound card say so in the log (--log); a run that asks for the money
// features (a host configuration) hears in one line why they are off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

// No SDK key of any kind, as on a fresh machine.
const std::string kNoKeys =
    "env -u LANESWEEP_PRO_KEY -u LANESWEEP_ACCESS_KEY -u LANESWEEP_BONANZA_KEY -u LANESWEEP_BONANZA_SECRET "
    "-u LANESWEEP_ADS_SDK_KEY";
const std::string kMoneyWarning = "the host's money features are off until the SDK keys are set";
const std::string kTestAdverts = "ad plug-in: no SDK key set; serving test adverts";

class CalmStartTest : public ::testing::Test {
protected:
    std::string DataDir() const { return " --data-dir '" + data().string() + "'"; }
    std::filesystem::path data() const { return folder.path() / "data"; }
    std::string Log() const { return testsupport::ReadText(data() / "Log.txt"); }

    testsupport::TempFolder folder;
};

TEST_F(CalmStartTest, AHeadlessPlayPrintsItsProgressAndNoWarning) {
    const auto run = testsupport::RunLanesweep("--headless --autoplay --levels 1" + DataDir(), kNoKeys);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("levels won 1"), std::string::npos) << run.out;
}

TEST_F(CalmStartTest, TheLogKeepsWhatIsOff) {
    const auto run = testsupport::RunLanesweep("--headless --frames 30 --log" + DataDir(), kNoKeys);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(Log().find("[Warning]" + kMoneyWarning), std::string::npos) << Log();
    EXPECT_NE(Log().find("[Warning]" + kTestAdverts), std::string::npos) << Log();
}

TEST_F(CalmStartTest, AskingForTheMoneyFeaturesWithoutKeysSaysWhyInOneLine) {
    const auto run =
        testsupport::RunLanesweep("--headless --frames 30 --host-config '" + std::string(LANESWEEP_SOURCE_DIR) +
                                      "/data/host-config.example.json'" + DataDir(),
                                  kNoKeys);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err.rfind("Warning: " + kMoneyWarning, 0), 0u) << run.err;
}

TEST_F(CalmStartTest, AWindowWithoutASoundDeviceSaysSoInTheLogOnly) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // X11 and libdbus keep allocations for the life of the process; the leak checker would report them.
    const auto run =
        testsupport::RunLanesweep("--frames 10 --log" + DataDir(),
                                  kNoKeys +
                                      " SDL_AUDIODRIVER=no-such-driver SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 "
                                      "xvfb-run -a -s '-screen 0 1280x1024x24'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("sound"), std::string::npos) << run.err;
    EXPECT_NE(Log().find("; playing without sound"), std::string::npos) << Log();
}

}  // namespace
