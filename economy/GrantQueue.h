#pragma once
// The one way a reward reaches the cash-out SDK. Every feature that pays enqueues a
// grant (its feature and reward row); the grant is written to the store and the store
// committed durably before anything is asked of the host, so the caller may show the
// win once Enqueue returns. Grants launch one at a time, first in first out, only while
// the SDK is ready; the one answer in flight belongs to the one launched grant, and goes
// to the callback of the request that made it. A grant moves pending -> launched ->
// credited or refused, each step committed durably; the SDK's balances read just before
// a launch are kept with it.
//
// Settling after a restart: the host's answer carries no request id, so a grant found
// launched and unanswered at the next start is judged by the balances the SDK reports
// now against those kept from just before its launch. Unchanged: it did not land and
// is launched again. Changed: it is counted as credited, so a host-side change in
// between can make a lost grant read as paid, never a paid one pay twice, except for a
// host-side debit of exactly the credited amount, which no part of the game makes.
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "host/RewardInCustomEvent.h"

namespace engine {
class KeyValueStore;
}

class GrantQueue {
public:
    enum class State { Pending, Launched, Credited, Refused };

    // Features, as the queue names them (the settle rules key on them).
    static constexpr const char* kLevelPass = "level_pass";
    static constexpr const char* kTreasureItem = "treasure_item";
    static constexpr const char* kGridBox = "grid_box";
    static constexpr const char* kTaskStar = "task_star";
    static constexpr const char* kJarStage = "jar_stage";
    static constexpr const char* kFirstLogin = "first_login";
    static constexpr const char* kLuckyDraw = "lucky_draw";
    static constexpr const char* kDebug = "debug";

    static constexpr const char* kStoreKey = "grant_queue";
    static constexpr const char* kNextIdKey = "grant_next_id";
    // The lucky draw's own list of unanswered wins in earlier versions, taken over once.
    static constexpr const char* kOldLuckyDrawKey = "ld_pending_rewards";
    // A balance a grant taken over from that list did not keep.
    static constexpr int kUnknownBalance = -2;
    static constexpr const char* kNotPaidText = "Not paid";
    // Settled grants kept for the support listing, newest last.
    static constexpr size_t kSettledKept = 40;
    static constexpr float kReadyPollSeconds = 0.2f;

    struct Grant {
        int id = 0;
        std::string feature;
        int row = 0;
        State state = State::Pending;
        // What the feature gave up for it, to give back on a refusal (a jar's stars).
        int extra = 0;
        // The SDK's balances just before the launch; -1 before it.
        double cashBefore = -1;
        int64_t coinBefore = -1;
        int64_t queuedMs = 0, launchedMs = 0, settledMs = 0;
        int launches = 0;
        // How it settled: "answer", "balance" (after a restart), "store" (not durable).
        std::string settledBy;

        bool settled() const { return state == State::Credited || state == State::Refused; }
    };
    // Called once the grant settled (credited or refused), with the SDK's answer when
    // one came in this run.
    using Answer = std::function<void(const Grant&, const std::optional<RewardInCustomEvent>&)>;

    // Records a grant and commits the store durably, together with whatever the caller
    // changed for it before (its count, the grid's state), then launches it when its turn
    // comes. Answers the grant's id. When the durable commit fails nothing is asked of the
    // host: the grant is refused (its counts given back) and `answer` hears it next frame.
    static int Enqueue(const std::string& feature, int row, Answer answer, int extra = 0);
    // The id the next Enqueue answers.
    static int NextId();
    // Makes `answer` the requester of an open grant (a panel shown again after a restart).
    static void Listen(int id, Answer answer);
    // Launches the next grant when none is in flight and the SDK is ready (polling while
    // it is not); first settles a grant an earlier run launched and never heard back on.
    static void Pump();
    // Grants not yet settled.
    static int OpenCount();
    static std::optional<Grant> Find(int id);
    // The queue in the current store, oldest first.
    static std::vector<Grant> Grants();
    // The queue as `lanesweep grants` prints it: {"grants": [{"id", "feature", "row",
    // "state", "queued_ms", "launched_ms", "settled_ms", "launches", "settled_by",
    // "cash_before", "coin_before"}], "open": N}.
    static nlohmann::json ToJson(const std::vector<Grant>& grants);
    // The grants of a stored queue text; unreadable entries are skipped with a log line.
    static std::vector<Grant> Parse(const std::string& text);
    static const char* StateName(State state);
    // Forgets the process-wide state (the next use reads the store again).
    static void ResetStatics();

private:
    static std::vector<Grant>& Loaded();
    static void TakeOverLuckyDrawList(engine::KeyValueStore& store);
    static Grant* FindLoaded(int id);
    static void Store();
    static bool CommitDurable();
    static void Launch(Grant& grant);
    static void OnAnswer(int generation, int id, bool success, const std::optional<RewardInCustomEvent>& reward);
    // Settles the grant: its state and what the feature's rule changes (Record), the
    // durable commit, then the requester and the next launch (Notify).
    static void Settle(Grant& grant, State state, const char* by, const std::optional<RewardInCustomEvent>& reward);
    static void Record(Grant& grant, State state, const char* by, const std::optional<RewardInCustomEvent>& reward);
    static void Notify(const Grant& settled, const std::optional<RewardInCustomEvent>& reward);
    static void SettleEarlierLaunch(Grant& grant);
    static void SchedulePoll();

    inline static std::vector<Grant> s_Grants;
    inline static std::map<int, Answer> s_Answers;     // the requesters of this run
    inline static const void* s_LoadedFrom = nullptr;  // the store s_Grants was read from
    inline static int s_Awaiting = 0;                  // the grant whose answer is on its way
    inline static bool s_PollScheduled = false;
    inline static int s_Generation = 0;
};
