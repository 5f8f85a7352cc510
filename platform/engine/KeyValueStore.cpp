#include "platform/engine/KeyValueStore.h"
#include "platform/engine/TestExitHook.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <zlib.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/engine/NewFile.h"

namespace engine {

namespace {

// An error while opening or writing the store file. A bad file (damaged, unreadable,
// foreign) is moved aside; any other failure (busy, out of memory, disk full) is not
// the file's fault and leaves it alone.
class StoreFileError : public std::runtime_error {
public:
    StoreFileError(const std::string& what, bool fileIsBad) : std::runtime_error(what), fileIsBad_(fileIsBad) {}
    bool FileIsBad() const { return fileIsBad_; }

private:
    bool fileIsBad_;
};

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Only a file whose content is damaged or foreign is the file's fault. A full disk,
// missing permissions, locks and I/O errors say nothing about the content: such a file
// stays where it is, untouched.
bool IsBadFileCode(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

const char* IoErrorDetail(int code) {
    switch (code) {
        case SQLITE_IOERR_WRITE:
            return "a write failed";
        case SQLITE_IOERR_FSYNC:
            return "a flush to disk failed";
        case SQLITE_IOERR_READ:
            return "a read failed";
        case SQLITE_IOERR_SHORT_READ:
            return "the file ends early";
        case SQLITE_IOERR_TRUNCATE:
            return "truncating failed";
        default:
            return nullptr;
    }
}

// What went wrong, in the user's terms first: a full disk or a folder without write
// permission is said so, whatever SQLite's own words are.
std::string Reason(sqlite3* db, int code) {
    const int primary = code & 0xff;
    const int error = db && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY ||
                             primary == SQLITE_FULL || primary == SQLITE_PERM)
                          ? sqlite3_system_errno(db)
                          : 0;
    if (primary == SQLITE_FULL || error == ENOSPC || error == EDQUOT) return "the disk is full";
    if (error == EACCES || error == EPERM) return "permission denied";
    if (error == EROFS) return "the file system is read-only";
    if (primary == SQLITE_READONLY) return "the file or its folder is read-only";
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (const char* detail = IoErrorDetail(code)) reason += std::string(", ") + detail;
    if (error != 0) reason += " (" + std::generic_category().message(error) + ")";
    return reason;
}

[[noreturn]] void Fail(sqlite3* db, int code, const std::string& what) {
    throw StoreFileError(what + ": " + Reason(db, code), IsBadFileCode(code));
}

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Statement statement(raw);
    if (code != SQLITE_OK) Fail(db, code, std::string("cannot prepare \"") + sql + "\"");
    return statement;
}

// Steps a statement that returns no rows, then resets it for the next use.
void Run(sqlite3* db, sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    if (code != SQLITE_DONE && code != SQLITE_ROW) {
        const std::string reason = Reason(db, code);
        sqlite3_reset(statement);
        throw StoreFileError(reason, IsBadFileCode(code));
    }
    sqlite3_reset(statement);
}

void Execute(sqlite3* db, const std::string& sql) {
    Statement statement = Prepare(db, sql.c_str());
    Run(db, statement.get());
}

// The first column of the first row of a statement without parameters.
sqlite3_stmt* StepFirstRow(sqlite3* db, sqlite3_stmt* statement, const char* sql) {
    const int code = sqlite3_step(statement);
    if (code != SQLITE_ROW) {
        if (code == SQLITE_DONE) throw StoreFileError(std::string("no answer to \"") + sql + "\"", true);
        Fail(db, code, std::string("cannot read \"") + sql + "\"");
    }
    return statement;
}

int64_t QueryInteger(sqlite3* db, const char* sql) {
    Statement statement = Prepare(db, sql);
    return sqlite3_column_int64(StepFirstRow(db, statement.get(), sql), 0);
}

std::string QueryText(sqlite3* db, const char* sql) {
    Statement statement = Prepare(db, sql);
    sqlite3_stmt* row = StepFirstRow(db, statement.get(), sql);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 0))) : std::string();
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A file path as the path of a "file:" URI.
std::string UriPath(const std::string& path) {
    std::string uri;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    return uri;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// A failed file operation in the user's terms, like Reason.
std::string FileReason(const std::system_error& error) {
    const std::error_code code = error.code();
    if (code == std::errc::no_space_on_device) return "the disk is full";
    if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted) {
        return "permission denied";
    }
    if (code == std::errc::read_only_file_system) return "the file system is read-only";
    return error.what();
}

