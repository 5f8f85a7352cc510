#pragma once
// What a settled grant changes in the progress stores, by feature: a refused grant gives
// back what was counted or spent for it when it was queued (its row's day and life
// counts, a jar stage's mark and stars); a credited task star goes into the jar. The
// queue applies these in the same durable commit as the settling, in this run or after a
// restart, so a count always matches what the account was paid.
#include <optional>

#include "economy/GrantQueue.h"
#include "host/RewardInCustomEvent.h"

struct GrantRules {
    static void Apply(const GrantQueue::Grant& grant, const std::optional<RewardInCustomEvent>& reward);
};
