#pragma once
// A change the host makes during a run, written as a fragment of the host
// configuration: {"buy": {"user_type": 3, "channel": "paid"}, "bonanza": {"cash": 2.5,
// "coin": 100}}. Scripts stage what the host does with it (attribution arriving late, a
// balance changed on the server). Only these keys can change while running.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace hostapp {

class HostApp;

struct HostChange {
    std::optional<int> userType;
    std::optional<std::string> channel;
    std::optional<double> cash;
    std::optional<int> coin;

    // Throws std::runtime_error naming the key ("buy.user_type") that is unknown, of the
    // wrong type or out of range.
    static HostChange Parse(const nlohmann::json& fragment);
    void ApplyTo(HostApp& host) const;
};

}  // namespace hostapp