// Bitwise equality, so that setting 0.0 over -0.0 or NaN over NaN counts as it should.
bool SameValue(const KeyValueStore::Value& a, const KeyValueStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        return std::bit_cast<uint32_t>(*x) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// The checksum of one row, over the key, the type and the value exactly as SQLite
// holds them (its storage class and bytes), so a single flipped bit anywhere in them
// shows. CRC-32 finds every single-bit and every short burst error. Bit 62 is set so
// SQLite always keeps it in eight bytes: a flip in its own record header then changes
// its size or type, never makes it NULL.
class RowChecksum {
public:
    static constexpr int64_t kMarker = int64_t{1} << 62;

    // Key and type as the store writes them: text and integer.
    RowChecksum(std::string_view key, int64_t type) : RowChecksum(SQLITE_TEXT, key, SQLITE_INTEGER, type) {}
    // Key and type as read, with their storage classes.
    RowChecksum(sqlite3_stmt* row)
        : RowChecksum(sqlite3_column_type(row, 0), ColumnBytes(row, 0), sqlite3_column_type(row, 1),
                      sqlite3_column_int64(row, 1)) {}
    int64_t OfInteger(int64_t value) { return Finish(SQLITE_INTEGER, &value, sizeof value); }
    int64_t OfReal(double value) {
        if (std::isnan(value)) return Finish(SQLITE_NULL, nullptr, 0);  // SQLite keeps a NaN as NULL
        return Finish(SQLITE_FLOAT, &value, sizeof value);
    }
    int64_t OfBytes(int storage, const void* bytes, size_t size) { return Finish(storage, bytes, size); }
    // The checksum of column `column` of a row as read.
    int64_t OfColumn(sqlite3_stmt* row, int column) {
        switch (sqlite3_column_type(row, column)) {
            case SQLITE_INTEGER:
                return OfInteger(sqlite3_column_int64(row, column));
            case SQLITE_FLOAT:
                return OfReal(sqlite3_column_double(row, column));
            case SQLITE_NULL:
                return Finish(SQLITE_NULL, nullptr, 0);
            case SQLITE_TEXT: {
                const void* text = sqlite3_column_text(row, column);
                return Finish(SQLITE_TEXT, text, static_cast<size_t>(sqlite3_column_bytes(row, column)));
            }
            default: {
                const void* blob = sqlite3_column_blob(row, column);
                return Finish(SQLITE_BLOB, blob, static_cast<size_t>(sqlite3_column_bytes(row, column)));
            }
        }
    }

private:
    RowChecksum(int keyStorage, std::string_view key, int typeStorage, int64_t type) {
        const unsigned char kinds[2] = {static_cast<unsigned char>(keyStorage),
                                        static_cast<unsigned char>(typeStorage)};
        Add(kinds, sizeof kinds);
        Add(key.data(), key.size());
        Add("\0", 1);
        AddInteger(type);
    }
    static std::string_view ColumnBytes(sqlite3_stmt* row, int column) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
        return bytes ? std::string_view(bytes, static_cast<size_t>(sqlite3_column_bytes(row, column)))
                     : std::string_view();
    }
    void Add(const void* bytes, size_t size) {
        if (size > 0) crc_ = crc32_z(crc_, static_cast<const Bytef*>(bytes), size);
    }
    void AddInteger(int64_t value) {
        unsigned char bytes[8];
        for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(static_cast<uint64_t>(value) >> (8 * i));
        Add(bytes, sizeof bytes);
    }
    int64_t Finish(int storage, const void* bytes, size_t size) {
        const unsigned char kind = static_cast<unsigned char>(storage);
        Add(&kind, 1);
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
            uint64_t bits = 0;
            std::memcpy(&bits, bytes, sizeof bits);
            AddInteger(static_cast<int64_t>(bits));
        } else {
            Add(bytes, size);
        }
        return kMarker | static_cast<int64_t>(crc_);
    }
    uLong crc_ = crc32_z(0, nullptr, 0);
};

}  // namespace

