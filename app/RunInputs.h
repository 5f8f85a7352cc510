#pragma once
// Everything a run reads from outside before it writes anything: the data folder's
// settings, the host configuration, the start time and the configuration tables. All of
// it is checked first, so that a bad input stops the start with nothing written.
#include <filesystem>
#include <memory>
#include <optional>

#include "app/LaunchOptions.h"
#include "economy/TableSet.h"
#include "platform/engine/DateTime.h"
#include "platform/hostapp/HostConfig.h"

namespace app {

struct RunInputs {
    std::filesystem::path dataFolder;
    hostapp::HostConfig hostConfig;
    std::optional<engine::DateTime> startTime;  // from --now
    std::shared_ptr<const TableSet> tables;     // checked, with no problem

    // Reads and checks every input, applying the settings (secrets, time services) to
    // the game's configuration. Writes nothing. Throws OptionError for a bad option
    // value and std::runtime_error naming the file for a bad file.
    static RunInputs Read(const LaunchOptions& options);
};

// The data folder a command works on: --data-dir, else the default one.
std::filesystem::path DataFolderOf(const LaunchOptions& options);

}  // namespace app
