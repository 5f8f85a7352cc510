#pragma once
// Fixture for the key-value store tests: a fresh temporary folder per test, with the
// store file in a sub-folder that does not exist yet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("lanesweep-store-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(folder_);
        file_ = folder_ / "data" / "prefs.sqlite";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::filesystem::path folder_;
    std::filesystem::path file_;
};
