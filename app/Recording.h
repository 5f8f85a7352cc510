#pragma once
// A run's inputs, as `--record` writes them and `--replay` reads them: the format
// version, the digest of the tables the run read, the launch options that shape the
// game (seed, device time, host configuration, bot, run length), the store as it was
// before the first frame, the number of frames, and every input with the frame it came
// before: presses, moves and releases (with the widget or overlay a press hit), keys,
// host events, and the app's focus and pause events (from the window or a script) as
// the components heard them. A check digest over the rest refuses an edited file.
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "platform/engine/AppLifecycle.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/MathTypes.h"

namespace app {

struct RecordedInput {
    enum class Kind { Down, Move, Up, Key, Host, App };
    uint64_t frame = 0;  // engine frame count when it was queued
    Kind kind = Kind::Down;
    bool fromScript = false;   // a script's finger or step (else the mouse or the window)
    engine::Vector2 position;  // reference pixels
    std::string target;        // for a press: what it hit ("" nothing, "overlay NAME", or a path)
    std::string key;           // for a key
    nlohmann::json host;       // for a host event
    engine::AppLifecycle::Event app = engine::AppLifecycle::Event::Pause;  // for an app event
};

struct Recording {
    static constexpr const char* kFormat = "lanesweep recording";
    static constexpr int kVersion = 1;

    std::string tables;  // TablesDigest of the run
    uint32_t seed = 1;
    std::string now;
    std::optional<std::string> hostConfig;  // the file's text
    bool autoplay = false;
    double autoplaySkill = 1.0;
    std::optional<int64_t> framesOption;
    std::optional<double> secondsOption;
    std::optional<int> levelsOption;
    std::map<std::string, engine::KeyValueStore::Value> store;
    uint64_t frames = 0;
    std::vector<RecordedInput> inputs;

    // Throws std::runtime_error naming the file when it cannot be written.
    void Save(const std::filesystem::path& file) const;
    // Throws OptionError (exit 2) with a clear message for a file that cannot be read,
    // is not a recording, has another format version, was edited, or was made with
    // tables other than `tablesDigest`.
    static Recording Load(const std::filesystem::path& file, const std::string& tablesDigest);

    nlohmann::json ToJson() const;
};

}  // namespace app
