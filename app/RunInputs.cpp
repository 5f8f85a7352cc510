/*
 * Gathers a run's inputs and turns a bad one into an exception. Read settles the data folder
 * first, because the settings loaders take it, then handles the optional start time, store values
 * and host configuration, and ends with the tables. What the settings loaders read goes to their
 * own classes, not into the returned struct. ReadStoreInit only collects values; ApplyStoreValues
 * is the separate step that puts them into a store.
 */
#include "app/RunInputs.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ads/AdsHelper.h"
#include "app/StoreValues.h"
#include "economy/FeatureSettings.h"
#include "host/GlobalConfig.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/TextResources.h"

namespace app {

std::filesystem::path DataFolderOf(const LaunchOptions& options) {
    return options.dataDir.empty() ? engine::DefaultDataFolder() : std::filesystem::path(options.dataDir);
}

std::vector<std::pair<std::string, engine::KeyValueStore::Value>> ReadStoreInit(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the store start file " + file.string());
    // The false turns parse exceptions off: malformed text gives a discarded value, which is not
    // an object, so bad syntax and a wrong top level such as [1] both end in the message below.
    const nlohmann::json object = nlohmann::json::parse(in, nullptr, false);
    if (!object.is_object()) {
        throw std::runtime_error(file.string() + ": expected one JSON object of store keys and values");
    }
    std::vector<std::pair<std::string, engine::KeyValueStore::Value>> values;
    for (const auto& [key, value] : object.items()) {
        if (key.empty()) throw std::runtime_error(file.string() + ": an empty key");
        try {
            values.emplace_back(key, StoreValueFromJson(key, value, std::nullopt));
        } catch (const StoreValueError& error) {
            // StoreValueFromJson is given only the key and the value, so the file's name has to be
            // added here.
            throw std::runtime_error(file.string() + ": " + error.what());
        }
    }
    return values;
}

void ApplyStoreValues(engine::KeyValueStore& store,
                      const std::vector<std::pair<std::string, engine::KeyValueStore::Value>>& values) {
    for (const auto& [key, value] : values) {
        // The type held picks the setter. What is neither int32_t nor float is taken to be a
        // string, and std::get throws for anything else.
        if (const auto* whole = std::get_if<int32_t>(&value))
            store.SetInt(key, *whole);
        else if (const auto* number = std::get_if<float>(&value))
            store.SetFloat(key, *number);
        else
            store.SetString(key, std::get<std::string>(value));
    }
}

RunInputs RunInputs::Read(const LaunchOptions& options) {
    RunInputs inputs;
    inputs.dataFolder = DataFolderOf(options);
    std::error_code error;
    // A folder that does not exist yet passes. The error_code overloads return false on a failed
    // lookup instead of throwing.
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
    if (!options.storeInit.empty()) {
        // Tested before the file is opened, so the clash of options is reported even when the file
        // is unreadable.
        if (!options.replay.empty())
            throw OptionError("--store-init does not apply to --replay (the recording holds the store)");
        inputs.storeInit = ReadStoreInit(options.storeInit);
    }
    if (!options.hostConfig.empty()) inputs.hostConfig = hostapp::HostConfig::Load(options.hostConfig);
    const std::filesystem::path tableFolder =
        options.watchTables.empty() ? engine::TextResources::Root() : std::filesystem::path(options.watchTables);
    auto tables = std::make_shared<TableSet>(TableSet::Read(tableFolder));
    // The tables can carry several problems; the first one ends the start and the others go
    // unreported.
    if (!tables->problems.empty()) throw tables->problems.front();
    inputs.tables = std::move(tables);
    return inputs;
}

}  // namespace app
