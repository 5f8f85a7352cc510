// The cross-promotion client against the simulated host: the list it keeps, the
// pictures and videos it downloads from the host's loopback material server, the
// rotation, installed apps, and installs reported after a click.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "host/CrossPromotionSdk.h"
#include "platform/crypto/Md5.h"
#include "platform/engine/Texture2D.h"
#include "platform/video/VideoFile.h"
#include "support/HostFixture.h"
#include "support/NetFixture.h"
#include "tasks/FileDownloadTask.h"

namespace {

nlohmann::json Adv(const std::string& id, const std::string& url, const std::string& position = "38", int state = 1) {
    return {{"id", id},
            {"packageName", "com.maker." + id},
            {"materialUrl", url},
            {"materialType", 1},
            {"materialStyle", 1},
            {"promoteLink", "https://example.org/" + id},
            {"state", state},
            {"adSlogan", "Play " + id},
            {"gameName", "Game " + id},
            {"backup1", "cp_" + id},
            {"backup2", position}};
}

class CrossPromotionSdkTest : public hosttest::HostFixture {
protected:
    CrossPromotionSdkTest() {
        // An outside material that fails until the test lets it through.
        remote.server.Get("/late.png", [this](const httplib::Request&, httplib::Response& response) {
            // Runs on one of the server's threads while the test runs on its own, hence the atomic
            // flag. The host is looked up per request because it does not exist yet when this
            // handler is registered.
            if (!remoteWorks) {
                response.status = 500;
                return;
            }
            // Sends the bytes of the host's own a.png, so the late picture is a real one; that
            // file has to be in the host's folder when the retry comes.
            std::ifstream in(host->folder() / "crosspromo" / "a.png", std::ios::binary);
            response.set_content(std::string(std::istreambuf_iterator<char>(in), {}), "image/png");
        });
    }

    // Starts a host with these adverts and fetches the client, which then asks for the list as
    // frames are stepped. An app that is clicked counts as installed one second later.
    CrossPromotionSdk& Start(nlohmann::json advs, std::vector<std::string> installed = {}) {
        hostapp::HostConfig config;
        config.crosspromo.advs = std::move(advs);
        config.crosspromo.installed = std::move(installed);
        config.crosspromo.installAfterSeconds = 1;
        StartHost(config);
        CrossPromotionSdk* sdk = CrossPromotionSdk::Instance();
        EXPECT_NE(sdk, nullptr);
        return *sdk;
    }

    // Real sockets: frames step until the downloads are in, or about ten seconds pass.
    bool StepUntil(const std::function<bool()>& done) {
        // The limit is real time, since downloads do not follow the game clock. The condition is
        // tested before each step, so one that already holds costs no frame, and the short sleep
        // gives the download threads room to work.
        const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > cap) return false;
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // True only if exactly count materials are in: a failed one is not counted, and one too many
    // is also false. Adverts that will not be shown, such as installed or switched-off ones, count
    // as well because their materials are downloaded too.
    static bool AllFinished(const CrossPromotionSdk& sdk, size_t count) {
        size_t finished = 0;
        for (const auto& info : sdk.infos()) finished += info->isDownLoadFinish ? 1 : 0;
        return sdk.infosLoaded() && finished == count;
    }

    // Each request moves the client's rotation on by one, so a later call goes on where this one
    // stopped. The callback may come some frames after the request, so "-" marks an answer still
    // awaited, and it stays in the result if none arrives within the limit.
    std::vector<std::string> NextIds(CrossPromotionSdk& sdk, int count) {
        std::vector<std::string> ids;
        for (int i = 0; i < count; ++i) {
            std::string id = "-";
            sdk.GetNextAd([&id](std::shared_ptr<CrossPromotionAdInfo> info) { id = info->id; });
            StepUntil([&id] { return id != "-"; });
            ids.push_back(id);
        }
        return ids;
    }

