// The main menu's cross-promotion widget with the real client and the simulated host:
// a picture advert shown with its texts and reported, a click reported and its link
// opened, a video advert playing into the icon, and nothing decoded while hidden.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "host/CrossPromotionSdk.h"
#include "host/CrossPromotionWidget.h"
#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/video/VideoPlayer.h"
#include "scenes/CrossPromotionPanel.h"
#include "support/HostFixture.h"

namespace {

// One entry of the host's advert list. The client filters on backup2: CrossPromotionSdkTest shows
// an entry with "39" being dropped, so "38" is needed here for the advert to be kept.
nlohmann::json Adv(const std::string& id, const std::string& url) {
    return {{"id", id},
            {"packageName", "com.maker." + id},
            {"materialUrl", url},
            {"state", 1},
            {"promoteLink", "https://example.org/" + id},
            {"adSlogan", "Play " + id},
            {"gameName", "Game " + id},
            {"backup1", "cp_" + id},
            {"backup2", "38"}};
}

class CrossPromotionWidgetTest : public hosttest::HostFixture {
protected:
    // Starts the host with the adverts, then builds the widget in a 500 by 300 slot under a 1080
    // by 1920 canvas. Call it before Downloaded, which reads the sdk pointer set here.
    CrossPromotionWidget& Build(nlohmann::json advs) {
        hostapp::HostConfig config;
        config.crosspromo.advs = std::move(advs);
        StartHost(config);
        engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
        engine::GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>().SetSizeDelta({1080, 1920});
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& slot = engine.CreateObject("Recommend", &canvas.transform());
        slot.AddComponent<engine::RectTransform>().SetSizeDelta({500, 300});
        CrossPromotionWidget& widget = scenes::BuildCrossPromotionWidget(slot);
        sdk = CrossPromotionSdk::Instance();
        return widget;
    }
    // The opener captures this fixture, so it has to be removed before opened is destroyed; a link
    // opened later would otherwise write into a dead vector.
    ~CrossPromotionWidgetTest() override { engine::Application::SetUrlOpener(nullptr); }

    // Downloads take real time while game time moves by frames, so the ten-second cap uses the
    // wall clock and each round sleeps a millisecond. The condition is tested before stepping, so
    // one that already holds costs no frame. False means the cap was reached.
    bool StepUntil(const std::function<bool()>& done) {
        const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > cap) return false;
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The count must match exactly. Downloaded(0) would hold at once on an empty list, so it
    // cannot be used to wait for the list.
    bool Downloaded(size_t count) {
        size_t finished = 0;
        for (const auto& info : sdk->infos()) finished += info->isDownLoadFinish ? 1 : 0;
        return finished == count;
    }
    // Looks for the code anywhere in the line's JSON text; a line counts once however often the
    // code occurs in it.
    int Statistics(const std::string& code) {
        int count = 0;
        for (const auto& line : StatisticLines("upload103Statistics"))
            count += line.dump().find(code) != std::string::npos;
        return count;
    }

    CrossPromotionSdk* sdk = nullptr;
    std::vector<std::string> opened;
};

TEST_F(CrossPromotionWidgetTest, ShowsAPictureAdvertAndAClickOpensItsLink) {
    CrossPromotionWidget& widget = Build({Adv("tiles", "tiles.png")});
    ASSERT_TRUE(StepUntil([&] { return Downloaded(1); }));
    widget.UpdateUI(2);
    // The advert is handed over through a callback, so the test waits for mAdInfo instead of
    // reading it right after UpdateUI.
    ASSERT_TRUE(StepUntil([&] { return widget.mAdInfo != nullptr; }));
    StepFrames(1);
    EXPECT_TRUE(widget.mainPartObj->activeInHierarchy());
    EXPECT_TRUE(widget.m_Icon->gameObject().activeInHierarchy());
    EXPECT_NE(widget.m_Icon->texture, nullptr);
    EXPECT_EQ(widget.m_InfoText->text, "Game tiles");
    EXPECT_EQ(widget.m_SloganText->text, "Play tiles");
    EXPECT_EQ(Statistics("cross_show"), 1);

    // Invokes the button's event directly, without pointer input. One click must have three
    // effects: a statistic, the opened link and the package name passed to the host.
    widget.m_Icon->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(Statistics("cross_click"), 1);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/tiles"}));
    EXPECT_EQ(host->crossPromotion().clickedPackages(), (std::vector<std::string>{"com.maker.tiles"}));
}

TEST_F(CrossPromotionWidgetTest, AVideoAdvertPlaysIntoTheIconAndAHiddenWidgetDecodesNothing) {
    CrossPromotionWidget& widget = Build({Adv("rally", "rally.mp4")});
    ASSERT_TRUE(StepUntil([&] { return Downloaded(1); }));
    widget.UpdateUI(2);
    // Waits for the icon's texture, which the check below compares with the player's own.
    ASSERT_TRUE(StepUntil([&] { return widget.m_Icon->texture != nullptr; }));
    video::VideoPlayer& player = *widget.m_VideoPlayer;
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(widget.m_Icon->texture, player.texture());
    StepSeconds(1);
    const int shown = player.framesShown();
    // One second gives about 15 frames, and the bound of 10 leaves room for a slow start. Two
    // hidden seconds would add about 30 if decoding went on, so the unchanged count below is a
    // clear sign that it stopped.
    EXPECT_GT(shown, 10);  // 15 frames a second
    widget.gameObject().SetActive(false);
    StepSeconds(2);
    EXPECT_EQ(player.framesShown(), shown);
}

TEST_F(CrossPromotionWidgetTest, NothingToShowHidesTheWidget) {
    CrossPromotionWidget& widget = Build({Adv("gif", "x.gif")});
    // The client does not keep a .gif, so no download will ever finish to wait for; a fixed 30
    // frames pass instead.
    StepFrames(30);
    widget.UpdateUI(2);
    EXPECT_FALSE(widget.isShowUI);
    EXPECT_FALSE(widget.mainPartObj->activeSelf());
    EXPECT_EQ(Statistics("cross_show"), 0);
}

}  // namespace
