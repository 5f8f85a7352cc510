#pragma once
// The player's account on the cash-out SDK's server, kept in its own SQLite file
// (<data>/host/cashout.sqlite) the way a server keeps it across app runs: cash in the
// shown currency, coins, currency data, and the history of every credit and debit. A
// credit or debit changes the balance and adds its history entry in one transaction, so
// a killed process leaves either both or neither.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/hostapp/BonanzaConfig.h"

struct sqlite3;

namespace hostapp {

class CashOutAccount {
public:
    static constexpr const char* kFileName = "cashout.sqlite";
    // History entry types.
    static constexpr const char* kCash = "cash";
    static constexpr const char* kCoin = "coin";
    static constexpr const char* kRedeem = "redeem";
    static constexpr const char* kWithdraw = "withdraw";
    static constexpr const char* kAdjust = "adjust";  // a change made on the server side

    struct Balances {
        double cash = 0;
        int64_t coin = 0;
        std::string currencyFlag = "$";
        std::string country = "us";
        double dollarCurrencyRate = 1;
        double scale = 1;
        double localCurrency = 1;
    };
    struct HistoryEntry {
        int64_t seq = 0;
        int64_t timeMs = 0;
        int event = 0;  // the reward row id, or the good id of a debit
        std::string type;
        double amount = 0;  // signed: debits are negative
        bool ok = false;
    };
    // One change of the account: cash and coins added (negative for a debit).
    struct Change {
        int64_t timeMs = 0;
        int event = 0;
        std::string type;
        double cash = 0;
        int64_t coin = 0;
    };

    // Opens the file, creating it (with `start`'s balances) when absent: made whole under
    // a temporary name and renamed into place, so an empty file is never an account. A
    // damaged, emptied or foreign file is moved aside to "<file>.damaged-<ms>" with a console error and a
    // new account starts. Throws std::runtime_error when no account file can be made.
    CashOutAccount(std::filesystem::path file, const BonanzaConfig& start);
    // Opens an existing file for reading only; null with `error` set when it cannot.
    static std::unique_ptr<CashOutAccount> OpenExisting(const std::filesystem::path& file, std::string& error);
    ~CashOutAccount();
    CashOutAccount(const CashOutAccount&) = delete;
    CashOutAccount& operator=(const CashOutAccount&) = delete;

    const Balances& balances() const { return balances_; }
    bool isNew() const { return isNew_; }
    const std::filesystem::path& file() const { return file_; }

    // Applies the change and records it as ok; false (nothing changed) when the file
    // cannot be written.
    bool Apply(const Change& change);
    // Records a refused request (ok false); balances are untouched.
    void RecordRefusal(int64_t timeMs, int event, const std::string& type);

    std::vector<HistoryEntry> History() const;
    // Ok debits of good `goodId`.
    int DebitsOf(int goodId) const;
    // {"cash", "coin", "currency_flag", "country", "dollar_currency_rate", "scale",
    //  "local_currency", "history": [{"time", "event", "type", "amount", "ok"}]}
    nlohmann::json ToJson() const;

private:
    struct ReadOnly {};
    CashOutAccount(std::filesystem::path file, ReadOnly);
    void Open(const BonanzaConfig* start, bool immutable = false);
    // Makes the file whole under a temporary name and renames it into place.
    void CreateFile(const BonanzaConfig& start);
    void Create(const BonanzaConfig& start);
    void LoadBalances();
    bool Record(const Change& change, bool ok, double amount);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    Balances balances_;
    bool isNew_ = false;
};

}  // namespace hostapp
