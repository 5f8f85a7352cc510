/*
 * Answers the game's calls to the cash-out SDK from a local account and the host configuration.
 * Register binds the Java methods to lambdas that hold this object, so it must outlive any call
 * made through them. Getters answer at once, while the requests pass through Request, which deals
 * with readiness, and ServeNow, which does the work and schedules the answer as a message. Init
 * sets the time that readiness is counted from and releases requests held before it. The account
 * and the reward table are loaded on first use and then kept.
 */
#include "platform/hostapp/CashOutService.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/TestExitHook.h"
#include "platform/engine/TextResources.h"
#include "platform/hostapp/HostScheduler.h"
#include "platform/hostapp/StatisticsJournal.h"

namespace hostapp {

namespace {

// Type codes used inside the reward table. They differ from kRewardTypeCash and kRewardTypeCoin,
// which go back to the game, so LaunchEvent translates between the two.
constexpr int32_t kTableCash = 1;
constexpr int32_t kTableCoin = 2;

// A goods description may hold commas; the goods string carries them as "[comma]".
std::string EscapeCommas(const std::string& text) {
    // Commas separate the goods in GoodsText, so a raw one would split a record: "red, large" is
    // carried as "red[comma] large".
    std::string escaped;
    for (char c : text) escaped += c == ',' ? std::string("[comma]") : std::string(1, c);
    return escaped;
}

}  // namespace

CashOutService::CashOutService(const HostConfig::Bonanza& config, HostScheduler& scheduler, StatisticsJournal& journal,
                               engine::Engine& engine, const std::filesystem::path& folder)
    : config_(config),
      scheduler_(scheduler),
      journal_(journal),
      engine_(engine),
      accountFile_(folder / CashOutAccount::kFileName) {}

CashOutService::~CashOutService() = default;

// Opens the account on the first call. A failed attempt is remembered, so later calls return null
// without trying the file or logging again; callers have to check for null.
CashOutAccount* CashOutService::account() {
    if (!account_ && !accountFailed_) {
        try {
            account_ = std::make_unique<CashOutAccount>(accountFile_, config_);
        } catch (const std::exception& error) {
            accountFailed_ = true;
            engine::Console::Error(std::string("OZOBonanzaSDK: no account: ") + error.what());
        }
    }
    return account_.get();
}

// Does not open the account: until another call has done so, the configured figure is returned.
double CashOutService::cash() const { return account_ ? account_->balances().cash : config_.cash; }

void CashOutService::Register(java::JavaClassDef& definition) {
    using std::string;
    auto& methods = definition.statics();
    methods.Define<void(string, string, int32_t, int32_t, string, string, bool, bool, string, string)>(
        "init",
        [this](string cid, string dataChannel, int32_t idFor105, int32_t userFrom, string apiKey, string apiSecret,
               bool enableLog, bool testServer, string apiKeyForUpload, string apiSecretForUpload) {
            Init({cid, dataChannel, idFor105, userFrom, apiKey, apiSecret, enableLog, testServer, apiKeyForUpload,
                  apiSecretForUpload});
        });
    methods.Define<bool()>("isSDKReady", [this] { return IsReady(); });
    for (const char* screen : {"openCashOut", "openDetail", "openGiftCard"}) {
        // Capturing the bare pointer is sound because it points at a string literal, which
        // outlives the loop.
        methods.Define<void()>(screen, [this, screen] {
            if (IsReady()) OpenScreen(screen);
        });
    }
    methods.Define<bool(int32_t)>("showSlot", [this](int32_t sceneID) {
        if (!IsReady()) return false;
        OpenScreen("showSlot " + std::to_string(sceneID));
        return true;
    });

    methods.Define<void(string, string)>("UpdateUserInfo", [this](string object, string method) {
        // There is no work to do here, but the request still goes through the account check and
        // the configured failures before it is answered "1".
        Request("UpdateUserInfo", object, method, [] { return std::string(kSuccess); });
    });
    methods.Define<void(string, string)>("updateCurrencyInfo", [this](string object, string method) {
        Request("updateCurrencyInfo", object, method, [] { return std::string(kSuccess); });
    });
    // Values are read from the account only while ready; "-1" otherwise.
    auto ready = [this]() -> const CashOutAccount::Balances* {
        // Null covers both a service that is not ready and an account that cannot be opened, so
        // the getters below need one test for the two cases.
        if (!IsReady()) return nullptr;
        CashOutAccount* held = account();
        return held ? &held->balances() : nullptr;
    };
    methods.Define<string()>("GetCash", [this, ready] {
        const auto* b = ready();
        return b ? ValueText(b->cash) : kMissing;
    });
    methods.Define<int32_t()>("GetCoin", [ready] {
        const auto* b = ready();
        // The balance is wider than the Java int: anything above 2147483647 is reported as
        // 2147483647, and anything below -1 as -1.
        return b ? static_cast<int32_t>(std::clamp<int64_t>(b->coin, -1, INT32_MAX)) : -1;
    });
    methods.Define<string()>("GetCurrencyFlag", [ready] {
        const auto* b = ready();
        return b ? b->currencyFlag : kMissing;
    });
    methods.Define<string()>("getCountry", [ready] {
        const auto* b = ready();
        return b ? b->country : kMissing;
    });
    methods.Define<string()>("getDollarCurrencyRate", [this, ready] {
        const auto* b = ready();
        return b ? ValueText(b->dollarCurrencyRate) : kMissing;
    });
    methods.Define<string()>("getScale", [this, ready] {
        const auto* b = ready();
        return b ? ValueText(b->scale) : kMissing;
    });
    methods.Define<string()>("getLocalCurrency", [this, ready] {
        const auto* b = ready();
        return b ? ValueText(b->localCurrency) : kMissing;
    });
    methods.Define<void(int32_t, string, string)>(
        "launchEvent", [this](int32_t sequence, string object, string method) {
            engine::TestExitHook::Pass("launch received");
            Request("launchEvent", object, method, [this, sequence] { return LaunchEvent(sequence); });
        });

    methods.Define<void(string, string)>("updateGoodsInfo", [this](string object, string method) {
        Request("updateGoodsInfo", object, method, [this] {
            // Set when the request is served, not when its answer arrives, so isGoodsInfoValid may
            // already be true while the message is still waiting out its delay. A failed request
            // leaves the flag as it was.
            goodsValid_ = true;
            return std::string(kSuccess);
        });
    });
    methods.Define<bool()>("isGoodsInfoValid", [this] { return IsReady() && goodsValid_; });
    methods.Define<string()>("getGoodsInfo", [this] { return IsReady() && goodsValid_ ? GoodsText() : string(); });
    methods.Define<void(string, string, int32_t, int32_t, string, int32_t)>(
        "Redeem", [this](string object, string method, int32_t goodId, int32_t costType, string /*payAccount*/,
                         int32_t /*payAccountType*/) {
            // The pay account is the player's own data: it is neither logged nor kept.
            Request("Redeem", object, method, [this, goodId, costType] { return Redeem(goodId, costType); });
        });
    methods.Define<void(string, string)>("updateGoodsRecovery", [this](string object, string method) {
        Request("updateGoodsRecovery", object, method, [this] {
            recoveryValid_ = true;
            return std::string(kSuccess);
        });
    });
    methods.Define<bool()>("isGoodsRecoveryValid", [this] { return IsReady() && recoveryValid_; });
    methods.Define<string()>("getGoodsRecovery",
                             [this] { return IsReady() && recoveryValid_ ? std::to_string(config_.recovery) : "0"; });

    methods.Define<void(int32_t, string, string, string, string)>(
        "uploadBonanzaStatistics", [this](int32_t id, string sender, string tab, string pos, string associatedObj) {
            // Journalled in any state, before init and while not ready too; the caller gets no
            // answer.
            journal_.Append(kClassName, "uploadBonanzaStatistics",
                            StatisticsJournal::Args(id, sender, tab, pos, associatedObj));
        });
}

void CashOutService::Init(const InitArgs& args) {
    // A repeated init starts the readiness count again and judges the keys afresh.
    initTime_ = scheduler_.now();
    configured_ = !args.apiKey.empty() && !args.apiSecret.empty();
    journal_.Append(
        kClassName, "init",
        StatisticsJournal::Args(args.cid, args.dataChannel, args.idFor105, args.userFrom,
                                StatisticsJournal::Secret(args.apiKey), StatisticsJournal::Secret(args.apiSecret),
                                args.enableLog, args.testServer, StatisticsJournal::Secret(args.apiKeyForUpload),
                                StatisticsJournal::Secret(args.apiSecretForUpload)));
    if (!configured_) {
        engine::Console::Log("OZOBonanzaSDK: not configured (API key or secret missing); the SDK stays not ready");
    }
    // The list is emptied before it is run, so a request added meanwhile could not disturb the
    // loop. It has to run after initTime_ and configured_ are set, because each held request reads
    // both.
    std::vector<std::function<void()>> waiting = std::move(waitingForInit_);
    waitingForInit_.clear();
    for (auto& request : waiting) request();
}

bool CashOutService::IsReady() const {
    if (!initTime_ || !configured_) return false;
    if (!config_.readyAfterSeconds || *config_.readyAfterSeconds < 0) return false;
    // With init at 10 and a readiness time of 3, the SDK is ready from 13 on, that moment
    // included.
    return scheduler_.now() >= *initTime_ + *config_.readyAfterSeconds;
}

// Methods listed as failing fail without a random draw, and so does a rate of zero or less succeed
// without one. The generator starts from a fixed seed, so the same order of requests meets the
// same failures. At a rate of 0.25 a draw of 0.1 fails and one of 0.25 passes.
bool CashOutService::FailsByConfiguration(const std::string& javaMethod) {
    if (config_.AlwaysFails(javaMethod)) return true;
    if (config_.failRate <= 0) return false;
    return std::uniform_real_distribution<double>(0, 1)(failRandom_) < config_.failRate;
}

void CashOutService::Request(const std::string& javaMethod, const std::string& object, const std::string& method,
                             Serve serve) {
    if (IsReady()) {
        ServeNow(javaMethod, object, method, serve);
        return;
    }
    if (config_.refuseWhileNotReady) {
        // The refusal waits out the same delay as a real answer. The work in `serve` is not run,
        // so neither the account nor the history changes.
        scheduler_.After(config_.AnswerDelay(javaMethod), [this, object, method] {
            engine_.PostHostMessage({object, method, kFailure});
        });
        return;
    }
    // Held until the SDK is ready; a never-ready SDK never answers.
    auto whenReady = [this, javaMethod, object, method, serve = std::move(serve)] {
        // Tested when the closure runs, which is after init, since configured_ is not settled
        // before that.
        if (!configured_ || !config_.readyAfterSeconds || *config_.readyAfterSeconds < 0) {
            engine::Console::Log("OZOBonanzaSDK: " + javaMethod + " waits for a readiness that never comes");
            return;
        }
        // Serving begins at the moment of readiness, and the method's own answer delay is added
        // after it by ServeNow.
        scheduler_.At(*initTime_ + *config_.readyAfterSeconds,
                      [this, javaMethod, object, method, serve] { ServeNow(javaMethod, object, method, serve); });
    };
    // Before init there is no start time to count from, so the closure is parked until Init runs
    // it.
    if (initTime_) {
        whenReady();
    } else {
        waitingForInit_.push_back(std::move(whenReady));
    }
}

void CashOutService::ServeNow(const std::string& javaMethod, const std::string& object, const std::string& method,
                              const Serve& serve) {
    std::string answer = kFailure;
    // This check must stay ahead of serve(): LaunchEvent and Redeem dereference account() without
    // a test of their own.
    if (!account()) {
        engine::Console::Log("OZOBonanzaSDK: " + javaMethod + " refused, the account is unavailable");
    } else if (FailsByConfiguration(javaMethod)) {
        engine::Console::Log("OZOBonanzaSDK: " + javaMethod + " fails by configuration");
    } else {
        // The work is done now and only its answer is delayed, so a reward is credited before the
        // game hears of it, and later changes do not alter the answer.
        answer = serve();
    }
    const bool launch = javaMethod == "launchEvent";
    scheduler_.After(config_.AnswerDelay(javaMethod), [this, object, method, launch, answer = std::move(answer)] {
        engine_.PostHostMessage({object, method, answer});
        if (launch) engine::TestExitHook::Pass("answer sent");
    });
}

// The default format gives the shortest text that reads back as the same number, so 12.34 stays
// "12.34" without padding or rounding to cents.
std::string CashOutService::ValueText(double value) const { return fmt::format("{}", value); }

const std::map<int, CashOutService::Payout>& CashOutService::Payouts() {
    if (payouts_) return *payouts_;
    // The map is created before the table is read, so a missing or malformed table leaves an empty
    // map that counts as loaded: the error is logged once and nothing is read again.
    payouts_.emplace();
    const std::optional<std::string> text = engine::TextResources::Load(kRewardTable);
    if (!text) {
        engine::Console::Error(std::string("OZOBonanzaSDK: no reward table \"") + kRewardTable +
                               "\"; events pay nothing");
        return *payouts_;
    }
    const nlohmann::json rows = engine::JsonText::ParseOrDiscard(*text);
    if (!rows.is_array()) {
        engine::Console::Error(std::string("OZOBonanzaSDK: reward table \"") + kRewardTable + "\" is not a JSON array");
        return *payouts_;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const nlohmann::json& row = rows[i];
        // A row with a missing or mistyped field is skipped alone, and the other rows still pay.
        // When two rows share an id, the later one replaces the earlier.
        const bool readable = row.is_object() && row.contains("id") && row["id"].is_number_integer() &&
                              row.contains("reward_type") && row["reward_type"].is_number_integer() &&
                              row.contains("value") && row["value"].is_number();
        if (!readable) {
            engine::Console::Warning(
                fmt::format("OZOBonanzaSDK: reward table row {} is unreadable; it pays nothing", i + 1));
            continue;
        }
        (*payouts_)[row["id"].get<int>()] = {row["reward_type"].get<int32_t>(), row["value"].get<double>()};
    }
    return *payouts_;
}

// Credits one event and answers "sequence,type,amount": event 7 paying 50 coins gives "7,5,50". It
// is reached through ServeNow, which has already made sure of the account.
std::string CashOutService::LaunchEvent(int32_t sequence) {
    CashOutAccount& held = *account();
    const int64_t now = journal_.nowMs();
    const auto& payouts = Payouts();
    auto found = payouts.find(sequence);
    CashOutAccount::Change change{now, sequence, CashOutAccount::kCash, 0, 0};
    int32_t answerType = kRewardTypeCash;
    // A coin row is rounded to whole coins with negatives raised to 0, so 2.5 pays 3. A cash row
    // is converted and rounded to cents: 0.5 at a localCurrency of 7.256 is 3.628 and pays 3.63.
    if (found != payouts.end() && found->second.rewardType == kTableCoin) {
        change.type = CashOutAccount::kCoin;
        change.coin = std::max<int64_t>(0, std::llround(found->second.value));
        answerType = kRewardTypeCoin;
    } else if (found != payouts.end() && found->second.rewardType == kTableCash) {
        // The table pays dollars; the account holds the shown currency.
        change.cash = std::round(std::max(0.0, found->second.value) * held.balances().localCurrency * 100) / 100;
    } else if (found == payouts.end() && config_.eventCash > 0) {
        // The configured amount covers only events absent from the table. A listed row of another
        // reward type falls through to the refusal instead.
        change.cash = std::round(config_.eventCash * 100) / 100;
    } else {
        engine::Console::Log(fmt::format("OZOBonanzaSDK: event {} pays nothing known; refused", sequence));
        held.RecordRefusal(now, sequence, CashOutAccount::kCash);
        return kFailure;
    }
    // An event counts as launched only once the account has taken the change.
    if (!held.Apply(change)) return kFailure;
    engine::TestExitHook::Pass("credit applied");
    ++eventsLaunched_;
    const std::string content = answerType == kRewardTypeCoin ? std::to_string(change.coin) : ValueText(change.cash);
    return fmt::format("{},{},{}", sequence, answerType, content);
}

std::string CashOutService::GoodsText() {
    CashOutAccount* held = account();
    std::string text;
    for (const BonanzaGoods& goods : config_.goods) {
        // Stock is the configured number less the debits already in the account: 5 with 2 debits
        // shows 3, and it never shows below 0. Without an account the full number is shown.
        const int stock = std::max(0, goods.stock - (held ? held->DebitsOf(goods.id) : 0));
        if (!text.empty()) text += ',';
        text += fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}", goods.id, goods.type, goods.name, goods.image, goods.price,
                            goods.pointPrice, EscapeCommas(goods.des), stock, goods.redeemWay);
    }
    return text;
}

