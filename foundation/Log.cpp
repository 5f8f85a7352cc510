#include "foundation/Log.h"

#include "platform/engine/Console.h"

std::string& Log::Builder() {
    // Per thread: the game logs from the main thread, but a worker that logs must not
    // share the builder with it.
    thread_local std::string sb;
    return sb;
}

void Log::Emit(const std::string& line) { engine::Console::Log(line); }

void Log::printList(std::span<const int> list) {
    if (!LOG_ENABLED) return;
    std::string joined;
    for (int value : list) {
        AppendText(joined, value);
        joined += ',';
    }
    printc(joined);
}
