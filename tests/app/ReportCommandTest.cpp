// The designer's HTML report, rendered by a real browser (headless Chromium).
#include <gtest/gtest.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/SvgPlot.h"
#include "support/EngineFixture.h"
#include "support/ProgramRun.h"

namespace {

using testsupport::GameBinary;
using testsupport::RunCommandLine;

// A sweep folder as `sweep` leaves it: two skills, four seeds, five levels; the weaker
// player loses some attempts and needs revives.
void WriteSweep(const std::filesystem::path& folder) {
    // The runs stream is flushed and closed when this function returns, so the report command may
    // be started only after the call.
    std::filesystem::create_directories(folder);
    std::ofstream runs(folder / "runs.jsonl");
    for (double skill : {0.3, 1.0}) {
        for (int seed = 1; seed <= 4; ++seed) {
            nlohmann::json levels = nlohmann::json::array();
            for (int level = 1; level <= 5; ++level) {
                // Skill 1.0 wins everything; skill 0.3 loses where level + seed divides by 3. Seed
                // 1 loses levels 2 and 5, seed 2 levels 1 and 4, seed 3 level 3, and seed 4 levels
                // 2 and 5, so the weaker line dips at every level but stays above zero.
                const bool lost = skill < 1 && (level + seed) % 3 == 0;
                nlohmann::json gates = nlohmann::json::array();
                // Level 5 gets a single gate and levels 1 to 4 get three, so the report has to
                // cope with levels of unequal gate counts.
                for (int gate = 0; gate < (level % 5 == 0 ? 1 : 3); ++gate) {
                    // At level 1 a lost attempt needs 11, counts 9 and is marked revived, while a
                    // won one counts 14. The flag follows the loss, so the two agree in each gate.
                    gates.push_back(
                        {{"needed", 10 + level}, {"counted", 10 + level + (lost ? -2 : 3)}, {"revived", lost}});
                }
                levels.push_back({{"level", level},
                                  {"result", lost ? "lost" : "won"},
                                  {"game_seconds", 38.0 + level},
                                  {"gates", gates}});
            }
            // dump() without an indent keeps the object on one line, which the one-run-per-line
            // format needs. Two skills by four seeds give eight lines.
            runs << nlohmann::json{{"seed", seed},
                                   {"skill", skill},
                                   {"status", "ok"},
                                   {"exit_code", 0},
                                   {"report", {{"levels", levels}}}}
                        .dump()
                 << "\n";
        }
    }
    std::ofstream(folder / "sweep.json") << R"({"seeds":[1,2,3,4],"levels":5,"skills":[0.3,1],"game_options":[]})";
}

// Asks the shell for both usual names in turn and returns the path from the first line of its
// answer, without the newline. An empty string means that neither was found, and the tests then
// skip their browser half.
std::string Chromium() {
    for (const char* name : {"chromium", "chromium-browser"}) {
        const auto found = RunCommandLine(std::string("command -v ") + name);
        if (found.exitCode == 0) return found.text.substr(0, found.text.find('\n'));
    }
    return "";
}

// Pixels within a small distance of a "#rrggbb" colour.
int CountColour(const uint8_t* rgb, int pixels, const std::string& hex) {
    // The leading # is skipped and two hex digits are read per channel: "#1f77b4" gives 31, 119
    // and 180. A string without hex digits there makes stoi throw.
    const int r = std::stoi(hex.substr(1, 2), nullptr, 16);
    const int g = std::stoi(hex.substr(3, 2), nullptr, 16);
    const int b = std::stoi(hex.substr(5, 2), nullptr, 16);
    int count = 0;
    for (int i = 0; i < pixels; ++i) {
        // Pixels are packed three bytes apiece, so the image must have been loaded with three
        // channels; with four, the reads would drift off the pixel borders.
        const uint8_t* p = rgb + 3 * i;
        // The three channel differences are added up. Against 31, 119, 180 the pixel 35, 125, 190
        // is 4 + 6 + 10 = 20 away and counts, while one that is 8 off on each channel reaches 24
        // and does not.
        if (std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) < 24) ++count;
    }
    return count;
}

