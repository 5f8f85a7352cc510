#pragma once
// What the cash-out SDK answered for a credited event: the reward type and its content
// (the amount) as text.
#include <string>

struct RewardInCustomEvent {
    static constexpr int RewardTypeCash = 4;
    static constexpr int RewardTypeCoin = 5;

    int RewardType = 0;
    std::string RewardContent;

    bool operator==(const RewardInCustomEvent&) const = default;
};
