/*
 * Runs the store subcommands along two paths. Set and delete lock the data folder, open the store
 * for writing, alter one key and commit before reporting the old and new value. Dump and get take
 * no lock and work on a read-only store through its JSON form. Results go to out and complaints to
 * err, with the exit code telling success from failure.
 */
#include "app/StoreCommand.h"

#include "app/DataFolderLock.h"
#include "app/ExitStatus.h"
#include "app/RunInputs.h"
#include "app/StoreFile.h"
#include "app/StoreValues.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/StoreDump.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {

int ChangeStore(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    const std::filesystem::path folder = DataFolderOf(options);
    const std::string& key = options.commandArgs.at(0);
    if (key.empty()) {
        err << "store: the key is empty\n";
        return kExitUsage;
    }
    // Throws ExitError while a run holds the folder: its next commit would undo ours.
    const DataFolderLock lock(folder);
    const std::filesystem::path file = StoreFileIn(folder);
    if (options.command == LaunchOptions::Command::StoreDelete && !std::filesystem::exists(file)) {
        err << "no store at " << file.string() << "\n";
        return kExitFailure;
    }
    engine::KeyValueStore store(file);
    // Read before the change, because three things depend on it: whether delete has a key to
    // remove, the type of a key without a fixed one, and the old value in the report.
    const std::optional<engine::KeyValueStore::Value> before = store.Get(key);
    if (options.command == LaunchOptions::Command::StoreDelete) {
        if (!before) {
            err << "no key \"" << key << "\"\n";
            return kExitFailure;
        }
        store.DeleteKey(key);
    } else {
        engine::KeyValueStore::Value value;
        try {
            // Converts before touching the store, so a refused value leaves nothing to commit.
            value = StoreValueFromText(key, options.commandArgs.at(1), before);
        } catch (const StoreValueError& error) {
            err << "store set: " << error.what() << "; nothing changed\n";
            return kExitUsage;
        }
        ApplyStoreValues(store, {{key, value}});
    }
    if (!store.Commit()) {
        err << "store: the change did not reach " << file.string() << ": " << store.CommitFailure() << "\n";
        return kExitFailure;
    }
    // Reached after a successful commit; setting a new key to 4 prints "(none) -> 4" after its
    // name.
    const std::string was = before ? StoreValueText(*before) : "(none)";
    if (options.command == LaunchOptions::Command::StoreDelete) {
        out << key << ": " << was << " -> (deleted)\n";
    } else {
        out << key << ": " << was << " -> " << StoreValueText(*store.Get(key)) << "\n";
    }
    return kExitOk;
}

}  // namespace

int RunStoreCommand(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    if (options.command == LaunchOptions::Command::StoreSet || options.command == LaunchOptions::Command::StoreDelete) {
        return ChangeStore(options, out, err);
    }
    const std::filesystem::path file = StoreFileIn(DataFolderOf(options));
    if (!std::filesystem::exists(file)) {
        err << "no store at " << file.string() << "\n";
        return 1;
    }
    // Reading changes nothing: a damaged store is reported, never moved or repaired.
    engine::KeyValueStore store(file, engine::StoreAccess::ReadOnly);
    const nlohmann::json all = engine::DumpStore(store);
    if (options.command == LaunchOptions::Command::StoreDump) {
        out << engine::DumpStoreText(store) << "\n";
        return 0;
    }
    const std::string& key = options.commandArgs.at(0);
    // This check must come first: operator[] on a const json requires the key to exist.
    if (!all.contains(key)) {
        err << "no key \"" << key << "\"\n";
        return 1;
    }
    const auto& value = all[key];
    // Text is printed bare, without the JSON quotes that dump() would add.
    out << (value.is_string() ? value.get<std::string>() : value.dump()) << "\n";
    return 0;
}

}  // namespace app