// The SQLite file: one table `kv(key, type, value, checksum)`, marked by its
// application id and format version. WAL journal with synchronous=NORMAL: a commit is
// on disk (in the OS cache) once it returns, so killing the process loses only
// uncommitted changes; only a power loss can roll back the last commits.
// A file is made whole under a temporary name and renamed into place, so a store file
// without the table is never one of ours. It holds nothing to lose yet, so it is made
// without a journal and without a sync (a rollback journal cost two transactions of
// four syncs each before the switch to WAL); the first commit's new log syncs the
// folder, the first checkpoint the file, and a commit under synchronous=FULL before
// then syncs both first, so such a commit never lands in a log whose main file could
// still vanish with a power loss. Files written before rows had checksums
// load as they are and gain them at their first read-write open.
// A durable commit runs under synchronous=FULL: the log is synced before it returns,
// with every earlier commit.
struct KeyValueStore::Database {
    static constexpr int32_t kApplicationId = 0x4C535753;  // "LSWS"
    static constexpr int32_t kFormatVersion = 1;
    static constexpr int kBusyTimeoutMs = 2000;
    static constexpr int kTypeInt = 0;
    static constexpr int kTypeFloat = 1;
    static constexpr int kTypeString = 2;
    static constexpr const char* kDamagedSuffix = ".damaged-";
    static constexpr const char* kCreateTable =
        "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, "
        "type INTEGER NOT NULL CHECK(type BETWEEN 0 AND 2), value, checksum INTEGER) WITHOUT ROWID";

    static constexpr int kSynchronousFull = 2;  // PRAGMA synchronous's FULL

    sqlite3* db = nullptr;
    std::filesystem::path path;
    bool unsyncedNewFile = false;  // made by Create, not yet synced by this connection
    Statement begin, commit, rollback, upsert, erase, eraseAll;

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() { Close(); }
    void Close() {
        begin.reset();
        commit.reset();
        rollback.reset();
        upsert.reset();
        erase.reset();
        eraseAll.reset();
        sqlite3_close_v2(db);
        db = nullptr;
    }

    // Makes a new, empty store at `file`, which must not exist: built under a temporary
    // name and renamed into place. Throws StoreFileError (never a bad-file one).
    static void Create(const std::filesystem::path& file) {
        std::unique_ptr<NewFile> made;
        try {
            made = std::make_unique<NewFile>(file);
            made->Close(false);
        } catch (const std::system_error& error) {
            throw StoreFileError(FileReason(error), false);
        }
        sqlite3* db = nullptr;
        struct Closer {
            sqlite3*& db;
            ~Closer() { sqlite3_close_v2(db); }
        } closer{db};
        const std::string name = made->TemporaryPath().string();
        if (const int code = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
            code != SQLITE_OK) {
            Fail(db, code, "cannot create it");
        }
        sqlite3_extended_result_codes(db, 1);
        QueryText(db, "PRAGMA journal_mode = OFF");
        Execute(db, "PRAGMA synchronous = OFF");
        Execute(db, "BEGIN");
        Execute(db, kCreateTable);
        Execute(db, "PRAGMA application_id = " + std::to_string(kApplicationId));
        Execute(db, "PRAGMA user_version = " + std::to_string(kFormatVersion));
        Execute(db, "COMMIT");
        QueryText(db, "PRAGMA journal_mode = WAL");
        sqlite3_close_v2(db);  // the last connection folds its log into the file and removes it
        db = nullptr;
        try {
            made->Commit(false, false);
        } catch (const std::system_error& error) {
            if (error.code() == std::errc::file_exists) return;  // made meanwhile: that one is opened
            throw StoreFileError(FileReason(error), false);
        }
    }

