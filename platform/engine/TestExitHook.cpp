/*
 * Counts passes through named boundaries, optionally logs them, and ends the process at a chosen
 * one. The environment is read once, on the first Pass, so later changes have no effect.
 */
#include "platform/engine/TestExitHook.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

struct Settings {
    long exitAt = 0;
    const char* log = nullptr;
    long passes = 0;
};

Settings& Read() {
    static Settings settings = [] {
        Settings read;
        if (const char* at = std::getenv("LANESWEEP_EXIT_AT_BOUNDARY")) read.exitAt = std::strtol(at, nullptr, 10);
        read.log = std::getenv("LANESWEEP_BOUNDARY_LOG");
        return read;
    }();
    return settings;
}

}  // namespace

void TestExitHook::Pass(const char* boundary) {
    Settings& settings = Read();
    if (settings.exitAt <= 0 && !settings.log) return;
    ++settings.passes;
    if (settings.log) {
        if (std::FILE* file = std::fopen(settings.log, "a")) {
            std::fprintf(file, "%s\n", boundary);
            std::fclose(file);
        }
    }
    // The count was raised above, so 1 exits at the first pass. The log is already closed and the
    // note uses write, because _exit flushes no stdio buffers.
    if (settings.passes == settings.exitAt) {
        const char note[] = "lanesweep: exit at boundary: ";
        [[maybe_unused]] ssize_t ignored = ::write(2, note, sizeof note - 1);
        ignored = ::write(2, boundary, std::strlen(boundary));
        ignored = ::write(2, "\n", 1);
        ::_exit(137);
    }
}

}  // namespace engine
