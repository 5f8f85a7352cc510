// The host's cash-out SDK as the game's bridge reaches it: a real account file that
// survives runs and kills, payouts from the reward table, the configured latency and
// failures, goods and their redemption.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/hostapp/CashOutAccount.h"
#include "platform/hostapp/HostApp.h"
#include "platform/java/JavaClass.h"
#include "support/EngineFixture.h"

using hostapp::CashOutAccount;
using hostapp::HostApp;
using java::JavaClass;

namespace {

constexpr const char* kClass = "com.ozo.companysdk.bonanzasdk.OZOBonanzaSDK";

// Every answer sent to the object "Sink", with its game time.
class Sink : public engine::Component {
public:
    struct Answer {
        std::string method, argument;
        double at;
    };
    void Awake() override {
        // The method name is captured by value, because the handlers run long after the loop
        // variable is gone.
        for (const char* method : {"OnUser", "OnEvent", "OnGoods", "OnRedeem", "OnWithdraw", "OnRecovery"}) {
            RegisterMessageHandler(method, [this, method](const std::string& argument) {
                answers.push_back({method, argument, engine::Time::time()});
            });
        }
    }
    // Picks the answers to one method and keeps their order of arrival, so a test can check both
    // the count and the content.
    std::vector<std::string> Arguments(const std::string& method) const {
        std::vector<std::string> found;
        for (const auto& answer : answers) {
            if (answer.method == method) found.push_back(answer.argument);
        }
        return found;
    }
    std::vector<Answer> answers;
};

class CashOutServiceTest : public testsupport::EngineTest {
protected:
    // Frames are 0.05 s long, so an answer can come up to about a frame after its delay has
    // passed; the time windows below leave room for that.
    CashOutServiceTest() { engine.SetTargetFrameRate(20); }

    // A host whose SDK is initialised with secrets and ready at once unless set.
    HostApp& Start(hostapp::HostConfig config = {}, const std::filesystem::path& dataFolder = {}) {
        // The old host has to go first: the assignment below would build the new one while the old
        // one still had the account open.
        host.reset();
        // Only an unset value is replaced, so a test can still ask for a late start.
        if (!config.bonanza.readyAfterSeconds) config.bonanza.readyAfterSeconds = 0;
        hostapp::HostAppDef def;
        def.config = std::move(config);
        def.dataFolder = dataFolder;
        // Account times come from this clock, which starts at 5000 ms and advances with the
        // engine's frames, so they do not depend on the real time.
        def.clockMs = [this] { return 5000 + std::llround(engine.frameTime() * 1000); };
        host = std::make_unique<HostApp>(engine, std::move(def));
        Sdk().CallStatic("init", "457", "449", 105, 3, "KEY", "SECRET", false, false, "KEY", "SECRET");
        return *host;
    }
    void Launch(int sequence) { Sdk().CallStatic("launchEvent", sequence, "Sink", "OnEvent"); }
    nlohmann::json Account() { return host->cashOut().account()->ToJson(); }