// Runs every check before touching a balance, then takes cash and coins in a single change. With
// kCostAll both are charged: a price of 10 and a pointPrice of 500 give -10 cash and -500 coins,
// entered under the withdraw type. Like LaunchEvent, it relies on ServeNow for the account.
std::string CashOutService::Redeem(int32_t goodId, int32_t costType) {
    CashOutAccount& held = *account();
    const int64_t now = journal_.nowMs();
    const bool forCash = costType == kCostCash || costType == kCostAll;
    const bool forToken = costType == kCostToken || costType == kCostAll;
    const char* type = forCash ? CashOutAccount::kWithdraw : CashOutAccount::kRedeem;
    auto goods = std::find_if(config_.goods.begin(), config_.goods.end(),
                              [goodId](const BonanzaGoods& g) { return g.id == goodId; });
    // Refusals made here also leave an entry in the account's history, besides the log line and
    // the "0" answer.
    auto refuse = [&](const std::string& why) {
        engine::Console::Log(fmt::format("OZOBonanzaSDK: redeem of good {} refused: {}", goodId, why));
        held.RecordRefusal(now, goodId, type);
        return std::string(kFailure);
    };
    if (goods == config_.goods.end()) return refuse("no such good");
    if (costType != kCostAll && costType != kCostCash && costType != kCostToken) return refuse("unknown cost type");
    // Cost types and ways number cash and token the opposite way round (cash is cost 1 but way 2),
    // so they must not be compared directly. A good limited to one way also refuses kCostAll.
    const bool wayFits = goods->redeemWay == kWayAll || (forCash && !forToken && goods->redeemWay == kWayCash) ||
                         (forToken && !forCash && goods->redeemWay == kWayToken);
    if (!wayFits) return refuse("the good is not redeemed that way");
    if (goods->stock - held.DebitsOf(goodId) <= 0) return refuse("out of stock");
    double price = 0;
    if (forCash) {
        char* end = nullptr;
        price = std::strtod(goods->price.c_str(), &end);
        // The whole text must be a number: "12.5" passes and "12.5 USD" does not. Empty text needs
        // its own test, because strtod then stops at the terminator and the check on `end` would
        // pass.
        if (goods->price.empty() || *end != '\0' || !std::isfinite(price) || price < 0)
            return refuse("unreadable price");
        // The threshold is held against the balance, not the price: with a threshold of 100 and 90
        // in cash, even a good costing 10 is refused.
        if (held.balances().cash < config_.withdrawThreshold) return refuse("below the withdraw threshold");
        if (held.balances().cash < price) return refuse("not enough cash");
    }
    if (forToken && held.balances().coin < goods->pointPrice) return refuse("not enough coins");
    CashOutAccount::Change change{now, goodId, type, forCash ? -price : 0, forToken ? -int64_t{goods->pointPrice} : 0};
    return held.Apply(change) ? kSuccess : kFailure;
}

