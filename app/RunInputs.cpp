#include "app/RunInputs.h"

#include <stdexcept>

#include "ads/AdsHelper.h"
#include "economy/FeatureSettings.h"
#include "host/GlobalConfig.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/TextResources.h"

namespace app {

std::filesystem::path DataFolderOf(const LaunchOptions& options) {
    return options.dataDir.empty() ? engine::DefaultDataFolder() : std::filesystem::path(options.dataDir);
}

RunInputs RunInputs::Read(const LaunchOptions& options) {
    RunInputs inputs;
    inputs.dataFolder = DataFolderOf(options);
    std::error_code error;
    if (std::filesystem::exists(inputs.dataFolder, error) && !std::filesystem::is_directory(inputs.dataFolder, error)) {
        throw std::runtime_error("the data folder \"" + inputs.dataFolder.string() + "\" is a file, not a folder");
    }
    if (!options.now.empty()) {
        engine::DateTime start;
        if (!engine::DateTime::ParseIso(options.now, start, engine::DateTimeKind::Local)) {
            throw OptionError("bad value for --now: \"" + options.now + "\" (YYYY-MM-DDTHH:MM:SS)");
        }
        inputs.startTime = start;
    }
    GlobalConfig::LoadSecrets(inputs.dataFolder);
    GlobalConfig::LoadTimeServiceSettings(inputs.dataFolder);
    AdsHelper::LoadSettings(inputs.dataFolder);
    FeatureSettings::Load(inputs.dataFolder);
    if (!options.hostConfig.empty()) inputs.hostConfig = hostapp::HostConfig::Load(options.hostConfig);
    auto tables = std::make_shared<TableSet>(TableSet::Read(engine::TextResources::Root()));
    if (!tables->problems.empty()) throw tables->problems.front();
    inputs.tables = std::move(tables);
    return inputs;
}

}  // namespace app
