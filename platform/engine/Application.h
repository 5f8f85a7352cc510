#pragma once
// Process-wide facts about the running application: where its persistent data lives,
// the target frame rate, whether it runs headless.
#include <filesystem>

namespace engine {

class Application {
public:
    // The persistent data folder (saves, records, logs). Set at start-up from
    // --data-dir or DefaultDataFolder(); tests point it at a temporary folder.
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    static bool isHeadless();
    static void SetHeadless(bool headless);
};

}  // namespace engine
