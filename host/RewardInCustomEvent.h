#pragma once
// What the cash-out SDK answered for a credited event: the reward type and its content
// as text.
#include <string>

struct RewardInCustomEvent {
    int RewardType = 0;
    std::string RewardContent;
};
