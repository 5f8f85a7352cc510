/*
 * Formats log messages for stderr and hands each one to the subscribed listeners. The four short
 * calls build a LogMessage and pass it to Write, which does both. The listener table is shared by
 * all threads behind a mutex, while the echo flag is a separate atomic.
 */
#include "platform/engine/Console.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

namespace {
struct Listeners {
    std::mutex mutex;
    std::map<int, Console::Listener> byId;
    int nextId = 1;
};
Listeners& TheListeners() {
    // Built on first use, so logging works even during the initialisation of other statics.
    static Listeners listeners;
    return listeners;
}
std::atomic<bool> g_echo{false};
}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Log:
            return "Log";
        case LogType::Warning:
            return "Warning";
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Exception:
            return "Exception";
    }
    // Reached only by a value outside the enumeration.
    return "Log";
}

void Console::Log(const std::string& text) { Write({text, "", LogType::Log}); }
void Console::Warning(const std::string& text) { Write({text, "", LogType::Warning}); }
void Console::Error(const std::string& text) { Write({text, "", LogType::Error}); }
void Console::QuietWarning(const std::string& text) { Write({text, "", LogType::Warning, true}); }

void Console::Write(const LogMessage& message) {
    // With echo off, a plain Log or a quiet warning skips stderr but still reaches the listeners
    // below.
    if (g_echo.load(std::memory_order_relaxed) || (message.type != LogType::Log && !message.quiet)) {
        if (message.type == LogType::Log) {
            std::fprintf(stderr, "%s\n", message.text.c_str());
        } else {
            std::fprintf(stderr, "%s: %s\n", LogTypeName(message.type), message.text.c_str());
        }
    }
    // Listeners run outside the lock so one may write to the console itself.
    std::vector<Console::Listener> listeners;
    {
        // The listeners are copied under the lock, so one that unsubscribes itself while running
        // does not disturb the loop. A listener removed by another thread after the copy can still
        // get this message.
        auto& all = TheListeners();
        std::lock_guard lock(all.mutex);
        listeners.reserve(all.byId.size());
        for (auto& [id, listener] : all.byId) listeners.push_back(listener);
    }
    for (auto& listener : listeners) listener(message);
}

int Console::Subscribe(Listener listener) {
    auto& listeners = TheListeners();
    std::lock_guard lock(listeners.mutex);
    // Ids keep counting up, even across ResetStatics, so an old id cannot remove a newer listener.
    const int id = listeners.nextId++;
    listeners.byId.emplace(id, std::move(listener));
    return id;
}

void Console::Unsubscribe(int id) {
    auto& listeners = TheListeners();
    std::lock_guard lock(listeners.mutex);
    listeners.byId.erase(id);
}

void Console::SetEcho(bool echo) { g_echo.store(echo, std::memory_order_relaxed); }

void Console::ResetStatics() {
    auto& listeners = TheListeners();
    std::lock_guard lock(listeners.mutex);
    listeners.byId.clear();
    g_echo = false;
}

}  // namespace engine
