#pragma once
// A fresh persistent data folder for a fuzz target, made on first use and removed when
// the process exits. The path lives on the heap and is never destroyed, so the exit
// handler can still read it after the function-local statics are gone.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/engine/Application.h"
#include "platform/engine/Console.h"

inline const std::filesystem::path& FuzzDataFolder() {
    static const std::filesystem::path* folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "lanesweep-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "fuzz: cannot make a temporary folder\n");
            std::abort();
        }
        auto* made = new std::filesystem::path(pattern);
        engine::Application::SetPersistentDataPath(*made);
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(FuzzDataFolder(), error);
        });
        return made;
    }();
    return *folder;
}

// The input as the file `name` of the data folder, with the console quiet: a refused
// file is the expected outcome.
inline std::filesystem::path WriteFuzzInput(const char* name, const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Console::SetEcho(false), true);
    (void)quiet;
    const std::filesystem::path file = FuzzDataFolder() / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}