    // A fresh handle each time: a handle stays with the host it found.
    static JavaClass Sdk() { return JavaClass(kClass); }
    // The sink outlives each host a test starts, so answers pile up across runs until a test
    // clears them.
    Sink& sink = engine.CreateObject("Sink").AddComponent<Sink>();
    std::unique_ptr<HostApp> host;
};

TEST_F(CashOutServiceTest, EventsPayTheirRewardRowOnceAndTheAccountOutlivesTheRun) {
    hostapp::HostConfig config;
    config.bonanza.cash = 2.5;
    config.bonanza.localCurrency = 2;  // two shown units a dollar
    config.bonanza.currencyFlag = "R$";
    Start(config);
    Launch(7);    // $0.10 cash
    Launch(137);  // 100 coins
    StepSeconds(1);
    // An answer holds the event, 4 for cash or 5 for coins, and the amount in shown units. Event 7
    // pays $0.10, which at two units a dollar is 0.2. The configured balance is already in shown
    // units, so 2.5 becomes 2.7.
    EXPECT_EQ(sink.Arguments("OnEvent"), (std::vector<std::string>{"7,4,0.2", "137,5,100"}));
    EXPECT_EQ(Sdk().CallStaticString("GetCash"), "2.7");
    EXPECT_EQ(Sdk().CallStaticInt("GetCoin"), 100);

    // The next run starts from the file; the configured balances are for a new account only.
    config.bonanza.cash = 99;
    // Both starts leave the data folder at its default, so the second host meets the file of the
    // first. The changed cash of 99 must not show up in the balance.
    Start(config);
    EXPECT_FALSE(host->cashOut().account()->isNew());
    EXPECT_EQ(Sdk().CallStaticString("GetCash"), "2.7");
    EXPECT_EQ(Sdk().CallStaticString("GetCurrencyFlag"), "R$");
    const nlohmann::json account = Account();
    EXPECT_EQ(account["coin"], 100);
    ASSERT_EQ(account["history"].size(), 2u);
    // No frame had been stepped before the launch, so the entry bears the clock's starting value,
    // and its amount is in shown units like the answer.
    EXPECT_EQ(account["history"][0],
              nlohmann::json::parse(R"({"time": 5000, "event": 7, "type": "cash", "amount": 0.2, "ok": true})"));
    EXPECT_EQ(account["history"][1]["type"], "coin");
    EXPECT_EQ(account["history"][1]["amount"], 100);
}

TEST_F(CashOutServiceTest, LatencyAndFailuresComeFromTheConfiguration) {
    struct Case {
        const char* name;
        const char* json;
        std::string answer;  // to launchEvent(7)
        // The answer must come at or after the first bound and before the second, both in seconds
        // after the request. The 0.1 s between them covers the rounding to whole frames.
        double atLeast, before;
        int credits;  // ok history entries
    };
    const std::vector<Case> cases = {
        {"default delay", R"({})", "7,4,0.1", 0.2, 0.3, 1},
        {"per-method delay", R"({"answer_delay_seconds": {"launchEvent": 1.5}})", "7,4,0.1", 1.5, 1.6, 1},
        {"failing method", R"({"fail_methods": ["launchEvent"]})", "0", 0.2, 0.3, 0},
        {"every request fails", R"({"fail_rate": 1})", "0", 0.2, 0.3, 0},
        {"unknown event", R"({})", "0", 0.2, 0.3, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        testsupport::TempFolder folder;
        // The settings go through the parser, so the JSON key names are checked along with their
        // effect.
        hostapp::HostConfig config =
            hostapp::HostConfig::Parse(std::string(R"({"bonanza": )") + each.json + "}", "test");
        Start(config, folder.path());
        sink.answers.clear();
        const double start = engine::Time::time();
        // 999 has no row in the reward table. Such a request is still answered, with "0" and after
        // the usual delay.
        Launch(std::string(each.name) == "unknown event" ? 999 : 7);
        StepSeconds(2);
        ASSERT_EQ(sink.answers.size(), 1u);
        EXPECT_EQ(sink.answers[0].argument, each.answer);
        EXPECT_GE(sink.answers[0].at - start, each.atLeast - 1e-6);
        EXPECT_LT(sink.answers[0].at - start, each.before);
        int credits = 0;
        const nlohmann::json account = Account();
        // Only entries marked ok are counted, so a failed request may leave an entry without
        // passing for a credit.
        for (const auto& entry : account["history"]) credits += entry["ok"].get<bool>() ? 1 : 0;
        EXPECT_EQ(credits, each.credits);
        EXPECT_EQ(Sdk().CallStaticString("GetCash"), each.credits ? "0.1" : "0");
        // The host is a member and would outlive this round's folder, so it is closed before the
        // folder is deleted.
        host.reset();
    }
}

TEST_F(CashOutServiceTest, ARequestBeforeReadinessFailsOrWaitsAsConfigured) {
    for (bool refuse : {true, false}) {
        SCOPED_TRACE(refuse ? "refused" : "waits");
        testsupport::TempFolder folder;
        hostapp::HostConfig config;
        // The request below is made at once, two seconds before the SDK is ready, and the three
        // seconds stepped afterwards reach past that moment.
        config.bonanza.readyAfterSeconds = 2;
        config.bonanza.refuseWhileNotReady = refuse;
        Start(config, folder.path());
        sink.answers.clear();
        Sdk().CallStatic("UpdateUserInfo", "Sink", "OnUser");
        // Before readiness the balance reads "-1", which keeps it apart from an account that holds
        // 0.
        EXPECT_EQ(Sdk().CallStaticString("GetCash"), "-1");
        StepSeconds(3);
        // Either way there is exactly one answer: "0" for the refused request, "1" for the one
        // held back until the SDK was ready.
        EXPECT_EQ(sink.Arguments("OnUser"), std::vector<std::string>{refuse ? "0" : "1"});
        host.reset();
    }
}

TEST_F(CashOutServiceTest, GoodsAreRedeemedForCoinsOrWithdrawnAboveTheThreshold) {
    hostapp::HostConfig config = hostapp::HostConfig::Parse(R"({"bonanza": {"cash": 12, "coin": 600,
        "withdraw_threshold": 10, "goods": [
          {"id": 1, "type": 1, "name": "PayPal 5", "price": "5", "des": "cash, in 3 days", "stock": 9, "redeem_way": 2},
          {"id": 2, "type": 2, "name": "Card", "price": "1", "point_price": 500, "stock": 1, "redeem_way": 1}]}})",
                                                            "test");
    Start(config);
    // The goods are configured from the start but count as valid only after an update has been
    // answered.
    EXPECT_FALSE(Sdk().CallStaticBool("isGoodsInfoValid"));
    Sdk().CallStatic("updateGoodsInfo", "Sink", "OnGoods");
    StepSeconds(0.5);
    EXPECT_TRUE(Sdk().CallStaticBool("isGoodsInfoValid"));
    // Goods are separated by commas and fields by bars, so a comma inside a text is written as
    // [comma]. An unset text leaves its field empty, and an unset point price is written as 0.
    EXPECT_EQ(Sdk().CallStaticString("getGoodsInfo"),
              "1|1|PayPal 5||5|0|cash[comma] in 3 days|9|2,2|2|Card||1|500||1|1");

    struct Step {
        const char* name;
        int goodId, costType;
        const char* method;
        std::string answer;
    };
    // Cost type 2 pays with coins and 1 withdraws cash. The order matters: the card takes 500 of
    // the 600 coins and the only one in stock, so the second try fails. The first withdrawal
    // passes because the balance of 12 reaches the threshold of 10, although the good costs only
    // 5. It leaves 7, which is below the threshold, so the next one is refused.
    const std::vector<Step> steps = {
        {"card for coins", 2, 2, "OnRedeem", "1"},
        {"card out of stock", 2, 2, "OnRedeem", "0"},
        {"cash good for coins", 1, 2, "OnRedeem", "0"},
        {"withdraw 5 of 12", 1, 1, "OnWithdraw", "1"},
        {"withdraw below the threshold", 1, 1, "OnWithdraw", "0"},
        {"no such good", 7, 1, "OnWithdraw", "0"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        sink.answers.clear();
        Sdk().CallStatic("Redeem", "Sink", step.method, step.goodId, step.costType, "player@example.com", 0);
        StepSeconds(0.5);
        EXPECT_EQ(sink.Arguments(step.method), std::vector<std::string>{step.answer});
    }
    // Refused steps change nothing: 12 - 5 = 7 in cash and 600 - 500 = 100 coins.
    EXPECT_EQ(Sdk().CallStaticString("GetCash"), "7");
    EXPECT_EQ(Sdk().CallStaticInt("GetCoin"), 100);
    // The stock has gone from 9 to 8 and from 1 to 0 without another goods update.
    EXPECT_EQ(Sdk().CallStaticString("getGoodsInfo"),
              "1|1|PayPal 5||5|0|cash[comma] in 3 days|8|2,2|2|Card||1|500||0|1");
    nlohmann::json history = Account()["history"];
    // Six steps give six entries, so refusals are recorded too. The fourth, at index 3, is the
    // withdrawal that succeeded.
    ASSERT_EQ(history.size(), 6u);
    // The time depends on how many frames the steps before it took, so it is left out of the
    // comparison.
    history[3].erase("time");
    EXPECT_EQ(history[3], nlohmann::json::parse(R"({"event": 1, "type": "withdraw", "amount": -5.0, "ok": true})"));

    Sdk().CallStatic("updateGoodsRecovery", "Sink", "OnRecovery");
    StepSeconds(0.5);
    EXPECT_EQ(sink.Arguments("OnRecovery"), std::vector<std::string>{"1"});
    EXPECT_TRUE(Sdk().CallStaticBool("isGoodsRecoveryValid"));
}

