/*
 * Checks a whole JSON fragment first and touches the running host only afterwards. Parse turns the
 * fragment into optional values and throws at the first bad key or value, so a rejected fragment
 * changes nothing; ApplyTo then hands the values that are present to the host's services.
 */
#include "platform/hostapp/HostChange.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/JsonNumber.h"
#include "platform/hostapp/HostApp.h"

namespace hostapp {

namespace {

using nlohmann::json;

// Returns a reference into the fragment, so the fragment must outlive it. An absent section yields
// a shared empty object, which lets the caller test for keys without a special case.
const json& Section(const json& fragment, const char* name, std::initializer_list<const char*> keys) {
    static const json empty = json::object();
    if (!fragment.contains(name)) return empty;
    const json& section = fragment[name];
    if (!section.is_object()) throw std::runtime_error(std::string(name) + ": expected an object");
    for (const auto& [key, value] : section.items()) {
        bool known = false;
        for (const char* allowed : keys) known = known || key == allowed;
        if (!known) throw std::runtime_error(std::string(name) + "." + key + ": not a key a host event can change");
    }
    return section;
}

// The key must be present: operator[] on a const json does not insert a missing one.
int IntegerAt(const json& section, const std::string& name, const char* key) {
    std::string problem;
    const auto number = engine::JsonNumber::IntegerOf<int>(section[key], problem);
    if (!number) throw std::runtime_error(name + "." + key + ": expected an integer (" + problem + ")");
    return *number;
}

}  // namespace

HostChange HostChange::Parse(const json& fragment) {
    if (!fragment.is_object()) throw std::runtime_error("expected an object");
    for (const auto& [key, value] : fragment.items()) {
        // Section looks only at names it is asked for, so a misspelt section would otherwise pass
        // unnoticed.
        if (key != "buy" && key != "bonanza") throw std::runtime_error(key + ": not a section a host event can change");
    }
    HostChange change;
    const json& buy = Section(fragment, "buy", {"user_type", "channel"});
    if (buy.contains("user_type")) change.userType = IntegerAt(buy, "buy", "user_type");
    if (buy.contains("channel")) {
        if (!buy["channel"].is_string()) throw std::runtime_error("buy.channel: expected a string");
        change.channel = buy["channel"].get<std::string>();
    }
    const json& bonanza = Section(fragment, "bonanza", {"cash", "coin"});
    if (bonanza.contains("cash")) {
        const json& cash = bonanza["cash"];
        // The type is tested first because get<double> throws json's own error on a string. 0 is
        // accepted, -0.5 is not.
        if (!cash.is_number() || !std::isfinite(cash.get<double>()) || cash.get<double>() < 0) {
            throw std::runtime_error("bonanza.cash: expected a number of 0 or more");
        }
        change.cash = cash.get<double>();
    }
    if (bonanza.contains("coin")) {
        change.coin = IntegerAt(bonanza, "bonanza", "coin");
        // user_type has no such lower limit, since -1 is a valid player type.
        if (*change.coin < 0) throw std::runtime_error("bonanza.coin: expected an integer of 0 or more");
    }
    return change;
}

// The tests ask whether a value was given, not whether it is zero, so a cash of 0 is still
// applied. Both balances go in one call, with an empty optional for the one not given.
void HostChange::ApplyTo(HostApp& host) const {
    if (userType) host.buyChannel().ChangeUserType(*userType);
    if (channel) host.buyChannel().ChangeChannel(*channel);
    if (cash || coin) host.cashOut().ChangeBalances(cash, coin);
}

}  // namespace hostapp
