#pragma once
// A fresh persistent data folder for a fuzz target, made on first use and removed when
// the process exits. The path lives on the heap and is never destroyed, so the exit
// handler can still read it after the function-local statics are gone.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/engine/Application.h"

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