// Opening still yields a usable new account, but the unusable file must be reported and kept under
// another name. An existing file of zero bytes is treated as damage as well, not as a first run.
TEST(CashOutAccountTest, AnEmptyOrForeignFileIsDamageNeverANewAccount) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"not SQLite", std::string(3000, '\x5a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder;
        const auto file = folder.path() / CashOutAccount::kFileName;
        std::ofstream(file, std::ios::binary) << c.bytes;
        // The report is written while the constructor runs, so the capture surrounds just that
        // call.
        testing::internal::CaptureStderr();
        CashOutAccount account(file, hostapp::BonanzaConfig{});
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(account.isNew());
        EXPECT_NE(messages.find("is damaged"), std::string::npos) << messages;
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) aside.push_back(entry.path());
        }
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream in(aside[0], std::ios::binary);
        // The file set aside must hold the old bytes unchanged, or whatever could be recovered
        // from it would be lost.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes);
    }
}

TEST(CashOutAccountTest, AnAccountIsNeverOpenedThroughASymbolicLink) {
    testsupport::TempFolder folder;
    const auto file = folder.path() / CashOutAccount::kFileName;
    const auto elsewhere = folder.path() / "elsewhere";
    // The link's target does not exist, so an open that followed the link would create it; its
    // absence afterwards shows that nothing was opened through the link.
    std::filesystem::create_symlink(elsewhere, file);
    EXPECT_THROW(CashOutAccount(file, hostapp::BonanzaConfig{}), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
    std::string error;
    // Opening an existing account refuses the link as well, but by its result and an error text
    // instead of an exception.
    EXPECT_FALSE(CashOutAccount::OpenExisting(file, error));
}

TEST(CashOutAccountTest, AKilledProcessNeitherLosesNorDoublesACredit) {
    testsupport::TempFolder folder;
    const auto file = folder.path() / CashOutAccount::kFileName;
    // The account is created and closed again before the fork, so each process opens the file for
    // itself: an open database handle must not be carried across a fork.
    hostapp::BonanzaConfig start;
    { CashOutAccount created(file, start); }
    int acknowledged[2];
    ASSERT_EQ(pipe(acknowledged), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Credits as fast as it can, telling the parent after each committed credit.
        close(acknowledged[0]);
        CashOutAccount account(file, start);
        // The counter doubles as the entry's time, so the history must later read 1, 2, 3 and so
        // on, and a lost or doubled credit shows as a gap or a repeat. The event number itself
        // stays within 1 to 137.
        for (int event = 1;; ++event) {
            // The mark is sent only after Apply has succeeded, so the parent never counts a credit
            // that was not committed. _exit leaves without running the test program's cleanup in
            // the child, and the two codes tell a failed credit from a failed write.
            if (!account.Apply({event, event % 137 + 1, CashOutAccount::kCash, 0.01, 0})) _exit(3);
            const char mark = 1;
            if (write(acknowledged[1], &mark, 1) != 1) _exit(4);
        }
    }
    // While the parent held a write end of its own, the draining loop below would never see the
    // end of the pipe and would hang.
    close(acknowledged[1]);
    constexpr int kBeforeKill = 200;
    int seen = 0;
    // Waits for 200 marks so that the kill lands in the middle of steady writing. If the child
    // ends early, read returns 0 and the loop stops.
    for (char mark; seen < kBeforeKill && read(acknowledged[0], &mark, 1) == 1;) ++seen;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Marks sent between the last read and the kill are still in the pipe and belong to
    // acknowledged credits. The read returns 0 once they are used up, as the dead child's end is
    // closed.
    for (char mark; read(acknowledged[0], &mark, 1) == 1;) ++seen;
    close(acknowledged[0]);
    // A child that left through _exit would have met an error of its own, and the counts below
    // would prove nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << status;

    CashOutAccount reopened(file, start);
    const auto history = reopened.History();
    // Every acknowledged credit is there, at most the one in flight besides, each once.
    ASSERT_GE(static_cast<int>(history.size()), seen);
    // The kill can fall after a commit but before its mark is written, which leaves one credit
    // more than was seen.
    EXPECT_LE(static_cast<int>(history.size()), seen + 1);
    for (size_t i = 0; i < history.size(); ++i) EXPECT_EQ(history[i].timeMs, static_cast<int64_t>(i + 1));
    // The balance holds exactly the credits of the history.
    EXPECT_NEAR(reopened.balances().cash, 0.01 * static_cast<double>(history.size()), 1e-6);
}

}  // namespace