    nettest::LoopbackServer remote;
    std::atomic<bool> remoteWorks{false};
};

TEST_F(CrossPromotionSdkTest, KeepsThisPositionsPicturesAndVideosAndCachesThemByTheirUrlsDigest) {
    CrossPromotionSdk& sdk = Start({Adv("a", "a.png"), Adv("b", "b.mp4"), Adv("c", "c.jpg"), Adv("gif", "x.gif"),
                                    Adv("other", "o.png", "39"), nlohmann::json{{"materialUrl", "bare.png"}}});
    ASSERT_TRUE(StepUntil([&] { return AllFinished(sdk, 3); }));
    std::vector<std::string> kept;
    for (const auto& info : sdk.infos()) kept.push_back(info->id);
    EXPECT_EQ(kept, (std::vector<std::string>{"a", "b", "c"}));  // the bare entry has no position

    const std::string video = sdk.infos()[1]->materialUrl;
    // The same address every run (not the server's port of the moment), so the cache
    // finds a material downloaded by an earlier run.
    EXPECT_EQ(video, "http://lanesweep-materials.localhost/b.mp4");
    const std::string path = sdk.GetSavePath(video);
    EXPECT_EQ(path, tasks::FileDownloadTask::GetCacheFilePath(video) + ".mp4");
    EXPECT_NE(path.find(crypto::Md5::HexHash(video)), std::string::npos);
    EXPECT_NO_THROW(video::VideoFile{path});
    EXPECT_EQ(host->crossPromotion().listRequests(), 1);
}

TEST_F(CrossPromotionSdkTest, AdvertsRotateSkippingInstalledSwitchedOffAndUnfinishedOnes) {
    CrossPromotionSdk& sdk = Start({Adv("a", "a.png"), Adv("b", "b.mp4"), Adv("c", "c.jpg"),
                                    Adv("off", "off.png", "38", 0), Adv("late", remote.Url("/late.png"))},
                                   {"com.maker.c"});
    ASSERT_TRUE(StepUntil([&] { return AllFinished(sdk, 4); }));
    EXPECT_EQ(NextIds(sdk, 3), (std::vector<std::string>{"a", "b", "a"}));

    // The picture came with its texture; the video with its cached file.
    sdk.GetNextAd([](std::shared_ptr<CrossPromotionAdInfo> info) {
        EXPECT_EQ(info->id, "b");
        EXPECT_TRUE(std::filesystem::exists(info->videoSavePath));
    });
    EXPECT_NE(sdk.infos()[0]->image, nullptr);

    // A second list answer starts the rotation again, and retries the failed download.
    // The first attempt must have ended and left the scheduler at its frame's end: a
    // list answer before that joins it and shares its failure.
    ASSERT_TRUE(StepUntil([&] { return !tasks::FileDownloadTask::IsUrlDowndloading(remote.Url("/late.png")); }));
    StepFrames(1);
    remoteWorks = true;
    sdk.OnCrossPromotionLoaded(host->crossPromotion().ListJson());
    ASSERT_TRUE(StepUntil([&] { return AllFinished(sdk, 5); }));
    EXPECT_EQ(NextIds(sdk, 4), (std::vector<std::string>{"a", "b", "late", "a"}));
}

TEST_F(CrossPromotionSdkTest, ACutVideoIsSkippedAndFetchedAgainAtTheNextListLoad) {
    CrossPromotionSdk& sdk = Start({Adv("a", "a.png"), Adv("b", "b.mp4")});
    ASSERT_TRUE(StepUntil([&] { return AllFinished(sdk, 2); }));
    const std::string path = sdk.GetSavePath(sdk.infos()[1]->materialUrl);
    // A third of the file stays under the same name, so checking that it exists would still pass;
    // only opening it shows the damage.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 3);

    // b's turn comes between the two requests, its file cannot be opened, and the client goes on
    // to a within the same request. That also clears b's finished mark and deletes the file, as
    // the next two checks show.
    EXPECT_EQ(NextIds(sdk, 2), (std::vector<std::string>{"a", "a"}));
    EXPECT_FALSE(sdk.infos()[1]->isDownLoadFinish);
    EXPECT_FALSE(std::filesystem::exists(path));

    sdk.OnCrossPromotionLoaded(host->crossPromotion().ListJson());
    ASSERT_TRUE(StepUntil([&] { return AllFinished(sdk, 2); }));
    // The reload has fetched b whole and restarted the rotation, so a comes first and b follows.
    EXPECT_EQ(NextIds(sdk, 2), (std::vector<std::string>{"a", "b"}));
}

TEST_F(CrossPromotionSdkTest, AClickedAppReportedInstalledSendsItsDownloadStatistic) {
    CrossPromotionSdk& sdk = Start({Adv("a", "a.png")});
    ASSERT_TRUE(StepUntil([&] { return AllFinished(sdk, 1); }));
    sdk.ClientClickAd("com.maker.a");
    EXPECT_EQ(host->crossPromotion().clickedPackages(), (std::vector<std::string>{"com.maker.a"}));
    // Past the one second after which the host counts the app as installed; the client has not
    // asked yet.
    StepSeconds(1.5);
    // Other 103 statistics may already have been sent, so only the last line is checked for the
    // install report.
    EXPECT_TRUE(StatisticLines("upload103Statistics").empty() ||
                StatisticLines("upload103Statistics").back().dump().find("cross_download") == std::string::npos);
    // Back in the game, the client asks the host; the install is confirmed.
    sdk.OnApplicationPause(false);
    StepFrames(2);
    const auto lines = StatisticLines("upload103Statistics");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().dump().find("cross_download"), std::string::npos);
    // The statistic carries the advert's backup1 text, which is "cp_" and the id.
    EXPECT_NE(lines.back().dump().find("cp_a"), std::string::npos);
    // Once installed, its advert is skipped.
    EXPECT_FALSE(sdk.GetNextAd([](std::shared_ptr<CrossPromotionAdInfo>) { ADD_FAILURE() << "an installed app"; }));
}

TEST_F(CrossPromotionSdkTest, AListThatIsNotJsonOrHasNoAdvertsGivesAnEmptyList) {
    CrossPromotionSdk& sdk = Start({});
    // 100000 brackets opened and none closed: a parser that called itself for each level could run
    // out of stack, so this has to end as an ordinary unreadable answer.
    const std::string deep = R"({"advs": )" + std::string(100000, '[');
    // The other answers go wrong at different depths: no JSON at all, no advs key, advs that is
    // not a list, and a list whose entries are not objects.
    for (const std::string& answer : {std::string("not json"), std::string("{}"), std::string(R"({"advs": 3})"),
                                      std::string(R"({"advs": [1, "x", null]})"), deep}) {
        sdk.OnCrossPromotionLoaded(answer);
        // A bad answer still counts as loaded, so code waiting for the list is not left waiting.
        EXPECT_TRUE(sdk.infosLoaded());
        EXPECT_TRUE(sdk.infos().empty()) << answer.substr(0, 40);
        // With nothing to show, the request returns false without touching its callback, so a null
        // one is allowed here.
        EXPECT_FALSE(sdk.GetNextAd(nullptr));
    }
}

}  // namespace