TEST(ReportCommandTest, ThePageRendersItsPlotsInABrowser) {
    testsupport::TempFolder folder;
    WriteSweep(folder.path() / "sweep");
    const std::filesystem::path html = folder.path() / "report.html";
    // The quotes keep a path with spaces in one argument, and 2>&1 puts the error output into the
    // text that a failed assertion prints.
    const auto report = RunCommandLine(GameBinary() + " report '" + (folder.path() / "sweep").string() + "' --html '" +
                                       html.string() + "' 2>&1");
    ASSERT_EQ(report.exitCode, 0) << report.text;

    std::stringstream page;
    page << std::ifstream(html).rdbuf();
    const std::string text = page.str();
    EXPECT_EQ(text.find("<script"), std::string::npos);
    // Nothing to fetch: no sources, links or style sheets from elsewhere.
    for (const char* fetch : {"src=", "href=", "@import", "url("})
        EXPECT_EQ(text.find(fetch), std::string::npos) << fetch;
    // An empty page would satisfy the checks for absent strings above, so the plots and a heading
    // are also required. The search restarts one character past the last hit, which keeps it from
    // finding the same tag again.
    size_t plots = 0;
    for (size_t at = text.find("<svg"); at != std::string::npos; at = text.find("<svg", at + 1)) ++plots;
    EXPECT_EQ(plots, 4u);
    EXPECT_NE(text.find("Pass rate per level"), std::string::npos);

    // The checks on the page's text come first because the skip leaves the test: without a browser
    // they have still run.
    const std::string chromium = Chromium();
    if (chromium.empty()) GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    const std::filesystem::path shot = folder.path() / "shot.png";
    // As root Chromium only starts without its sandbox; users run it with theirs.
    const std::string sandbox = geteuid() == 0 ? " --no-sandbox" : "";
    // The screenshot covers just the window, so the window is tall enough to take in plots further
    // down the page. The profile goes into the temporary folder, apart from the one the user's own
    // browser has.
    const auto browser =
        RunCommandLine(chromium +
                       " --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking"
                       " --disable-component-update --disable-sync --hide-scrollbars --window-size=1100,2600" +
                       sandbox + " --user-data-dir='" + (folder.path() / "chromium").string() + "' --screenshot='" +
                       shot.string() + "' 'file://" + html.string() + "' 2>&1");
    ASSERT_EQ(browser.exitCode, 0) << browser.text;

    int width = 0, height = 0, channels = 0;
    // The last argument makes stb_image convert to three channels whatever the PNG holds, as
    // CountColour needs; channels receives the file's own count. A file that cannot be read gives
    // null.
    uint8_t* rgb = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(rgb, nullptr);
    // Both skills' lines are drawn, in the plots' own colours.
    EXPECT_GT(CountColour(rgb, width * height, app::SeriesColour(0)), 1000);
    EXPECT_GT(CountColour(rgb, width * height, app::SeriesColour(1)), 1000);
    stbi_image_free(rgb);
}