    // Opens the file and reads every row into `values`. Returns how many rows were of
    // no known type and were left alone. Throws StoreFileError.
    // `immutable` reads the file as it is, without the shared-memory index a WAL file
    // needs: the way to read a store in a folder nobody may write to.
    int Open(const std::filesystem::path& file, bool readOnly, std::map<std::string, Value>& values,
             bool immutable = false) {
        int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOFOLLOW;
        path = file;
        std::string name = file.string();
        if (immutable) {
            flags |= SQLITE_OPEN_URI;
            name = "file:" + UriPath(name) + "?immutable=1";
        }
        if (const int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr); code != SQLITE_OK) {
            Fail(db, code, "cannot open it");
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // A file that turns out to be bad is moved aside exactly as it was found.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        Execute(db, "BEGIN");
        const int64_t applicationId = QueryInteger(db, "PRAGMA application_id");
        const int64_t version = QueryInteger(db, "PRAGMA user_version");
        const int64_t objects = QueryInteger(db, "SELECT count(*) FROM sqlite_schema");
        Execute(db, "COMMIT");
        if (applicationId == 0 && version == 0 && objects == 0) {
            // Empty (or emptied): a store is never left without its table.
            throw StoreFileError("it is empty, without the store's table", true);
        }
        if (applicationId != kApplicationId) {
            throw StoreFileError("not a key-value store file (application id " + std::to_string(applicationId) + ")",
                                 true);
        }
        if (version != kFormatVersion) {
            throw StoreFileError(
                "store format " + std::to_string(version) + ", expected " + std::to_string(kFormatVersion), true);
        }
        if (const std::string check = QueryText(db, "PRAGMA quick_check"); check != "ok") {
            throw StoreFileError("damaged (" + check + ")", true);
        }
        if (!sqlite3_db_readonly(db, "main")) {
            QueryText(db, "PRAGMA journal_mode = WAL");
            Execute(db, "PRAGMA synchronous = NORMAL");
        }
        const bool checked =
            QueryInteger(db, "SELECT count(*) FROM pragma_table_info('kv') WHERE name = 'checksum'") > 0;
        std::vector<std::pair<std::string, int64_t>> unchecked;
        const int ignored = Load(values, checked, unchecked);
        if (readOnly) return ignored;

        if (!checked || !unchecked.empty()) AddChecksums(checked, unchecked);
        begin = Prepare(db, "BEGIN IMMEDIATE");
        commit = Prepare(db, "COMMIT");
        rollback = Prepare(db, "ROLLBACK");
        upsert = Prepare(db, "REPLACE INTO kv(key, type, value, checksum) VALUES (?1, ?2, ?3, ?4)");
        erase = Prepare(db, "DELETE FROM kv WHERE key = ?1");
        eraseAll = Prepare(db, "DELETE FROM kv");
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return ignored;
    }

