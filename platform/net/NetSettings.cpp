/*
 * Keeps one path in a static made on first use and guards it with that static's own mutex.
 */
#include "platform/net/NetSettings.h"

#include <mutex>

namespace engine {

namespace {
struct Settings {
    std::mutex mutex;
    std::filesystem::path extraCaFile;
};
Settings& State() {
    static Settings settings;
    return settings;
}
}  // namespace

void NetSettings::SetExtraCaFile(std::filesystem::path file) {
    std::lock_guard lock(State().mutex);
    State().extraCaFile = std::move(file);
}

// Returns a copy, because a reference would be read after the lock is released.
std::filesystem::path NetSettings::extraCaFile() {
    std::lock_guard lock(State().mutex);
    return State().extraCaFile;
}

}  // namespace engine
