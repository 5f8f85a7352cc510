#pragma once
// Everything a run reads from outside before it writes anything: the data folder's
// settings, the host configuration, the start time and the configuration tables. All of
// it is checked first, so that a bad input stops the start with nothing written.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/LaunchOptions.h"
#include "economy/TableSet.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/hostapp/HostConfig.h"

namespace app {

struct RunInputs {
    std::filesystem::path dataFolder;
    hostapp::HostConfig hostConfig;
    std::optional<engine::DateTime> startTime;  // from --now
    std::shared_ptr<const TableSet> tables;     // checked, with no problem
    // From --store-init, checked: put into the store when the data folder is new.
    std::vector<std::pair<std::string, engine::KeyValueStore::Value>> storeInit;

    // Reads and checks every input, applying the settings (secrets, time services) to
    // the game's configuration. Writes nothing. Throws OptionError for a bad option
    // value and std::runtime_error naming the file for a bad file.
    static RunInputs Read(const LaunchOptions& options);
};

// The keys and values of a --store-init file, each checked against its key's type.
// Throws std::runtime_error naming the file and the key.
std::vector<std::pair<std::string, engine::KeyValueStore::Value>> ReadStoreInit(const std::filesystem::path& file);

// Puts the values into a store.
void ApplyStoreValues(engine::KeyValueStore& store,
                      const std::vector<std::pair<std::string, engine::KeyValueStore::Value>>& values);

// The data folder a command works on: --data-dir, else the default one.
std::filesystem::path DataFolderOf(const LaunchOptions& options);

}  // namespace app
