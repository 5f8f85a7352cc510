/*
 * SetUp creates a unique temporary folder, makes it the engine's data path, resets the hooks and
 * starts listening to the console; TearDown undoes this and deletes the folder. Tests plant and
 * inspect files through the byte helpers, and a mutex guards the collected messages.
 */
#pragma once
// Common set-up of the storage tests: a fresh persistent data folder, unbound
// framework hooks, and the console's warnings collected for inspection.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Console.h"
#include "storage/StorageHooks.h"

class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the string must be writable and holds
        // the real path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "lanesweep-storage-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        engine::Application::SetPersistentDataPath(dataDir);
        storage::StorageHooks::Reset();
        listener = engine::Console::Subscribe([this](const engine::LogMessage& message) {
            if (message.type != engine::LogType::Warning) return;
            std::lock_guard lock(mutex);
            warnings.push_back(message.text);
        });
    }

    void TearDown() override {
        // The listener captures this, so it has to go before the fixture is destroyed.
        engine::Console::Unsubscribe(listener);
        storage::StorageHooks::Reset();
        // With an error code, a failed removal does not throw.
        std::error_code error;
        std::filesystem::remove_all(dataDir, error);
    }

    std::filesystem::path RecordsDir() const { return dataDir / "Records"; }

    static std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        // A file that cannot be opened gives an empty vector, the same as an empty file.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Returns a copy, so the caller can inspect it after the lock is released.
    std::vector<std::string> Warnings() {
        std::lock_guard lock(mutex);
        return warnings;
    }

    std::filesystem::path dataDir;

private:
    int listener = 0;
    std::mutex mutex;
    std::vector<std::string> warnings;
};
