/*
 * Keeps reward grants in a stored queue and launches them through the host SDK one at a time,
 * oldest first. Enqueue saves a grant as Pending and calls Pump; Launch saves it as Launched with
 * the balances read beforehand, then asks the host; OnAnswer settles it as Credited or Refused,
 * and Notify tells the requester and pumps again. A grant found Launched with no answer awaited is
 * judged by the balances instead. The host is asked only after a successful commit, and
 * s_Generation makes callbacks from before a store change or reset do nothing.
 */
#include "economy/GrantQueue.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "economy/GrantRules.h"
#include "foundation/Log.h"
#include "foundation/MessageCtrl.h"
#include "host/BonanzaSDK.h"
#include "host/CompanySDKInterfacesBonanza.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"

using nlohmann::json;

namespace {

// The device clock, so a headless run started at a fixed time stores the same times
// each run (state digests and replays repeat).
int64_t NowMs() { return (engine::DeviceClock::UtcNow().Ticks() - engine::DateTime::kUnixEpochTicks) / 10'000; }

engine::KeyValueStore* CurrentStore() {
    engine::Engine* running = engine::Engine::CurrentOrNull();
    return running ? &running->store() : nullptr;
}

std::optional<GrantQueue::State> StateOf(const std::string& name) {
    for (GrantQueue::State state : {GrantQueue::State::Pending, GrantQueue::State::Launched,
                                    GrantQueue::State::Credited, GrantQueue::State::Refused}) {
        if (name == GrantQueue::StateName(state)) return state;
    }
    return std::nullopt;
}

json GrantJson(const GrantQueue::Grant& g) {
    return {{"id", g.id},
            {"feature", g.feature},
            {"row", g.row},
            {"state", GrantQueue::StateName(g.state)},
            {"extra", g.extra},
            {"cash_before", g.cashBefore},
            {"coin_before", g.coinBefore},
            {"queued_ms", g.queuedMs},
            {"launched_ms", g.launchedMs},
            {"settled_ms", g.settledMs},
            {"launches", g.launches},
            {"settled_by", g.settledBy}};
}

}  // namespace

// These names are also the stored form, which StateOf reads back, so renaming one makes Parse skip
// entries saved under the old name.
const char* GrantQueue::StateName(State state) {
    switch (state) {
        case State::Pending:
            return "pending";
        case State::Launched:
            return "launched";
        case State::Credited:
            return "credited";
        case State::Refused:
            return "refused";
    }
    return "pending";
}

std::vector<GrantQueue::Grant> GrantQueue::Parse(const std::string& text) {
    std::vector<Grant> grants;
    if (text.empty()) return grants;
    const json list = json::parse(text, nullptr, false);
    if (!list.is_array()) {
        Log::printc("grant queue: the stored queue is unreadable");
        return grants;
    }
    // Each entry has its own try block, so a bad one costs only itself. The id, feature, row and a
    // known state are required; other fields take defaults when absent, but text where a number
    // belongs drops the entry.
    for (const json& entry : list) {
        try {
            Grant g;
            g.id = entry.at("id").get<int>();
            g.feature = entry.at("feature").get<std::string>();
            g.row = entry.at("row").get<int>();
            const std::optional<State> state = StateOf(entry.at("state").get<std::string>());
            if (!state) throw std::runtime_error("unknown state");
            g.state = *state;
            g.extra = entry.value("extra", 0);
            g.cashBefore = entry.value("cash_before", -1.0);
            g.coinBefore = entry.value("coin_before", int64_t{-1});
            g.queuedMs = entry.value("queued_ms", int64_t{0});
            g.launchedMs = entry.value("launched_ms", int64_t{0});
            g.settledMs = entry.value("settled_ms", int64_t{0});
            g.launches = entry.value("launches", 0);
            g.settledBy = entry.value("settled_by", std::string());
            grants.push_back(std::move(g));
        } catch (const std::exception& error) {
            Log::printc("grant queue: unreadable entry skipped", entry.dump(), error.what());
        }
    }
    return grants;
}

json GrantQueue::ToJson(const std::vector<Grant>& grants) {
    json list = json::array();
    int open = 0;
    for (const Grant& g : grants) {
        list.push_back(GrantJson(g));
        open += g.settled() ? 0 : 1;
    }
    return {{"grants", list}, {"open", open}};
}

std::vector<GrantQueue::Grant>& GrantQueue::Loaded() {
    engine::KeyValueStore* store = CurrentStore();
    // A change of store drops what belonged to the old one: answers, the awaited id and, through
    // the generation, pending timers. s_LoadedFrom is set first because TakeOverLuckyDrawList
    // calls Store, which comes back here and must not load again.
    if (store != s_LoadedFrom) {
        s_LoadedFrom = store;
        s_Grants = store ? Parse(store->GetString(kStoreKey, "")) : std::vector<Grant>{};
        s_Answers.clear();
        s_Awaiting = 0;
        s_PollScheduled = false;
        ++s_Generation;
        if (store) TakeOverLuckyDrawList(*store);
    }
    return s_Grants;
}

void GrantQueue::TakeOverLuckyDrawList(engine::KeyValueStore& store) {
    const std::string text = store.GetString(kOldLuckyDrawKey, "");
    if (text.empty()) return;
    // Entries "row,type,amount,before,serial;": before is the balance of the win's type
    // (1 cash, 2 coins) read before its launch, -1 when it was not launched.
    std::istringstream entries(text);
    int next = store.GetInt(kNextIdKey, 1);
    for (const Grant& g : s_Grants) next = std::max(next, g.id + 1);
    for (std::string entry; std::getline(entries, entry, ';');) {
        std::istringstream fields(entry);
        int row = 0, type = 0, serial = 0;
        double amount = 0, before = -1;
        char c1 = 0, c2 = 0, c3 = 0, c4 = 0;
        fields >> row >> c1 >> type >> c2 >> amount >> c3 >> before >> c4 >> serial;
        if (fields.fail() || c1 != ',' || c2 != ',' || c3 != ',' || c4 != ',') continue;
        // The entry 7,2,100,40,3 becomes row 7 as Launched with 40 coins before and the cash
        // unknown; 7,2,100,-1,3 becomes Pending. Amount and serial are read only to check the
        // entry's form.
        Grant grant;
        grant.id = next++;
        grant.feature = kLuckyDraw;
        grant.row = row;
        grant.queuedMs = NowMs();
        if (before >= 0) {
            // Launched: judged by the one balance it kept (the other marked unknown).
            grant.state = State::Launched;
            grant.cashBefore = type == 1 ? before : kUnknownBalance;
            grant.coinBefore = type == 1 ? kUnknownBalance : static_cast<int64_t>(before);
            grant.launches = 1;
        }
        s_Grants.push_back(grant);
    }
    // The counter, the removal of the old key and the new list are all set before the one commit.
    // With the old key gone, the entries are not taken over twice.
    store.SetInt(kNextIdKey, next);
    store.DeleteKey(kOldLuckyDrawKey);
    Store();
    CommitDurable();
}

GrantQueue::Grant* GrantQueue::FindLoaded(int id) {
    for (Grant& g : Loaded()) {
        if (g.id == id) return &g;
    }
    return nullptr;
}

std::optional<GrantQueue::Grant> GrantQueue::Find(int id) {
    const Grant* g = FindLoaded(id);
    return g ? std::optional<Grant>(*g) : std::nullopt;
}

std::vector<GrantQueue::Grant> GrantQueue::Grants() { return Loaded(); }

int GrantQueue::OpenCount() {
    const auto& grants = Loaded();
    return static_cast<int>(std::count_if(grants.begin(), grants.end(), [](const Grant& g) { return !g.settled(); }));
}

void GrantQueue::Store() {
    engine::KeyValueStore* store = CurrentStore();
    if (!store) return;
    std::vector<Grant>& grants = Loaded();
    // Only the newest settled grants stay listed.
    size_t settled =
        static_cast<size_t>(std::count_if(grants.begin(), grants.end(), [](const Grant& g) { return g.settled(); }));
    // Works from the front, so the oldest settled grants go first and open ones stay. With a limit
    // of 2, a list of settled 1, open 2, settled 3 and settled 4 loses only grant 1. Erasing
    // shifts the later elements, so a reference into the list may name another grant after a trim.
    for (auto it = grants.begin(); settled > kSettledKept && it != grants.end();) {
        if (it->settled()) {
            it = grants.erase(it);
            --settled;
        } else {
            ++it;
        }
    }
    json list = json::array();
    for (const Grant& g : grants) list.push_back(GrantJson(g));
    store->SetString(kStoreKey, list.dump());
}

bool GrantQueue::CommitDurable() {
    engine::KeyValueStore* store = CurrentStore();
    return store && store->CommitDurable();
}

int GrantQueue::NextId() {
    engine::KeyValueStore* store = CurrentStore();
    int id = store ? store->GetInt(kNextIdKey, 1) : 1;
    for (const Grant& g : Loaded()) id = std::max(id, g.id + 1);
    return id;
}

// Attaches an answer to an open grant, replacing an earlier one. Answers live in memory only, so
// after a restart a requester has to call this again to be told.
void GrantQueue::Listen(int id, Answer answer) {
    const Grant* g = FindLoaded(id);
    if (!g || g->settled() || !answer) return;
    s_Answers[id] = std::move(answer);
}

int GrantQueue::Enqueue(const std::string& feature, int row, Answer answer, int extra) {
    engine::KeyValueStore* store = CurrentStore();
    Grant grant;
    grant.id = NextId();
    grant.feature = feature;
    grant.row = row;
    grant.extra = extra;
    grant.queuedMs = NowMs();
    s_Grants.push_back(grant);
    if (store) store->SetInt(kNextIdKey, grant.id + 1);
    Store();
    Log::printc("grant queued", grant.id, feature, row);
    // Registered before Pump, so that an answer given during the launch itself already finds it.
    if (answer) s_Answers[grant.id] = std::move(answer);
    if (!CommitDurable()) {
        // Not durable: asking the host now could pay a grant a crash would forget. It is
        // refused at once (nothing may launch it); its requester hears it next frame,
        // after it has shown the win it is about to show.
        Log::printc("grant refused: the store could not be saved", grant.id);
        if (Grant* kept = FindLoaded(grant.id)) Record(*kept, State::Refused, "store", std::nullopt);
        Store();  // the refusal and what it gives back reach the file together, whenever it takes them
        const int generation = s_Generation;
        const int id = grant.id;
        auto tell = [generation, id] {
            if (generation != s_Generation) return;
            if (const Grant* g = FindLoaded(id)) Notify(*g, std::nullopt);
        };
        // Without an SDK there is no timer to defer with, so the requester is told before Enqueue
        // returns the id.
        if (BonanzaSDK* sdk = BonanzaSDK::Instance()) {
            sdk->Invoke(tell, 0);
        } else {
            tell();
        }
        return grant.id;
    }
    Pump();
    return grant.id;
}

// At most one live poll waits at a time. The flag is cleared before Pump runs, so Pump can
// schedule the next poll if the SDK is still not ready.
void GrantQueue::SchedulePoll() {
    if (s_PollScheduled) return;
    BonanzaSDK* sdk = BonanzaSDK::Instance();
    if (!sdk) return;
    s_PollScheduled = true;
    const int generation = s_Generation;
    sdk->Invoke(
        [generation] {
            if (generation != s_Generation) return;
            s_PollScheduled = false;
            Pump();
        },
        kReadyPollSeconds);
}

void GrantQueue::Pump() {
    std::vector<Grant>& grants = Loaded();
    if (s_Awaiting != 0) return;
    const auto open = std::find_if(grants.begin(), grants.end(), [](const Grant& g) { return !g.settled(); });
    if (open == grants.end()) return;
    if (!BonanzaSDK::Instance()) return;
    if (!CompanySDKInterfacesBonanza::IsSDKReady()) {
        SchedulePoll();
        return;
    }
    // Only the front grant is ever launched, so a launched one is the front one.
    if (open->state == State::Launched) {
        SettleEarlierLaunch(*open);
        return;  // the settling pumps again
    }
    Launch(*open);
}

void GrantQueue::Launch(Grant& grant) {
    const float cash = CompanySDKInterfacesBonanza::GetCash();
    const int coin = CompanySDKInterfacesBonanza::GetCoin();
    if (cash < 0 || coin < 0) {
        // No balance to judge the launch by after a crash: wait until the SDK has one.
        SchedulePoll();
        return;
    }
    grant.state = State::Launched;
    grant.cashBefore = cash;
    grant.coinBefore = coin;
    grant.launchedMs = NowMs();
    ++grant.launches;
    Store();
    if (!CommitDurable()) {
        // The host has not been asked yet, so the grant can go back to Pending and be tried again
        // at the next poll.
        grant.state = State::Pending;
        Store();
        SchedulePoll();
        return;
    }
    // Set before LaunchEvent, since OnAnswer ignores an id that is not awaited, even if the answer
    // arrives during the call. The callback carries the id and not a reference, because the list
    // may move its grants before the answer comes.
    s_Awaiting = grant.id;
    const int generation = s_Generation;
    const int id = grant.id;
    Log::printc("grant launched", id, grant.feature, grant.row);
    BonanzaSDK::Instance()->LaunchEvent(
        grant.row, [generation, id](bool success, const std::optional<RewardInCustomEvent>& reward) {
            OnAnswer(generation, id, success, reward);
        });
}

void GrantQueue::OnAnswer(int generation, int id, bool success, const std::optional<RewardInCustomEvent>& reward) {
    if (generation != s_Generation || id != s_Awaiting) {
        Log::printc("grant answer with no grant in flight ignored", id);
        return;
    }
    // Cleared before settling, because Settle ends in Pump, which does nothing while a grant is
    // awaited. It also means a second answer to the same launch is ignored.
    s_Awaiting = 0;
    Grant* grant = FindLoaded(id);
    if (!grant) return;
    Settle(*grant, success ? State::Credited : State::Refused, "answer", reward);
}

void GrantQueue::SettleEarlierLaunch(Grant& grant) {
    const double cash = CompanySDKInterfacesBonanza::GetCash();
    const int64_t coin = CompanySDKInterfacesBonanza::GetCoin();
    if (cash < 0 || coin < 0) {
        SchedulePoll();
        return;
    }
    // One changed balance is enough to count as paid. With 12.5 cash and 300 coins stored, finding
    // 12.5 and 300 launches the grant again, while 12.5 and 350 settles it as Credited. An unknown
    // balance counts as unchanged and leaves the decision to the other.
    const bool cashSame = grant.cashBefore == kUnknownBalance || cash == grant.cashBefore;
    const bool coinSame = grant.coinBefore == kUnknownBalance || coin == grant.coinBefore;
    if (cashSame && coinSame) {
        Log::printc("grant launched by an earlier run did not land; launched again", grant.id);
        // Set back to Pending first, so if the commit fails the next poll finds an ordinary
        // pending grant and launches it.
        grant.state = State::Pending;
        Store();
        if (!CommitDurable()) {
            SchedulePoll();
            return;
        }
        Launch(grant);
        return;
    }
    Log::printc("grant launched by an earlier run landed", grant.id, cash, coin);
    Settle(grant, State::Credited, "balance", std::nullopt);
}

// Changes the grant and applies its rules, but leaves saving and telling the requester to the
// caller. Enqueue calls it directly because it delays the telling.
void GrantQueue::Record(Grant& grant, State state, const char* by, const std::optional<RewardInCustomEvent>& reward) {
    grant.state = state;
    grant.settledMs = NowMs();
    grant.settledBy = by;
    Log::printc("grant settled", grant.id, grant.feature, grant.row, StateName(state));
    GrantRules::Apply(grant, reward);
}

void GrantQueue::Settle(Grant& grant, State state, const char* by, const std::optional<RewardInCustomEvent>& reward) {
    Record(grant, state, by, reward);
    const Grant settled = grant;  // the store trim below may drop it from the list
    Store();
    CommitDurable();  // on failure the frame's commits keep trying
    Notify(settled, reward);
}

void GrantQueue::Notify(const Grant& settled, const std::optional<RewardInCustomEvent>& reward) {
    // The balances follow every settled grant; a requester that wants the refreshed
    // balance asks again in its answer, which replaces this one-shot request.
    if (BonanzaSDK* sdk = BonanzaSDK::Instance()) sdk->UpdateUserInfo(nullptr);
    Answer answer;
    if (auto found = s_Answers.find(settled.id); found != s_Answers.end()) {
        // Taken out of the map before it runs, so it is called once and may itself enqueue grants,
        // which adds to the map.
        answer = std::move(found->second);
        s_Answers.erase(found);
    }
    if (answer) {
        answer(settled, reward);
    } else if (settled.state == State::Refused) {
        // Its requester is gone (a restart, a closed panel): the player still learns it.
        MessageCtrl::ShowMessage(kNotPaidText);
    }
    // Runs last so the requester hears of this grant before the queue moves on. If the answer has
    // already enqueued and launched another grant, Pump returns at once.
    Pump();
}

// Clears memory only; the stored queue stays and is read again when Loaded next finds a store.
// s_Generation is raised and not zeroed, so numbers held by old callbacks no longer match.
void GrantQueue::ResetStatics() {
    s_Grants.clear();
    s_Answers.clear();
    s_LoadedFrom = nullptr;
    s_Awaiting = 0;
    s_PollScheduled = false;
    ++s_Generation;
}
