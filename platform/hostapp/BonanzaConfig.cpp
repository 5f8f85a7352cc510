/*
 * Turns the "bonanza" JSON section into a BonanzaConfig, refusing bad input instead of repairing
 * it. The parser starts from the struct's defaults, checks the section's key names and then
 * overwrites one field per key present, so a missing key keeps its default. Each value passes
 * through a Reader, whose checks throw with the source and the dotted path of the offending key;
 * the first problem therefore ends the parse and no half-read configuration is returned. The two
 * lookups answer from the parsed result, by Java method name.
 */
#include "platform/hostapp/BonanzaConfig.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/engine/JsonNumber.h"

namespace hostapp {

namespace {

using nlohmann::json;

// Amounts and times past this are a typing slip, not a setting.
constexpr double kMaxMagnitude = 1e12;

// Carries the source name through the parse so that a check needs only the value and its path. Its
// methods either return a converted value or leave through Fail, so callers never test a result.
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    // Declared noreturn because callers dereference an optional or use a value straight after the
    // failing test. With source "a.json" and name "bonanza.scale" the text begins: host config
    // a.json: "bonanza.scale".
    [[noreturn]] void Fail(const std::string& name, const std::string& problem) const {
        throw std::runtime_error("host config " + source_ + ": \"" + name + "\" " + problem);
    }
    // Catches misspelt keys, which would otherwise leave a default in force unnoticed. The key is
    // appended to the path, so "stok" in the second goods entry is reported as
    // "bonanza.goods[1].stok".
    void OnlyKeys(const json& object, const std::string& name, const std::set<std::string>& keys) const {
        for (const auto& [key, value] : object.items()) {
            if (!keys.count(key)) Fail(name + "." + key, "is not a known key");
        }
    }
    // JsonNumber returns an empty optional and fills the problem text when it refuses a value;
    // that text becomes the end of the thrown message.
    double Number(const json& value, const std::string& name) const {
        std::string problem;
        const auto number = engine::JsonNumber::Real(value, -kMaxMagnitude, kMaxMagnitude, problem);
        if (!number) Fail(name, problem);
        return *number;
    }
    // Zero is accepted and means no delay. The magnitude limit of Number applies here as well.
    double Seconds(const json& value, const std::string& name) const {
        const double seconds = Number(value, name);
        if (seconds < 0) Fail(name, "must not be negative");
        return seconds;
    }
    // Used where the field is wider than int; Int below does the same for int fields, so the range
    // check follows the type the value is stored in.
    int64_t Integer(const json& value, const std::string& name) const {
        std::string problem;
        const auto number = engine::JsonNumber::IntegerOf<int64_t>(value, problem);
        if (!number) Fail(name, problem);
        return *number;
    }
    int Int(const json& value, const std::string& name) const {
        std::string problem;
        const auto number = engine::JsonNumber::IntegerOf<int>(value, problem);
        if (!number) Fail(name, problem);
        return *number;
    }
    std::string Text(const json& value, const std::string& name) const {
        if (!value.is_string()) Fail(name, "must be a string");
        return value.get<std::string>();
    }
    // A goods field travels inside the SDK's "|"- and ","-separated goods string.
    std::string GoodsText(const json& value, const std::string& name, bool commaAllowed) const {
        std::string text = Text(value, name);
        // A separator inside a field would shift the fields after it in the joined string, so it
        // is refused here rather than escaped. "PayPal, 10" fails as a name but passes as a
        // description, where commaAllowed is true; "|" is refused in both.
        if (text.find('|') != std::string::npos || (!commaAllowed && text.find(',') != std::string::npos)) {
            Fail(name, commaAllowed ? "must not hold \"|\"" : "must not hold \"|\" or \",\"");
        }
        return text;
    }

private:
    // Only used as the prefix of error messages.
    std::string source_;
};

// Reads one goods entry; only "id" is compulsory, and the other fields keep the defaults of
// BonanzaGoods when absent. The name argument is the entry's path, such as "bonanza.goods[0]", and
// is extended for each field.
BonanzaGoods ReadGoods(const Reader& reader, const json& entry, const std::string& name) {
    if (!entry.is_object()) reader.Fail(name, "must be an object");
    reader.OnlyKeys(entry, name, {"id", "type", "name", "image", "price", "point_price", "des", "stock", "redeem_way"});
    // Must come before the lookup below: operator[] on a const json object requires the key to
    // exist.
    if (!entry.contains("id")) reader.Fail(name, "needs an \"id\"");
    BonanzaGoods goods;
    goods.id = reader.Int(entry["id"], name + ".id");
    // Returns a pointer into entry, or null for an absent key. The pointer is valid as long as
    // entry is, which covers the uses below.
    auto field = [&](const char* key) -> const json* {
        auto found = entry.find(key);
        return found == entry.end() ? nullptr : &*found;
    };
    if (const json* v = field("type")) goods.type = reader.Int(*v, name + ".type");
    if (const json* v = field("name")) goods.name = reader.GoodsText(*v, name + ".name", false);
    if (const json* v = field("image")) goods.image = reader.GoodsText(*v, name + ".image", false);
    if (const json* v = field("price")) goods.price = reader.GoodsText(*v, name + ".price", false);
    if (const json* v = field("point_price")) goods.pointPrice = reader.Int(*v, name + ".point_price");
    if (const json* v = field("des")) goods.des = reader.GoodsText(*v, name + ".des", true);
    if (const json* v = field("stock")) goods.stock = reader.Int(*v, name + ".stock");
    if (const json* v = field("redeem_way")) goods.redeemWay = reader.Int(*v, name + ".redeem_way");
    // Checked after both fields are read, so the message names the whole entry and not the single
    // field. Absent values are 0 and pass.
    if (goods.pointPrice < 0 || goods.stock < 0) reader.Fail(name, "must not have a negative price or stock");
    return goods;
}

}  // namespace

