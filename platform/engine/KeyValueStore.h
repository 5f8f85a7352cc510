#pragma once
// The engine's persistent key-value store: string keys to 32-bit integers, 32-bit
// floats and strings. Reads come from memory; changed keys are committed to an SQLite
// file in one transaction by Commit() (the engine calls it at the end of every frame)
// and at once by Save(). A damaged, emptied or foreign file is moved aside, never
// overwritten; every row carries a checksum, so a flipped bit in a value is damage too.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

enum class StoreAccess { ReadWrite, ReadOnly };

class KeyValueStore {
public:
    using Value = std::variant<int32_t, float, std::string>;

    // Opens (or creates) the store file. A new file is made whole under a temporary
    // name and renamed into place, so an empty file is never a store. A file whose
    // content is damaged, empty or foreign, or a row whose checksum does not match, is
    // renamed to "<file>.damaged-<timestamp>" with a message on stderr, and a fresh
    // store starts. A symbolic link at the path is refused, never followed. Any other failure (full disk, permissions, locks, I/O errors) leaves
    // the file alone, removes whatever the attempt created and throws
    // std::runtime_error with the reason.
    // Read-only: the file must exist; nothing is created, moved or written, and a
    // damaged file is an error.
    explicit KeyValueStore(std::filesystem::path file, StoreAccess access = StoreAccess::ReadWrite);
    ~KeyValueStore();  // commits pending changes
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A value stored under another type reads as the default.
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    std::optional<Value> Get(const std::string& key) const;
    const std::map<std::string, Value>& All() const { return values_; }

    // Writes every change since the last commit in one transaction. Cheap when
    // nothing changed. False when changes stay pending (the failure is reported once).
    bool Commit();
    // Commit at once (the game's "flush").
    void Save() { Commit(); }
    // Commits and syncs the file, so the changes (and every earlier commit) survive a
    // power cut too: what money depends on. False when changes stay pending.
    bool CommitDurable();
    // True when every change is on disk.
    bool Saved() const { return pending_.empty() && !pendingDeleteAll_; }
    // Why the last commit failed; empty once a commit succeeds.
    const std::string& CommitFailure() const { return lastCommitFailure_; }

    const std::filesystem::path& File() const { return file_; }
    // Where a damaged file was moved, if that happened at open.
    const std::optional<std::filesystem::path>& MovedAside() const { return movedAside_; }

private:
    struct Database;
    void Put(const std::string& key, Value value);
    bool Commit(bool durable);
    // Opens the file (moving a bad one aside) and reads its values; false, with the
    // reason, when no store could be opened or created at the path.
    bool Open(std::map<std::string, Value>& loaded, std::string& problem);
    void RemoveLeftTemporaries() const;
    int OpenDatabase(Database& database, std::map<std::string, Value>& loaded) const;
    void ReportCommitFailure(const std::string& reason);

    std::filesystem::path file_;
    bool readOnly_ = false;
    std::optional<std::filesystem::path> movedAside_;
    std::unique_ptr<Database> db_;
    std::map<std::string, Value> values_;
    std::map<std::string, std::optional<Value>> pending_;  // nullopt = deleted
    bool pendingDeleteAll_ = false;
    bool unsynced_ = false;          // a commit since the last sync
    std::string lastCommitFailure_;  // reported once until a commit succeeds again
};

// The persistent data folder: $XDG_DATA_HOME/lanesweep, else ~/.local/share/lanesweep.
std::filesystem::path DefaultDataFolder();

}  // namespace engine