    // Rows without a checksum (a file from before checksums, or rows an older build
    // wrote) get theirs, in one transaction.
    void AddChecksums(bool hasColumn, const std::vector<std::pair<std::string, int64_t>>& rows) {
        Execute(db, "BEGIN IMMEDIATE");
        try {
            if (!hasColumn) Execute(db, "ALTER TABLE kv ADD COLUMN checksum INTEGER");
            Statement update = Prepare(db, "UPDATE kv SET checksum = ?2 WHERE key = ?1");
            for (const auto& [key, checksum] : rows) {
                BindKey(update.get(), key);
                sqlite3_bind_int64(update.get(), 2, checksum);
                Run(db, update.get());
            }
            Execute(db, "COMMIT");
        } catch (...) {
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    // Reads every row whose checksum matches; a row whose checksum does not is damage.
    // Rows without one are listed in `unchecked` with the checksum they should have.
    int Load(std::map<std::string, Value>& values, bool checked,
             std::vector<std::pair<std::string, int64_t>>& unchecked) {
        Statement select =
            Prepare(db, checked ? "SELECT key, type, value, checksum FROM kv" : "SELECT key, type, value FROM kv");
        int ignored = 0;
        int code;
        while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
            sqlite3_stmt* row = select.get();
            const auto* keyBytes = static_cast<const char*>(sqlite3_column_blob(row, 0));
            std::string key(keyBytes ? keyBytes : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
            const int64_t type = sqlite3_column_int64(row, 1);
            const int64_t expected = RowChecksum(row).OfColumn(row, 2);
            if (!checked || sqlite3_column_type(row, 3) == SQLITE_NULL) {
                unchecked.emplace_back(key, expected);
            } else if (sqlite3_column_type(row, 3) != SQLITE_INTEGER || sqlite3_column_int64(row, 3) != expected) {
                throw StoreFileError("the value of \"" + key + "\" does not match its checksum", true);
            }
            if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
                ++ignored;
                continue;
            }
            const int storage = sqlite3_column_type(row, 2);
            if (type == kTypeInt && storage == SQLITE_INTEGER) {
                const int64_t number = sqlite3_column_int64(row, 2);
                if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
                    ++ignored;
                    continue;
                }
                values.emplace(std::move(key), static_cast<int32_t>(number));
            } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_NULL)) {
                // SQLite keeps a NaN as NULL.
                const float number = storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                            : static_cast<float>(sqlite3_column_double(row, 2));
                values.emplace(std::move(key), number);
            } else if (type == kTypeString && storage == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
                values.emplace(std::move(key), std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 2))));
            } else {
                ++ignored;
            }
        }
        if (code != SQLITE_DONE) Fail(db, code, "cannot read its rows");
        return ignored;
    }

    void SetFullSync(bool full) { Execute(db, full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL"); }

    // Syncs what earlier commits left in the log and the main file.
    void Sync() { QueryText(db, "PRAGMA wal_checkpoint(FULL)"); }

    void BindKey(sqlite3_stmt* statement, const std::string& key) {
        sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    }

    void Write(bool deleteAll, const std::map<std::string, std::optional<Value>>& changes) {
        if (unsyncedNewFile && QueryInteger(db, "PRAGMA synchronous") >= kSynchronousFull) SyncNewFile();
        Run(db, begin.get());
        try {
            if (deleteAll) Run(db, eraseAll.get());
            for (const auto& [key, change] : changes) {
                if (!change) {
                    BindKey(erase.get(), key);
                    Run(db, erase.get());
                    continue;
                }
                sqlite3_stmt* statement = upsert.get();
                BindKey(statement, key);
                if (const auto* number = std::get_if<int32_t>(&*change)) {
                    sqlite3_bind_int(statement, 2, kTypeInt);
                    sqlite3_bind_int(statement, 3, *number);
                    sqlite3_bind_int64(statement, 4, RowChecksum(key, kTypeInt).OfInteger(*number));
                } else if (const auto* real = std::get_if<float>(&*change)) {
                    sqlite3_bind_int(statement, 2, kTypeFloat);
                    sqlite3_bind_double(statement, 3, *real);
                    sqlite3_bind_int64(statement, 4, RowChecksum(key, kTypeFloat).OfReal(*real));
                } else {
                    const std::string& text = std::get<std::string>(*change);
                    sqlite3_bind_int(statement, 2, kTypeString);
                    sqlite3_bind_text64(statement, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
                    sqlite3_bind_int64(statement, 4,
                                       RowChecksum(key, kTypeString).OfBytes(SQLITE_TEXT, text.data(), text.size()));
                }
                Run(db, statement);
            }
            Run(db, commit.get());
        } catch (...) {
            if (!sqlite3_get_autocommit(db)) {
                sqlite3_step(rollback.get());
                sqlite3_reset(rollback.get());
            }
            throw;
        }
    }

    // The main file and the folder's entry for it, on disk.
    void SyncNewFile() {
        const std::filesystem::path folder =
            path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
        for (const std::filesystem::path& target : {path, folder}) {
            const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0 || ::fsync(fd) != 0) {
                const std::string reason = std::strerror(errno);
                if (fd >= 0) ::close(fd);
                throw StoreFileError("cannot sync '" + target.string() + "': " + reason, false);
            }
            ::close(fd);
        }
        unsyncedNewFile = false;
    }

    // True when the file at the store's path is no longer the one this connection has
    // open (deleted or replaced): writing on would put the changes in a lost file.
    bool FileHasMoved() {
        int moved = 0;
        return sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
    }

    // Renames the file and its journal companions to "<file>.damaged-<timestamp>".
    static std::filesystem::path MoveAside(const std::filesystem::path& file) {
        const std::string base = file.string() + kDamagedSuffix + LocalTimestamp();
        std::filesystem::path target = base;
        for (int n = 2; Exists(target); ++n) target = base + "-" + std::to_string(n);
        std::filesystem::rename(file, target);
        for (const char* companion : {"-wal", "-shm", "-journal"}) {
            const std::filesystem::path from = file.string() + companion;
            if (Exists(from)) std::filesystem::rename(from, target.string() + companion);
        }
        return target;
    }
};

KeyValueStore::KeyValueStore(std::filesystem::path file, StoreAccess access)
    : file_(std::move(file)), readOnly_(access == StoreAccess::ReadOnly) {
    std::string problem;
    std::map<std::string, Value> loaded;
    if (file_.empty()) {
        problem = "no file name given";
    } else if (Open(loaded, problem)) {
        values_ = std::move(loaded);
        return;
    }
    throw std::runtime_error("Key-value store: cannot open '" + file_.string() + "': " + problem);
}

KeyValueStore::~KeyValueStore() { Commit(); }

namespace {

// The store file and its companions that did not exist before an open; a failed open
// removes them again, so that it leaves the folder as it found it.
class NewFiles {
public:
    explicit NewFiles(const std::filesystem::path& file) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            std::filesystem::path path = file.string() + suffix;
            if (!Exists(path)) absent_.push_back(std::move(path));
        }
    }
    void Remove() const {
        std::error_code ignored;
        for (const auto& path : absent_) std::filesystem::remove(path, ignored);
    }

private:
    std::vector<std::filesystem::path> absent_;
};

}  // namespace

