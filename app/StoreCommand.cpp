/*
 * Opens the data folder's store read-only, turns it into JSON and prints either all of it or one
 * key's value. Results go to out and problems to err with exit code 1.
 */
#include "app/StoreCommand.h"

#include "app/RunInputs.h"
#include "app/StoreFile.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/StoreDump.h"

#include <nlohmann/json.hpp>

namespace app {

int RunStoreCommand(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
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
    // The key must be present in commandArgs, since at(0) throws on an empty list.
    const std::string& key = options.commandArgs.at(0);
    if (!all.contains(key)) {
        err << "no key \"" << key << "\"\n";
        return 1;
    }
    const auto& value = all[key];
    // Strings print without JSON quotes; other values print as JSON.
    out << (value.is_string() ? value.get<std::string>() : value.dump()) << "\n";
    return 0;
}

}  // namespace app
