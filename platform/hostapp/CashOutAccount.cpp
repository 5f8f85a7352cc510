/*
 * Keeps one account row and an append-only history in SQLite, with a copy of the balances in
 * memory. Opening checks the format and loads that copy; Record then writes balance and history in
 * one transaction and updates the copy only after the commit, so balances() never runs ahead of
 * the file. Failures inside travel as DbError, whose damaged flag decides whether the constructor
 * replaces the file or gives up. The read-only path through OpenExisting shares Open but neither
 * creates, repairs nor changes the account.
 */
#include "platform/hostapp/CashOutAccount.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "platform/engine/Console.h"
#include "platform/engine/NewFile.h"

namespace hostapp {

namespace {

// Stored in the file as user_version. Open treats any other number as damage and the constructor
// then sets the file aside, so raising this without a migration in Open would start existing
// players on new accounts.
constexpr int kSchemaVersion = 1;
// How long a statement waits for another connection's lock before it fails as busy.
constexpr int kBusyTimeoutMs = 5000;

// Separates a file whose content is unusable (damaged true, may be moved aside) from a failure
// around it, such as a lock or missing permission, where the account may be intact and must stay
// in place.
class DbError : public std::runtime_error {
public:
    DbError(const std::string& what, bool damaged) : std::runtime_error(what), damaged(damaged) {}
    bool damaged;
};

// Only these two codes speak about the file's content. Adding a transient one, such as busy, would
// make the constructor discard a good account.
bool IsDamageCode(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

// For SQL without parameters or results. The message is allocated by SQLite, so it is copied and
// freed before the throw.
void Execute(sqlite3* db, const char* sql) {
    char* message = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errstr(code);
        sqlite3_free(message);
        throw DbError(text, IsDamageCode(code));
    }
}

// One prepared statement, finalised on every path.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        const int code = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
        // When this throws, the destructor does not run, but a failed prepare leaves stmt_ null,
        // so there is nothing to finalise.
        if (code != SQLITE_OK) throw DbError(sqlite3_errmsg(db), IsDamageCode(code));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The Bind overloads return the statement so calls can be chained. Parameter positions start
    // at 1, while the column numbers of Int, Real and Text start at 0.
    Statement& Bind(int at, int64_t value) { return Check(sqlite3_bind_int64(stmt_, at, value)); }
    Statement& Bind(int at, double value) { return Check(sqlite3_bind_double(stmt_, at, value)); }
    Statement& Bind(int at, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the string may be gone before Step
        // runs.
        return Check(sqlite3_bind_text(stmt_, at, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
    }
    // True while a row is available.
    bool Step() {
        // A statement that returns no rows does its work in this call and gives false, so false is
        // not a failure; failures throw.
        const int code = sqlite3_step(stmt_);
        if (code == SQLITE_ROW) return true;
        if (code == SQLITE_DONE) return false;
        throw DbError(sqlite3_errmsg(db_), IsDamageCode(code));
    }
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    double Real(int column) const { return sqlite3_column_double(stmt_, column); }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        // SQLite returns a null pointer for a NULL value, which must not reach the std::string
        // constructor.
        return text ? reinterpret_cast<const char*>(text) : "";
    }

private:
    Statement& Check(int code) {
        if (code != SQLITE_OK) throw DbError(sqlite3_errmsg(db_), false);
        return *this;
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Wall-clock time, used to give a file that is set aside a distinct name.
int64_t WallMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Cash in the shown currency is held to the cent.
double Cents(double value) { return std::round(value * 100) / 100; }

}  // namespace

// Creates the file if absent, opens it, and makes one attempt at a replacement if the content
// turns out to be unusable.
CashOutAccount::CashOutAccount(std::filesystem::path file, const BonanzaConfig& start) : file_(std::move(file)) {
    // Errors collected here are not examined; a folder that could not be made shows up as a
    // failure to create the file.
    std::error_code ignored;
    std::filesystem::create_directories(file_.parent_path(), ignored);
    // Tested before anything else touches the file, because exists() follows links and would judge
    // the target instead.
    if (engine::IsSymbolicLink(file_)) {
        throw std::runtime_error("cash-out account " + file_.string() +
                                 " is a symbolic link; it is never opened through one");
    }
    try {
        if (!std::filesystem::exists(file_)) CreateFile(start);
        Open(&start);
    } catch (const DbError& error) {
        // SQLite can hand out a handle even when opening fails, and the file has to be closed
        // before it is renamed.
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        // A busy or unwritable file is reported, not replaced: its balances may be perfectly good.
        if (!error.damaged) throw std::runtime_error("cash-out account " + file_.string() + ": " + error.what());
        const std::filesystem::path aside = file_.string() + ".damaged-" + std::to_string(WallMs());
        engine::Console::Error("cash-out account " + file_.string() + " is damaged (" + error.what() + "); moved to " +
                               aside.string() + ", a new account starts");
        std::filesystem::rename(file_, aside, ignored);
        // The log and its index belong to the file just moved. Left behind, they would sit beside
        // the new account under the names SQLite looks for.
        for (const char* companion : {"-wal", "-shm"}) std::filesystem::remove(file_.string() + companion, ignored);
        // A second failure is final, so a folder that cannot hold an account does not cause a loop
        // of replacements.
        try {
            CreateFile(start);
            Open(&start);
        } catch (const DbError& again) {
            throw std::runtime_error("cash-out account " + file_.string() + ": " + again.what());
        }
    }
}

// Only stores the path; OpenExisting calls Open afterwards, so db_ is null until then. The
// ReadOnly tag keeps this apart from the constructor that creates files.
CashOutAccount::CashOutAccount(std::filesystem::path file, ReadOnly) : file_(std::move(file)) {}

std::unique_ptr<CashOutAccount> CashOutAccount::OpenExisting(const std::filesystem::path& file, std::string& error) {
    if (!std::filesystem::exists(file)) {
        error = "no cash-out account at " + file.string();
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<CashOutAccount> account(new CashOutAccount(file, ReadOnly{}));
    try {
        try {
            account->Open(nullptr);
        } catch (const DbError& failure) {
            // Reading a WAL file needs its index beside it, which a read-only folder cannot
            // take; without a log of uncommitted pages the main file alone is the account.
            if (failure.damaged || std::filesystem::exists(file.string() + "-wal")) throw;
            // The failed first attempt may have left a handle, which the next Open would
            // overwrite.
            if (account->db_) sqlite3_close(account->db_);
            account->db_ = nullptr;
            account->Open(nullptr, true);
        }
    } catch (const DbError& failure) {
        error = "cash-out account " + file.string() + ": " + failure.what();
        return nullptr;
    }
    return account;
}

CashOutAccount::~CashOutAccount() {
    if (db_) sqlite3_close(db_);
}

// A null start selects read-only access; the balances in it are not read here. On failure db_ may
// be left set, and the caller or the destructor closes it.
void CashOutAccount::Open(const BonanzaConfig* start, bool immutable) {
    int flags = (start ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOFOLLOW;
    std::string name = file_.string();
    if (immutable) {
        flags |= SQLITE_OPEN_URI;
        std::string uri = "file:";
        // The immutable option can only be passed in a URI, where these three characters have a
        // meaning of their own. Going character by character avoids escaping twice: "a#1%.sqlite"
        // becomes "a%231%25.sqlite".
        for (const char c : name) uri += c == '%' ? "%25" : c == '?' ? "%3F" : c == '#' ? "%23" : std::string(1, c);
        name = uri + "?immutable=1";
    }
    if (const int code = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr); code != SQLITE_OK) {
        throw DbError(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code), IsDamageCode(code));
    }
    // Set before the first query, which can already meet a lock held by another process.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    int64_t version = 0;
    {
        Statement query(db_, "PRAGMA user_version");
        if (query.Step()) version = query.Int(0);
    }
    // SQLite reports 0 for a database that never set user_version, and also for an empty file, so
    // the table count tells the two apart for the message. Both count as damage.
    if (version == 0) {
        // An account is made whole before it gets its name, so one without its tables
        // (an emptied file) is damage, like a foreign one.
        Statement tables(db_, "SELECT count(*) FROM sqlite_master");
        if (tables.Step() && tables.Int(0) > 0) throw DbError("a foreign file, not a cash-out account", true);
        throw DbError("it is empty, without the account's tables", true);
    } else if (version != kSchemaVersion) {
        throw DbError("unknown account format " + std::to_string(version), true);
    }
    // These settings are for the writing connection; a read-only one must leave the journal mode
    // alone.
    if (start) {
        Execute(db_, "PRAGMA journal_mode = WAL");
        Execute(db_, "PRAGMA synchronous = FULL");  // money: a commit survives a power cut too
    }
    LoadBalances();
}

// Builds the database under NewFile's temporary path and gives it its real name last, so an
// interruption midway leaves no partial account under file_. Errors from NewFile are turned into
// DbError with damaged false, since no account content was judged.
void CashOutAccount::CreateFile(const BonanzaConfig& start) {
    std::unique_ptr<engine::NewFile> made;
    try {
        made = std::make_unique<engine::NewFile>(file_);
        // The file only has to exist at this point; SQLite opens it by path, without the create
        // flag.
        made->Close();
    } catch (const std::system_error& error) {
        throw DbError(error.what(), false);
    }
    sqlite3* building = nullptr;
    const int code = sqlite3_open_v2(made->TemporaryPath().c_str(), &building,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    // Create and Execute work on db_, so the temporary database takes its place for the moment and
    // the former value waits in building until both exits put it back.
    std::swap(db_, building);
    try {
        if (code != SQLITE_OK) throw DbError(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code), false);
        Create(start);
        // WAL mode is recorded in the database file itself, so it survives the rename.
        Execute(db_, "PRAGMA journal_mode = WAL");
    } catch (...) {
        sqlite3_close(db_);
        db_ = building;
        throw;
    }
    // Closing the last connection moves the log's content into the main file. This must happen
    // before the commit below, which names only that one file.
    sqlite3_close(db_);
    db_ = building;
    try {
        made->Commit(false);
    } catch (const std::system_error& error) {
        throw DbError(error.what(), false);
    }
    // Reached only once the file has its final name, so isNew() stays false after a failed
    // creation.
    isNew_ = true;
}

void CashOutAccount::Create(const BonanzaConfig& start) {
    // Tables, first row and version number are committed together. If a step throws, CreateFile
    // closes the connection, which rolls the transaction back.
    Execute(db_, "BEGIN IMMEDIATE");
    Execute(db_,
            "CREATE TABLE account (id INTEGER PRIMARY KEY CHECK (id = 1), cash REAL NOT NULL, coin INTEGER NOT NULL, "
            "currency_flag TEXT NOT NULL, country TEXT NOT NULL, dollar_currency_rate REAL NOT NULL, "
            "scale REAL NOT NULL, local_currency REAL NOT NULL)");
    Execute(db_,
            "CREATE TABLE history (seq INTEGER PRIMARY KEY AUTOINCREMENT, time_ms INTEGER NOT NULL, "
            "event INTEGER NOT NULL, type TEXT NOT NULL, amount REAL NOT NULL, ok INTEGER NOT NULL)");
    // The id is fixed at 1, and the table's CHECK refuses any other, so the account can have just
    // one row.
    Statement insert(db_, "INSERT INTO account VALUES (1, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, Cents(start.cash))
        .Bind(2, int64_t{start.coin})
        .Bind(3, start.currencyFlag)
        .Bind(4, start.country)
        .Bind(5, start.dollarCurrencyRate)
        .Bind(6, start.scale)
        .Bind(7, start.localCurrency);
    insert.Step();
    Execute(db_, ("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    Execute(db_, "COMMIT");
}

// Column numbers follow the order of the SELECT list, so the two have to be changed together. A
// missing row counts as damage.
void CashOutAccount::LoadBalances() {
    Statement query(db_,
                    "SELECT cash, coin, currency_flag, country, dollar_currency_rate, scale, local_currency "
                    "FROM account WHERE id = 1");
    if (!query.Step()) throw DbError("the account row is missing", true);
    balances_.cash = query.Real(0);
    balances_.coin = query.Int(1);
    balances_.currencyFlag = query.Text(2);
    balances_.country = query.Text(3);
    balances_.dollarCurrencyRate = query.Real(4);
    balances_.scale = query.Real(5);
    balances_.localCurrency = query.Real(6);
}

// Writes the history entry and, when ok is true, the new balance. The update stores absolute
// values computed from balances_: with 12.50 held and a change of -10, it writes 2.50. Returns
// false after logging when the database refuses, with balances_ untouched.
bool CashOutAccount::Record(const Change& change, bool ok, double amount) {
    try {
        // Takes the write lock at the start, so a conflict appears before any statement has run.
        // It stands outside the inner try because a failed BEGIN leaves nothing to roll back.
        Execute(db_, "BEGIN IMMEDIATE");
        try {
            if (ok) {
                Statement update(db_, "UPDATE account SET cash = ?, coin = ? WHERE id = 1");
                update.Bind(1, Cents(balances_.cash + change.cash)).Bind(2, balances_.coin + change.coin);
                update.Step();
            }
            Statement insert(db_, "INSERT INTO history (time_ms, event, type, amount, ok) VALUES (?, ?, ?, ?, ?)");
            insert.Bind(1, change.timeMs)
                .Bind(2, int64_t{change.event})
                .Bind(3, change.type)
                .Bind(4, amount)
                .Bind(5, int64_t{ok ? 1 : 0});
            insert.Step();
            Execute(db_, "COMMIT");
        } catch (const DbError&) {
            // Called directly and its result ignored, since Execute could throw and hide the error
            // that caused the rollback.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (const DbError& error) {
        engine::Console::Error("cash-out account " + file_.string() + ": cannot record " + change.type + " " +
                               std::to_string(change.event) + " (" + error.what() + ")");
        return false;
    }
    // Repeats the arithmetic of the update, rounding included, so memory and file hold the same
    // figures after the commit.
    if (ok) {
        balances_.cash = Cents(balances_.cash + change.cash);
        balances_.coin += change.coin;
    }
    return true;
}

bool CashOutAccount::Apply(const Change& change) {
    // History has a single amount column: coins are recorded when the change has any, otherwise
    // the cash. A coin change of -50 is stored as -50, and a cash change of 1.239 with no coins as
    // 1.24.
    const double amount = change.coin != 0 ? static_cast<double>(change.coin) : Cents(change.cash);
    return Record(change, true, amount);
}

void CashOutAccount::RecordRefusal(int64_t timeMs, int event, const std::string& type) {
    // With ok false the zero cash and coin are never applied. A failed write is logged by Record
    // and not reported to the caller.
    Record({timeMs, event, type, 0, 0}, false, 0);
}

// Oldest first, since seq grows with each insert. Unlike Record, a read failure here is thrown to
// the caller.
std::vector<CashOutAccount::HistoryEntry> CashOutAccount::History() const {
    std::vector<HistoryEntry> entries;
    Statement query(db_, "SELECT seq, time_ms, event, type, amount, ok FROM history ORDER BY seq");
    while (query.Step()) {
        entries.push_back({query.Int(0), query.Int(1), static_cast<int>(query.Int(2)), query.Text(3), query.Real(4),
                           query.Int(5) != 0});
    }
    return entries;
}

int CashOutAccount::DebitsOf(int goodId) const {
    // The type filter matters because the event column holds reward row ids as well as good ids,
    // and the two may coincide. Refused attempts are left out by ok = 1.
    Statement query(db_, "SELECT count(*) FROM history WHERE ok = 1 AND event = ? AND type IN ('redeem', 'withdraw')");
    query.Bind(1, int64_t{goodId});
    return query.Step() ? static_cast<int>(query.Int(0)) : 0;
}

// Balances come from memory and the history from the file. The seq numbers are not exported; the
// order of the array carries them.
nlohmann::json CashOutAccount::ToJson() const {
    nlohmann::json history = nlohmann::json::array();
    for (const HistoryEntry& entry : History()) {
        history.push_back({{"time", entry.timeMs},
                           {"event", entry.event},
                           {"type", entry.type},
                           {"amount", entry.amount},
                           {"ok", entry.ok}});
    }
    return {{"cash", balances_.cash},
            {"coin", balances_.coin},
            {"currency_flag", balances_.currencyFlag},
            {"country", balances_.country},
            {"dollar_currency_rate", balances_.dollarCurrencyRate},
            {"scale", balances_.scale},
            {"local_currency", balances_.localCurrency},
            {"history", std::move(history)}};
}

}  // namespace hostapp
