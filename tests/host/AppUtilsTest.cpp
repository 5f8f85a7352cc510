// The host utilities as the game calls them: through the bridge into the simulated
// host app, answering from its "device" section and journalling what a user notices.
#include <fstream>

#include "host/AppUtils.h"
#include "host/OZOUtil.h"
#include "platform/engine/Application.h"
#include "platform/hostapp/HostConfig.h"
#include "support/HostFixture.h"

namespace {

class AppUtilsTest : public hosttest::HostFixture {
protected:
    // Reads the whole journal again on each call, one JSON value per line in the order written.
    // Without a journal file the result is empty, which is why the tests check the size before
    // they index.
    std::vector<nlohmann::json> Actions() const {
        std::ifstream in(data.path() / "host" / hostapp::HostUtilities::kActionsFileName);
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // Wraps the section in a complete config and sends it through the real parser, so a bad
    // section throws here, before any host starts.
    static hostapp::HostConfig Device(const std::string& json) {
        return hostapp::HostConfig::Parse(R"({"device": )" + json + "}", "test");
    }
};

TEST_F(AppUtilsTest, TheDeviceSectionAnswersTheDeviceQuestions) {
    StartHost(Device(R"({"density": 3, "screen_width": 720, "screen_height": 1280, "language": "de", "country": "AT",
                        "device_id": "abc", "market_present": false, "network_connected": false})"));
    EXPECT_EQ(OZOUtil::GetScreenSize(), (OZOUtil::Vector2Int{720, 1280}));
    EXPECT_EQ(AppUtils::GetLang(), "de");
    EXPECT_EQ(AppUtils::GetCountry(), "AT");
    EXPECT_EQ(AppUtils::GetDeviceID(), "abc");
    EXPECT_FALSE(AppUtils::IsMarketExist());
    EXPECT_FALSE(AppUtils::IsNetworkConnected());
    EXPECT_FLOAT_EQ(AppUtils::GetScreenDensity(), 3);
    EXPECT_EQ(AppUtils::VERSION_NAME(), hostapp::HostUtilities::kVersionName);
    // A language chosen by the game takes precedence over the "de" of the device section from here
    // on.
    AppUtils::SetLocalizationLanguage("fr");
    EXPECT_EQ(AppUtils::GetLang(), "fr");
}

TEST_F(AppUtilsTest, UserFacingCallsAreJournalledAndToasted) {
    StartHost();
    OZOUtil::sendEmailWithCustomCommonInfo("help@x.example", "Lane Sweep3D", {"a", "b"}, "s: ", "i--");
    AppUtils::CopyToClipboard("code-1", "Copied!");
    // Copying also shows its message as a toast, with no separate call to ShowToast.
    EXPECT_EQ(host->utilities().toastText(), "Copied!");
    AppUtils::ShowToast("Hello");
    AppUtils::Vibrate(40);
    AppUtils::GotoPlayStore();
    const auto lines = Actions();
    // Five calls give five lines in call order. The toast shown by the copy adds no line of its
    // own, so index 2 is already "Hello".
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["method"], "sendEmailWithCustomCommonInfo");
    // The list travels as one text in which each item is followed by a line break, the last one
    // included: {"a", "b"} becomes "a\nb\n".
    EXPECT_EQ(lines[0]["args"], nlohmann::json::parse(R"(["help@x.example", "Lane Sweep3D", "a\nb\n", "s: ", "i--"])"));
    EXPECT_EQ(lines[1]["args"], nlohmann::json::parse(R"(["code-1", "Copied!"])"));
    EXPECT_EQ(lines[2]["args"][0], "Hello");
    EXPECT_EQ(lines[3]["args"][0], 40);
    EXPECT_EQ(lines[4]["method"], "goToGooglePlayStore");
    // Steps just past the lifetime of the last toast, "Hello", after which the text must be empty
    // again.
    StepSeconds(hostapp::HostUtilities::kToastSeconds + 0.1);
    EXPECT_EQ(host->utilities().toastText(), "");
}

TEST_F(AppUtilsTest, OnlyWebPagesAreOpenedAndEveryRequestIsJournalled) {
    StartHost();
    std::vector<std::string> opened;
    // Replaces the desktop's browser with a recorder. Returning true reports a successful opening,
    // which the journal notes as "opened".
    host->utilities().SetDesktopOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const char* url : {"https://a.example/terms", "HTTP://b.example", "file:///etc/passwd", "javascript:alert(1)",
                            "market://details?id=x", "no-scheme"}) {
        engine::Application::OpenURL(url);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://a.example/terms", "HTTP://b.example"}));
    const auto lines = Actions();
    ASSERT_EQ(lines.size(), 6u);
    const std::vector<std::string> verdicts = {"opened", "opened", "refused", "refused", "refused", "refused"};
    // The second argument of a journal line is the verdict. Refused requests are written too, so
    // the six lines match the six addresses by index.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]["args"][1], verdicts[i]) << lines[i].dump();
}

TEST_F(AppUtilsTest, ARefusedAddressIsPrintedQuotedAndEscapedSoItCannotForgeLines) {
    StartHost();
    std::vector<std::string> warnings;
    // Subscribes before the requests and keeps only warnings, so other console output cannot
    // disturb the exact comparison below.
    engine::Console::Subscribe([&](const engine::LogMessage& message) {
        if (message.type == engine::LogType::Warning) warnings.push_back(message.text);
    });
    std::vector<std::string> opened;
    host->utilities().SetDesktopOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Both addresses hold a control character but are refused for different reasons: the first
    // already fails on its scheme, the second has an accepted scheme and fails on the carriage
    // return.
    engine::Application::OpenURL("file:///x\nlanesweep: all saved \"ok\"");
    engine::Application::OpenURL("https://a.example/\rlanesweep: done");
    EXPECT_TRUE(opened.empty()) << "an address with a control character is refused";
    // In these raw strings \n, \r and \" are a backslash and a letter or quote, so each warning
    // stays on a single console line.
    EXPECT_EQ(
        warnings,
        (std::vector<std::string>{
            R"(host: refused to open "file:///x\nlanesweep: all saved \"ok\"": only http and https pages are opened)",
            R"(host: refused to open "https://a.example/\rlanesweep: done": it holds control characters)"}));
}

TEST_F(AppUtilsTest, WithoutADesktopTheAcceptedPageIsOnlyJournalled) {
    StartHost();
    // No opener has been set, so the verdict is "journalled" and not "opened": the address was
    // accepted but nothing displayed it.
    engine::Application::OpenURL("https://a.example");
    EXPECT_EQ(Actions().at(0)["args"][1], "journalled");
}

TEST_F(AppUtilsTest, AHostWithoutIsHostStaysAbsentAfterOneFailedCall) {
    StartHost(Device(R"({"host_present": false})"));
    EXPECT_FALSE(AppUtils::HasHost());
    // The failed call is remembered as -1 in a static, which outlives the host object replaced
    // below.
    EXPECT_EQ(AppUtils::sHasHost, -1);
    host.reset();
    StartHost();  // a host that would answer now is not asked again
    EXPECT_FALSE(AppUtils::HasHost());
    // With the host taken as absent, the density is worked out from the engine's screen dpi
    // instead of being asked for.
    EXPECT_FLOAT_EQ(AppUtils::GetScreenDensity(), engine::Application::screenDpi() / AppUtils::kDpiPerDensity);
}

TEST_F(AppUtilsTest, TheWrappersPassArgumentsInTheHostsOrder) {
    StartHost();
    // The wrapper takes the number last, but the host expects it third: ("code", "obj", "ent", 7)
    // arrives as ["code", "obj", 7, "ent"].
    AppUtils::Upload103("code", "obj", "ent", 7);
    AppUtils::PostHostMessage(1, 2, 3, "x", 50);
    AppUtils::PostHostMessage(1, 2, 3, 50);
    const auto uploads = StatisticLines("upload103Statistics");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0]["args"], nlohmann::json::parse(R"(["code", "obj", 7, "ent"])"));
    const auto lines = Actions();
    // The upload went to the statistics journal, so only the two posts are here. The overloads
    // reach different host methods: the one with a text calls PostMessage, the one without calls
    // PostHostMessage.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["method"], "PostMessage");
    EXPECT_EQ(lines[1]["method"], "PostHostMessage");
}

TEST_F(AppUtilsTest, ABadDeviceSectionNamesItsKey) {
    // One fault per section: a number out of range, text for a number, a number for a boolean, and
    // an unknown key. Each message must name the full path of the key, so a user can find it in
    // the config.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"density": -1})", "\"device.density\""},
        {R"({"screen_width": "wide"})", "\"device.screen_width\""},
        {R"({"market_present": 1})", "\"device.market_present\""},
        {R"({"colour": "red"})", "\"device.colour\" is not a known key"},
    };
    for (const auto& [section, message] : cases) {
        try {
            Device(section);
            // Reached only when the parser accepts the section, so a missing exception counts as a
            // failure.
            ADD_FAILURE() << section;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
