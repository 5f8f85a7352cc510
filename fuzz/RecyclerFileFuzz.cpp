// Any file where a ring log file is expected: reading it never fails, and writing goes
// on from it. The first two bytes choose the ring's capacity, the rest is the file.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "FuzzDataFolder.h"
#include "foundation/RecyclerFile.h"
#include "platform/engine/Application.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    FuzzDataFolder();
    const int64_t capacity = 64 + (data[0] | (data[1] << 8)) % 4096;
    std::filesystem::create_directories(RecyclerFile::SaveDirectory());
    {
        std::ofstream out(RecyclerFile::SaveDirectory() / "fuzz.log", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(size - 2));
    }

    auto file = RecyclerFile::GetFile("fuzz.log", capacity);
    file->ReadAllItems();
    std::string last;
    for (int i = 0; i < 40; ++i) {
        last = fmt::format("fuzz item {} {}", i, std::string(static_cast<std::size_t>(i % 7) * 5, 'x'));
        file->Write(last);
    }
    const auto items = file->ReadAllItems();
    bool found = false;
    for (const auto& item : items) found = found || item == last;
    if (!found) {
        std::fprintf(stderr, "the newest item did not read back\n");
        std::abort();
    }
    RecyclerFile::DeleteFile("fuzz.log");
    return 0;
}