void CashOutService::OpenScreen(const std::string& name) {
    screensOpened_.push_back(name);
    overlay_.Show(name);
    // Numbers each opening so that an old timer cannot close a newer screen: if screen 1 was
    // replaced by screen 2, the first timer finds 1 against 2 and does nothing.
    const int show = ++screenShows_;
    if (autoCloseScreens_) {
        scheduler_.After(kAutoCloseSeconds, [this, show] {
            if (show == screenShows_ && overlay_.isShown()) CloseScreen();
        });
    }
    // Called last, when the overlay is already up, so a listener sees the screen as shown.
    if (screenListener_) screenListener_(name);
}

void CashOutService::CloseScreen() {
    // Keeps the exit message to one per shown screen, whether the player or the timer closes it
    // first.
    if (!overlay_.isShown()) return;
    overlay_.Hide();
    engine_.PostHostMessage({kNotificationObject, kNotificationMethod, kExitNotification});
}

int CashOutService::coin() const { return account_ ? static_cast<int>(account_->balances().coin) : config_.coin; }

void CashOutService::ChangeBalances(std::optional<double> cash, std::optional<int> coin) {
    CashOutAccount* held = account();
    if (!held) return;
    // The server's own change, kept in the history like every other one.
    const int64_t now = journal_.nowMs();
    // Apply takes differences, so the wanted balance is turned into one: 30 wanted with 50 held
    // gives -20. Cash and coins become separate history entries, and a value not given leaves its
    // balance alone.
    if (cash) held->Apply({now, 0, CashOutAccount::kAdjust, *cash - held->balances().cash, 0});
    if (coin) held->Apply({now, 0, CashOutAccount::kAdjust, 0, *coin - held->balances().coin});
}

}  // namespace hostapp