namespace {

// The game's facade as the host addresses it: records the SDK's notifications.
class NotificationSink : public engine::Component {
public:
    void Awake() override {
        RegisterMessageHandler("OnReceiveBonanzaNotification", [this](const std::string& n) { names.push_back(n); });
    }
    std::vector<std::string> names;
};

TEST_F(CashOutServiceTest, AScreenShowsTheAccountUntilItsCloseControlSendsTheExitNotification) {
    // Messages are addressed by object name, so the object has to be called exactly this to
    // receive the notification.
    auto& facade = engine.CreateObject("BonanzaSDK").AddComponent<NotificationSink>();
    hostapp::HostConfig config;
    config.bonanza.cash = 3.5;
    config.bonanza.goods = {{.id = 1, .type = 1, .name = "PayPal 5", .price = "5", .stock = 3, .redeemWay = 2}};
    Start(config);
    hostapp::CashOutOverlay& overlay = host->cashOut().overlay();
    EXPECT_FALSE(overlay.isShown());
    Launch(7);
    StepSeconds(0.5);
    Sdk().CallStatic("openGiftCard");
    ASSERT_TRUE(overlay.isShown());
    EXPECT_EQ(overlay.Title(), "Gift cards");
    const std::vector<std::string> lines = overlay.Lines();
    ASSERT_GE(lines.size(), 5u);
    // The 3.5 from the configuration and the $0.10 of event 7, shown with two decimals.
    EXPECT_EQ(lines[0], "Balance $3.60   Coins 0");
    EXPECT_EQ(lines[1], "Withdraw from $10.00");
    EXPECT_EQ(lines[2], "PayPal 5  $5  0 coins");
    EXPECT_EQ(lines[4], "cash 7  $0.10");
    ASSERT_EQ(overlay.buttons().size(), 1u);
    EXPECT_EQ(overlay.buttons()[0].name, "close");

    // Presses off the close control are taken but change nothing; on it, the screen goes.
    using Phase = engine::PointerInput::Phase;
    // True means that the screen has kept the pointer, so a press beside the control does not fall
    // through to the game.
    EXPECT_TRUE(overlay.TakePointer(Phase::Down, {100, 100}));
    EXPECT_TRUE(overlay.TakePointer(Phase::Up, {100, 100}));
    EXPECT_TRUE(overlay.isShown());
    // Taken while the screen is up, because the same point is pressed again after it has closed.
    const engine::Vector2 close = overlay.buttons()[0].rect.center();
    overlay.TakePointer(Phase::Down, close);
    overlay.TakePointer(Phase::Up, close);
    EXPECT_FALSE(overlay.isShown());
    // The notification is looked for only after a frame has been stepped, which gives the message
    // time to be delivered.
    StepFrames(1);
    EXPECT_EQ(facade.names, std::vector<std::string>{"CSGiftExitNotificationName"});
    EXPECT_FALSE(overlay.TakePointer(Phase::Down, close)) << "a hidden screen leaves the pointer to the game";

    // In bot runs a screen closes by itself.
    host->cashOut().SetAutoCloseScreens(true);
    Sdk().CallStatic("showSlot", 1);
    EXPECT_EQ(overlay.Title(), "Lucky slot 1");
    // The extra tenth of a second is two frames, enough for the close to fall inside the stepped
    // time despite rounding.
    StepSeconds(hostapp::CashOutService::kAutoCloseSeconds + 0.1);
    EXPECT_FALSE(overlay.isShown());
}

}  // namespace