// A method's own delay replaces the general one and is not added to it. With {"launchEvent": 1.0}
// configured, "launchEvent" gives 1.0 and any other method gives the default 0.2.
double BonanzaConfig::AnswerDelay(const std::string& method) const {
    auto found = answerDelayByMethod.find(method);
    return found == answerDelayByMethod.end() ? answerDelaySeconds : found->second;
}

// Exact, case-sensitive comparison with the configured names. This is independent of failRate,
// which is not consulted here.
bool BonanzaConfig::AlwaysFails(const std::string& method) const {
    return std::find(failMethods.begin(), failMethods.end(), method) != failMethods.end();
}

BonanzaConfig ParseBonanzaConfig(const json& root, const std::string& source) {
    BonanzaConfig config;
    const Reader reader(source);
    auto found = root.find("bonanza");
    // A configuration without the section is valid and yields the defaults.
    if (found == root.end()) return config;
    const json& section = *found;
    if (!section.is_object()) reader.Fail("bonanza", "must be an object");
    // Runs before the loop because the chain of comparisons there has no final else. A new setting
    // has to be added both to this list and to the chain: missing here it is refused, missing
    // there it is accepted and has no effect.
    reader.OnlyKeys(section, "bonanza",
                    {"ready_after_seconds", "refuse_while_not_ready", "answer_delay_seconds", "fail_rate",
                     "fail_methods", "cash", "coin", "currency_flag", "country", "dollar_currency_rate", "scale",
                     "local_currency", "event_cash", "withdraw_threshold", "recovery", "goods"});
    for (const auto& [key, value] : section.items()) {
        const std::string name = "bonanza." + key;
        if (key == "ready_after_seconds") {
            // Null leaves the optional empty, which means never ready. Number is used instead of
            // Seconds because a negative value is allowed and means the same.
            if (!value.is_null()) config.readyAfterSeconds = reader.Number(value, name);
        } else if (key == "refuse_while_not_ready") {
            if (!value.is_boolean()) reader.Fail(name, "must be true or false");
            config.refuseWhileNotReady = value.get<bool>();
        } else if (key == "answer_delay_seconds") {
            // Two forms share this key: an object fills the per-method map and leaves the general
            // delay at its default, while a plain number sets the general delay and leaves the map
            // empty.
            if (value.is_object()) {
                for (const auto& [method, seconds] : value.items()) {
                    config.answerDelayByMethod[method] = reader.Seconds(seconds, name + "." + method);
                }
            } else {
                config.answerDelaySeconds = reader.Seconds(value, name);
            }
        } else if (key == "fail_rate") {
            config.failRate = reader.Number(value, name);
            // Both ends are allowed: 0 for no random failures, 1 for failing every request.
            if (config.failRate < 0 || config.failRate > 1) reader.Fail(name, "must be between 0 and 1");
        } else if (key == "fail_methods") {
            if (!value.is_array()) reader.Fail(name, "must be a list of method names");
            for (size_t i = 0; i < value.size(); ++i) {
                // The index goes into the path, so a number in second place is reported as
                // "bonanza.fail_methods[1]".
                config.failMethods.push_back(reader.Text(value[i], name + "[" + std::to_string(i) + "]"));
            }
        } else if (key == "cash") {
            config.cash = reader.Number(value, name);
        } else if (key == "coin") {
            config.coin = reader.Int(value, name);
        } else if (key == "currency_flag") {
            config.currencyFlag = reader.Text(value, name);
        } else if (key == "country") {
            config.country = reader.Text(value, name);
        } else if (key == "dollar_currency_rate") {
            config.dollarCurrencyRate = reader.Number(value, name);
        } else if (key == "scale") {
            config.scale = reader.Number(value, name);
        } else if (key == "local_currency") {
            config.localCurrency = reader.Number(value, name);
        } else if (key == "event_cash") {
            config.eventCash = reader.Number(value, name);
        } else if (key == "withdraw_threshold") {
            config.withdrawThreshold = reader.Number(value, name);
        } else if (key == "recovery") {
            config.recovery = reader.Integer(value, name);
        } else if (key == "goods") {
            if (!value.is_array()) reader.Fail(name, "must be a list");
            for (size_t i = 0; i < value.size(); ++i) {
                // The list order of the configuration is kept, and duplicate ids are not refused
                // here.
                config.goods.push_back(ReadGoods(reader, value[i], name + "[" + std::to_string(i) + "]"));
            }
        }
    }
    return config;
}

}  // namespace hostapp