// A recorded sweep with a band the weakest player misses: the page shows a clip of a
// failed attempt at each level below it, made beside the page, and in Chromium the clip
// plays (two shots of it a second apart differ).
TEST(ReportCommandTest, ALevelBelowTheBandGetsAClipThatPlaysInABrowser) {
    testsupport::TempFolder folder;
    const std::filesystem::path sweep = folder.path() / "sweep";
    // Declining the revive turns a failed gate into a lost level, which is what pulls the pass
    // rate of skill 0 under the band's lower end of 0.9. The recording supplies the attempts that
    // the clips are made from.
    const auto swept = RunCommandLine(GameBinary() +
                                      " sweep --seeds 1-4 --levels 3 --autoplay-skill 0,1 --jobs 4 "
                                      "--autoplay-revive decline --record --band 0.9-1@0 --out '" +
                                      sweep.string() + "' 2>&1");
    ASSERT_EQ(swept.exitCode, 1) << swept.text;  // a level is below the band
    // The page lies inside the sweep folder, so its relative path report-clips/ leads to the
    // folder that is listed below.
    const std::filesystem::path html = sweep / "report.html";
    const auto report =
        RunCommandLine(GameBinary() + " report '" + sweep.string() + "' --html '" + html.string() + "' 2>&1");
    ASSERT_EQ(report.exitCode, 0) << report.text;
    std::stringstream page;
    page << std::ifstream(html).rdbuf();
    const std::string text = page.str();
    // The prefix stops before the level number, as which of the three levels fails is left open.
    // The poster is then searched for from this position on.
    const auto video = text.find("<video src=\"report-clips/skill-0-level-");
    ASSERT_NE(video, std::string::npos) << text;
    EXPECT_NE(text.find("poster=\"report-clips/", video), std::string::npos);
    // The level is marked below the band in the pass-rate table.
    EXPECT_NE(text.find("<td class=\"out\">below"), std::string::npos);
    size_t clips = 0;
    // Iterating throws if the folder does not exist. A clip x.webm must come with a still x.png;
    // the path is copied first because replace_extension changes it in place.
    for (const auto& file : std::filesystem::directory_iterator(sweep / "report-clips")) {
        if (file.path().extension() == ".webm") {
            ++clips;
            EXPECT_GT(file.file_size(), 10000u);
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(file.path()).replace_extension(".png")));
        }
    }
    EXPECT_GE(clips, 1u);
    // Nothing to fetch: every source is a file beside the page.
    for (const char* attribute : {"src=\"", "poster=\"", "href=\""}) {
        // The comparison starts right behind the attribute's opening quote, and 13 is the length
        // of "report-clips/". Unlike the page without clips, this one may have sources, provided
        // that they are relative ones in that folder.
        for (size_t at = text.find(attribute); at != std::string::npos; at = text.find(attribute, at + 1)) {
            EXPECT_EQ(text.compare(at + std::strlen(attribute), 13, "report-clips/"), 0) << text.substr(at, 80);
        }
    }
    for (const char* fetch : {"@import", "url("}) EXPECT_EQ(text.find(fetch), std::string::npos) << fetch;

    const std::string chromium = Chromium();
    if (chromium.empty()) GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    const std::filesystem::path first = folder.path() / "first.png";
    const std::filesystem::path second = folder.path() / "second.png";
    // The helper gets the browser, the page's address, a profile folder and the two files to write
    // the shots to. Its output is kept, since the first line carries the player's state at both
    // shots.
    const auto shots =
        RunCommandLine(std::string(LANESWEEP_SOURCE_DIR) + "/tests/support/chromium-video-shots '" + chromium +
                       "' 'file://" + html.string() + "' '" + (folder.path() / "chromium").string() + "' '" +
                       first.string() + "' '" + second.string() + "' 2>&1");
    ASSERT_EQ(shots.exitCode, 0) << shots.text;
    int width[2] = {}, height[2] = {}, channels = 0;
    uint8_t* pixels[2] = {stbi_load(first.c_str(), &width[0], &height[0], &channels, 3),
                          stbi_load(second.c_str(), &width[1], &height[1], &channels, 3)};
    ASSERT_TRUE(pixels[0] && pixels[1]);
    // One index walks both images below, so they must have the same size, or the reads would
    // compare different places or run past the smaller one.
    ASSERT_EQ(width[0], width[1]);
    ASSERT_EQ(height[0], height[1]);
    int changed = 0;
    for (int i = 0; i < width[0] * height[0]; ++i) {
        const uint8_t* a = pixels[0] + 3 * i;
        const uint8_t* b = pixels[1] + 3 * i;
        // Small differences are ignored: 10 on each channel adds up to 30 and does not count, 11
        // on each gives 33 and does.
        if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30) ++changed;
    }
    // The clip plays: its time moved on and its pictures changed.
    EXPECT_GT(changed, 500) << shots.text;
    // With exceptions turned off, a first line that is not JSON gives a discarded value instead of
    // a throw. It is no array, so the next assertion fails and prints the whole output.
    const nlohmann::json states = nlohmann::json::parse(shots.text.substr(0, shots.text.find('\n')), nullptr, false);
    ASSERT_TRUE(states.is_array() && states.size() == 2) << shots.text;
    EXPECT_FALSE(states[1]["paused"].get<bool>());
    // Half a second of progress between shots a second apart is enough, which leaves room for a
    // slow start of playback.
    EXPECT_GT(states[1]["time"].get<double>(), states[0]["time"].get<double>() + 0.5) << shots.text;
    stbi_image_free(pixels[0]);
    stbi_image_free(pixels[1]);
}

// The folder exists but is empty. The message has to name the file that was looked for, and 2>&1
// makes it part of the text searched here.
TEST(ReportCommandTest, AFolderWithoutRunsIsAClearError) {
    testsupport::TempFolder folder;
    const auto report = RunCommandLine(GameBinary() + " report '" + folder.path().string() + "' --html '" +
                                       (folder.path() / "r.html").string() + "' 2>&1");
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_NE(report.text.find("runs.jsonl"), std::string::npos) << report.text;
}

}  // namespace