bool KeyValueStore::Open(std::map<std::string, Value>& loaded, std::string& problem) {
    std::error_code error;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        if (IsSymbolicLink(file_.string() + suffix)) {
            problem = "'" + file_.string() + suffix + "' is a symbolic link; the store is never opened through one";
            return false;
        }
    }
    if (readOnly_ && !Exists(file_)) {
        problem = "there is no store file";
        return false;
    }
    if (std::filesystem::is_directory(file_, error)) {
        problem = "it is a folder, not a file";
        return false;
    }
    if (const auto folder = file_.parent_path(); !folder.empty() && !readOnly_) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            problem = "cannot create the folder '" + folder.string() + "': " + error.message();
            return false;
        }
    }
    if (!readOnly_) RemoveLeftTemporaries();
    for (int attempt = 0;; ++attempt) {
        const bool existed = Exists(file_);
        const NewFiles newFiles(file_);
        auto database = std::make_unique<Database>();
        try {
            loaded.clear();
            if (!existed && !readOnly_) Database::Create(file_);
            database->unsyncedNewFile = !existed && !readOnly_;
            if (const int ignored = OpenDatabase(*database, loaded); ignored > 0) {
                Console::Warning("Key-value store: left " + std::to_string(ignored) +
                                 " rows of unknown type alone in '" + file_.string() + "'");
            }
            db_ = std::move(database);
            return true;
        } catch (const StoreFileError& failure) {
            database.reset();   // closes the file before it is moved
            newFiles.Remove();  // a failed open leaves the folder as it found it
            if (readOnly_ || !existed || !failure.FileIsBad() || attempt > 0) {
                problem = failure.what();
                if (readOnly_ && failure.FileIsBad()) problem = "the store is damaged (" + problem + ")";
                return false;
            }
            std::filesystem::path aside;
            try {
                aside = Database::MoveAside(file_);
            } catch (const std::filesystem::filesystem_error& moveError) {
                problem = std::string(failure.what()) + "; moving it aside failed: " + moveError.what();
                return false;
            }
            movedAside_ = aside;
            Console::Warning("Key-value store: the file '" + file_.string() + "' is damaged (" + failure.what() +
                             "); moved it to '" + aside.string() + "' and started a new store");
        }
    }
}

void KeyValueStore::RemoveLeftTemporaries() const {
    // A run killed while it made the file leaves "<file>.tmp-XXXXXX" (and companions).
    const std::string prefix = file_.filename().string() + ".tmp-";
    std::error_code error;
    for (std::filesystem::directory_iterator it(file_.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0) std::filesystem::remove(it->path(), error);
    }
}

int KeyValueStore::OpenDatabase(Database& database, std::map<std::string, Value>& loaded) const {
    // Without a log beside it the main file is the whole store; read it as it is, so a
    // file that claims WAL mode gets no index or log created next to it by a reader.
    if (readOnly_ && !Exists(file_.string() + "-wal")) return database.Open(file_, readOnly_, loaded, true);
    try {
        return database.Open(file_, readOnly_, loaded);
    } catch (const StoreFileError& failure) {
        // Reading a WAL store needs its index file, which a read-only folder cannot
        // take; without a log of uncommitted pages the main file alone is the store.
        if (!readOnly_ || failure.FileIsBad() || Exists(file_.string() + "-wal")) throw;
        database.Close();
        loaded.clear();
        return database.Open(file_, readOnly_, loaded, true);
    }
}

