// The main menu's cross-promotion slot in the real executable with the example host
// configuration, driven by the shipped script as a tester would: the slot stays empty
// while the player is ordinary, then shows a picture, a playing video at the next
// menu, and a tap on it is reported and opens the app's page; the install the host
// confirms while the game is away is reported when the game resumes.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/StoreFile.h"
#include "platform/engine/ImageConversion.h"
#include "platform/engine/KeyValueStore.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

using nlohmann::json;

// The advert's icon in a 540 x 960 frame (rows bottom first, as textures hold them).
constexpr int kIconX0 = 190, kIconX1 = 350, kIconY0 = 575, kIconY1 = 665;

int IconPixelsThatDiffer(const engine::Texture2D& a, const engine::Texture2D& b) {
    int differ = 0;
    for (int y = kIconY0; y < kIconY1; ++y) {
        for (int x = kIconX0; x < kIconX1; ++x) {
            const engine::Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            differ += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
        }
    }
    return differ;
}

// The (operation code, statistic object) pairs of the cross-promotion events, in order.
std::vector<std::pair<std::string, std::string>> CrossEvents(const std::string& journal) {
    std::vector<std::pair<std::string, std::string>> events;
    std::istringstream lines(journal);
    for (std::string line; std::getline(lines, line);) {
        const json event = json::parse(line, nullptr, false);
        if (!event.is_object() || event.value("method", "") != "upload103Statistics") continue;
        const std::string code = event["args"][1];
        if (code.starts_with("cross_")) events.emplace_back(code, event["args"][2]);
    }
    return events;
}

TEST(CrossPromotionScriptTest, TheMenuShowsAPictureThenAPlayingVideoAndReportsTheClickAndTheInstallAtTheResume) {
    const testsupport::TempFolder folder;
    const auto data = folder.path() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "settings.json") << R"({"LANESWEEP_PRO_KEY": "p", "LANESWEEP_ACCESS_KEY": "a",
        "LANESWEEP_BONANZA_KEY": "k", "LANESWEEP_BONANZA_SECRET": "s"})";
    // A player past level 5 (where the menu shows the slot to a money user) who has
    // seen the help panel, as five levels of play leave the save.
    {
        engine::KeyValueStore store(app::StoreFileIn(data));
        store.SetInt("level", 6);
        store.SetInt("newbie_show", 0);
    }

    // A relative data folder, as a tester types it: cached files still load.
    const std::string source = LANESWEEP_SOURCE_DIR;
    const auto run =
        testsupport::RunShell("cd " + folder.path().string() + " && $LANESWEEP --headless --report json" +
                              " --script " + source + "/data/scripts/cross-promotion.json" + " --host-config " +
                              source + "/data/host-config.example.json --data-dir data");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(json::parse(run.out)["script_steps"], 21);

    using Event = std::pair<std::string, std::string>;
    EXPECT_EQ(CrossEvents(testsupport::ReadText(data / "host" / "statistics.jsonl")),
              (std::vector<Event>{{"cross_show", "cp_tiles"},
                                  {"cross_show", "cp_rally"},
                                  {"cross_click", "cp_rally"},
                                  {"cross_download", "cp_rally"}}));
    const std::string actions = testsupport::ReadText(data / "host" / "actions.jsonl");
    EXPECT_NE(actions.find("https://play.google.com/store/apps/details?id=com.lanesweep.rally"), std::string::npos);

    const auto picture = engine::ImageConversion::LoadFile(folder.path() / "cross-picture.png");
    const auto video1 = engine::ImageConversion::LoadFile(folder.path() / "cross-video-1.png");
    const auto video2 = engine::ImageConversion::LoadFile(folder.path() / "cross-video-2.png");
    constexpr int kIconPixels = (kIconX1 - kIconX0) * (kIconY1 - kIconY0);
    EXPECT_GT(IconPixelsThatDiffer(*picture, *video1), kIconPixels / 2) << "another advert in the slot";
    EXPECT_GT(IconPixelsThatDiffer(*video1, *video2), kIconPixels / 10) << "the video plays on";
}

}  // namespace
