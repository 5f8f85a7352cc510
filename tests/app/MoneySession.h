#pragma once
// A money user's data folder for the tests that stop the game at the worst moments, and
// the one check they all make: for every reward row, the grants the store counts (life
// counters of the main and the lucky-draw store, the piggy bank's stars and stage marks)
// equal the credits the cash-out account holds, and nothing is left in the grant queue.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "support/GameProcess.h"

namespace apptest {

struct MoneySession {
    std::optional<int> gameVersion;  // 1: an older install (level rewards, keys, grid)
    double answerSeconds = 1;
    double failRate = 0;
    bool piggyBank = false;  // the piggy bank's entrances on (a build switch, off as shipped)

    // Settings with the SDK keys, the host configuration (a money user, the SDK ready after
    // 0.2 s) and the install's version, in `data` and beside it.
    void Prepare(const std::filesystem::path& data) const {
        std::filesystem::create_directories(data);
        const nlohmann::json settings = {{"LANESWEEP_PRO_KEY", "p"},
                                         {"LANESWEEP_ACCESS_KEY", "a"},
                                         {"LANESWEEP_BONANZA_KEY", "k"},
                                         {"LANESWEEP_BONANZA_SECRET", "s"},
                                         {"LANESWEEP_PIGGY_BANK", piggyBank}};
        testsupport::WriteText(data / "settings.json", settings.dump());
        const nlohmann::json host = {
            {"buy", {{"user_type", 3}}},
            {"bonanza",
             {{"ready_after_seconds", 0.2}, {"answer_delay_seconds", answerSeconds}, {"fail_rate", failRate}}}};
        testsupport::WriteText(HostConfig(data), host.dump());
        if (gameVersion) {
            testsupport::RunLanesweep("store set game_version " + std::to_string(*gameVersion) + " --data-dir " +
                                      data.string());
        }
    }
    static std::filesystem::path HostConfig(const std::filesystem::path& data) {
        return data.parent_path() / (data.filename().string() + "-host.json");
    }
    // The options of a headless run on the folder.
    static std::string Options(const std::filesystem::path& data) {
        return "--headless --now 2026-03-02T09:00:00 --host-config " + HostConfig(data).string() + " --data-dir " +
               data.string();
    }
};

struct Ledger {
    std::map<int, int> counted;   // row -> life count in the stores
    std::map<int, int> credited;  // row -> ok credits in the account
    int open = -1;                // grants not settled
    int refused = 0;

    // Rows whose count and credits differ: "row: counted N, credited M".
    std::string Mismatches() const {
        std::string text;
        std::map<int, int> rows = counted;
        rows.insert(credited.begin(), credited.end());
        for (const auto& [row, ignored] : rows) {
            const int c = counted.count(row) ? counted.at(row) : 0;
            const int k = credited.count(row) ? credited.at(row) : 0;
            if (c != k)
                text +=
                    std::to_string(row) + ": counted " + std::to_string(c) + ", credited " + std::to_string(k) + "; ";
        }
        return text;
    }
    int Credits() const {
        int total = 0;
        for (const auto& [row, n] : credited) total += n;
        return total;
    }

    static Ledger Of(const std::filesystem::path& data) {
        Ledger ledger;
        const std::string folder = " --data-dir " + data.string();
        const nlohmann::json store =
            nlohmann::json::parse(testsupport::RunLanesweep("store dump" + folder).out, nullptr, false);
        const nlohmann::json account =
            nlohmann::json::parse(testsupport::RunLanesweep("host account" + folder).out, nullptr, false);
        const nlohmann::json grants =
            nlohmann::json::parse(testsupport::RunLanesweep("grants" + folder).out, nullptr, false);
        if (store.is_object()) {
            for (const auto& [key, value] : store.items()) {
                for (const std::string prefix : {"life_reward_pool_count_", "ld_life_rewardpool_count"}) {
                    if (key.rfind(prefix, 0) == 0 && value.is_number_integer() && value.get<int>() != 0) {
                        ledger.counted[std::stoi(key.substr(prefix.size()))] += value.get<int>();
                    }
                }
            }
        }
        if (store.is_object()) {
            // The piggy bank counts in stars and stage marks: a task star (row 21) is a star
            // in the jar or one the jar's paid stages spent (6 and 12), a stage (13, 14) its mark.
            const int stage1 = store.value("task_reward_1", 0), stage2 = store.value("task_reward_2", 0);
            const int stars = store.value("task_star_amount", 0) + 6 * stage1 + 12 * stage2;
            for (const auto& [row, n] : {std::pair{21, stars}, std::pair{13, stage1}, std::pair{14, stage2}}) {
                if (n != 0) ledger.counted[row] += n;
            }
        }
        if (account.is_object()) {
            for (const auto& entry : account["history"]) {
                const std::string type = entry["type"];
                if (entry["ok"] == true && (type == "cash" || type == "coin"))
                    ++ledger.credited[entry["event"].get<int>()];
            }
        }
        if (grants.is_object()) {
            ledger.open = grants["open"];
            for (const auto& grant : grants["grants"]) ledger.refused += grant["state"] == "refused" ? 1 : 0;
        }
        return ledger;
    }
};

}  // namespace apptest