void KeyValueStore::Put(const std::string& key, Value value) {
    if (auto found = values_.find(key); found != values_.end() && SameValue(found->second, value)) {
        return;
    }
    values_.insert_or_assign(key, value);
    pending_.insert_or_assign(key, std::move(value));
}

int32_t KeyValueStore::GetInt(const std::string& key, int32_t defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const auto* value = std::get_if<int32_t>(&found->second);
    return value ? *value : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const auto* value = std::get_if<float>(&found->second);
    return value ? *value : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const auto* value = std::get_if<std::string>(&found->second);
    return value ? *value : defaultValue;
}

void KeyValueStore::SetInt(const std::string& key, int32_t value) { Put(key, value); }
void KeyValueStore::SetFloat(const std::string& key, float value) { Put(key, value); }
void KeyValueStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

bool KeyValueStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void KeyValueStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) == 0) return;
    pending_.insert_or_assign(key, std::nullopt);
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    pending_.clear();
    pendingDeleteAll_ = true;
}

std::optional<KeyValueStore::Value> KeyValueStore::Get(const std::string& key) const {
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

bool KeyValueStore::Commit() { return Commit(false); }

bool KeyValueStore::CommitDurable() {
    if (Saved() && !unsynced_) return true;
    const bool done = Commit(true);
    if (done) TestExitHook::Pass("store committed");
    return done;
}

bool KeyValueStore::Commit(bool durable) {
    if (Saved() && !durable) return true;
    if (readOnly_) {
        ReportCommitFailure("the store was opened read-only");
        return false;
    }
    try {
        if (!db_) {
            std::map<std::string, Value> onDisk;  // replaced by what is in memory
            std::string problem;
            const auto movedBefore = movedAside_;
            if (!Open(onDisk, problem)) {
                ReportCommitFailure(problem);
                return false;
            }
            if (movedAside_ != movedBefore) {
                // The file went aside as damaged: the new one gets the whole store.
                pendingDeleteAll_ = true;
                for (const auto& [key, value] : values_) pending_.insert_or_assign(key, value);
            }
        }
        if (db_->FileHasMoved()) {
            // The file was deleted or replaced under us; the next commit writes the whole
            // store into a new file at the path.
            db_.reset();
            pendingDeleteAll_ = true;
            for (const auto& [key, value] : values_) pending_.insert_or_assign(key, value);
            ReportCommitFailure("the file was removed or replaced while open");
            return false;
        }
        try {
            if (!durable) {
                db_->Write(pendingDeleteAll_, pending_);
                unsynced_ = true;
            } else if (Saved()) {
                db_->Sync();
            } else {
                db_->SetFullSync(true);
                try {
                    db_->Write(pendingDeleteAll_, pending_);
                } catch (...) {
                    db_->SetFullSync(false);
                    throw;
                }
                db_->SetFullSync(false);
            }
        } catch (const std::exception&) {
            // SQLite may keep a connection that failed mid-write (a full disk) in an error
            // state where every later write fails too: the next commit opens the file
            // afresh (it holds the last commit: the failed one was rolled back), so it
            // succeeds once the disk has room.
            db_.reset();
            throw;
        }
        if (durable) unsynced_ = false;
    } catch (const std::exception& failure) {
        ReportCommitFailure(failure.what());
        return false;
    }
    pending_.clear();
    pendingDeleteAll_ = false;
    if (!lastCommitFailure_.empty()) {
        lastCommitFailure_.clear();
        Console::Warning("Key-value store: commits to '" + file_.string() + "' succeed again");
    }
    return true;
}

void KeyValueStore::ReportCommitFailure(const std::string& reason) {
    // A store that fails every frame reports each new reason once, not sixty times a second.
    if (reason == lastCommitFailure_) return;
    lastCommitFailure_ = reason;
    Console::Error("Key-value store: could not commit " + std::to_string(pending_.size()) + " changes to '" +
                   file_.string() + "': " + reason + "; they stay pending for the next commit");
}

}  // namespace engine
