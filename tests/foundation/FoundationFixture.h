/*
 * The recorder listens to the console for as long as it lives and stores messages under a mutex,
 * so that reading and recording may happen on different threads. The fixture points the engine at
 * its temporary folder before the test body runs.
 */
#pragma once
// Common set-up of the foundation tests: a fresh persistent data folder per test, and a
// recorder of the engine console's messages.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Console.h"

class ConsoleRecorder {
public:
    ConsoleRecorder() {
        mId = engine::Console::Subscribe([this](const engine::LogMessage& message) {
            std::lock_guard lock(mMutex);
            mMessages.push_back(message);
        });
    }
    // The callback holds a raw pointer to this object, so it is removed here, before the mutex and
    // the list are destroyed.
    ~ConsoleRecorder() { engine::Console::Unsubscribe(mId); }

    // Returns a copy made under the lock. The two methods below loop over such a snapshot and do
    // not hold the lock meanwhile.
    std::vector<engine::LogMessage> Messages() const {
        std::lock_guard lock(mMutex);
        return mMessages;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& message : Messages()) texts.push_back(message.text);
        return texts;
    }
    std::size_t CountOf(engine::LogType type) const {
        std::size_t count = 0;
        for (const auto& message : Messages()) count += message.type == type ? 1 : 0;
        return count;
    }

private:
    int mId = 0;
    mutable std::mutex mMutex;
    std::vector<engine::LogMessage> mMessages;
};

class FoundationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "lanesweep-foundation-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        engine::Application::SetPersistentDataPath(dataDir);
    }
    void TearDown() override {
        std::error_code ignored;
        // Passing an error code keeps a failed clean-up from throwing.
        std::filesystem::remove_all(dataDir, ignored);
    }

    std::filesystem::path dataDir;
};
