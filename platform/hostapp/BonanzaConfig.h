#pragma once
// How the simulated cash-out SDK behaves: when it is ready, how late and how reliably
// it answers, the account a new player starts with, the goods it offers and the
// withdraw threshold. The "bonanza" section of the host configuration:
//
//   "bonanza": {"ready_after_seconds": 0.5, "refuse_while_not_ready": true,
//               "answer_delay_seconds": 0.2,            (or {"launchEvent": 1.0, ...})
//               "fail_rate": 0, "fail_methods": ["launchEvent"],
//               "cash": 0, "coin": 0, "currency_flag": "$", "country": "us",
//               "dollar_currency_rate": 1, "scale": 1, "local_currency": 1,
//               "event_cash": 0, "withdraw_threshold": 10, "recovery": 0,
//               "goods": [{"id": 1, "type": 1, "name": "PayPal 10", "image": "",
//                          "price": "10", "point_price": 0, "des": "", "stock": 5,
//                          "redeem_way": 2}]}
//
// The balances and currency data are used only when the account file is new.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace hostapp {

struct BonanzaGoods {
    int id = 0;
    int type = 0;
    std::string name, image, price;
    int pointPrice = 0;
    std::string des;
    int stock = 0;
    int redeemWay = 0;
};

struct BonanzaConfig {
    static constexpr double kDefaultAnswerDelaySeconds = 0.2;

    std::optional<double> readyAfterSeconds;  // absent or below 0: never ready
    // False: a request made before the SDK is ready waits for it instead of failing.
    bool refuseWhileNotReady = true;
    double answerDelaySeconds = kDefaultAnswerDelaySeconds;  // every answer without its own
    std::map<std::string, double> answerDelayByMethod;       // by Java method name
    double failRate = 0;                                     // share of requests answered "0"
    std::vector<std::string> failMethods;                    // Java methods that always fail

    // The player's starting account as the SDK's server holds it.
    double cash = 0;
    int coin = 0;
    std::string currencyFlag = "$";
    std::string country = "us";
    double dollarCurrencyRate = 1;
    double scale = 1;
    double localCurrency = 1;

    // What an event outside the reward table pays in cash; 0: such an event fails.
    double eventCash = 0;
    // Cash (in the shown currency) the account must hold before a withdrawal.
    double withdrawThreshold = 10;
    long long recovery = 0;
    std::vector<BonanzaGoods> goods;

    double AnswerDelay(const std::string& method) const;
    bool AlwaysFails(const std::string& method) const;
};

// Reads root["bonanza"] (absent: the defaults). Throws std::runtime_error naming the
// source and the key, as "bonanza.goods[1].stock".
BonanzaConfig ParseBonanzaConfig(const nlohmann::json& root, const std::string& source);

}  // namespace hostapp
