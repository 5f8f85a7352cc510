/*
 * Copies the shipped tables into a temporary folder when constructed and deletes that folder when
 * destroyed, so tests can change files without touching the originals. Edits go through the files
 * on disk, where the code under test reads them.
 */
#pragma once
// A scratch copy of the shipped configuration tables in a temporary folder, for tests
// that edit, break or remove a table and load the result.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

class TableFolder {
public:
    static std::filesystem::path ShippedTables() {
        return std::filesystem::path(LANESWEEP_SOURCE_DIR) / "data" / "JsonFile";
    }

    // Needs a running test, whose name becomes part of the path. Two objects alive in one test
    // would share the folder, and the second would wipe the first one's edits.
    TableFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("lanesweep-tables-" + std::to_string(::getpid()) + "-" + test->name());
        // Clears what an aborted run with the same process id may have left; copy_file fails on an
        // existing file.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(Tables());
        for (const auto& entry : std::filesystem::directory_iterator(ShippedTables())) {
            std::filesystem::copy_file(entry.path(), Tables() / entry.path().filename());
        }
    }
    ~TableFolder() {
        // Taking the error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    TableFolder(const TableFolder&) = delete;
    TableFolder& operator=(const TableFolder&) = delete;

    // The data root (what the engine's text resources read) and its table folder.
    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Tables() const { return root_ / "JsonFile"; }

    nlohmann::json Read(const std::string& table) const {
        std::ifstream in(Tables() / (table + ".json"));
        return nlohmann::json::parse(in);
    }
    void Write(const std::string& table, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anyone reads it.
        std::ofstream(Tables() / (table + ".json"), std::ios::binary | std::ios::trunc) << text;
    }
    void Edit(const std::string& table, const std::function<void(nlohmann::json&)>& change) const {
        nlohmann::json rows = Read(table);
        change(rows);
        Write(table, rows.dump(1));
    }
    void Remove(const std::string& table) const { std::filesystem::remove(Tables() / (table + ".json")); }

private:
    std::filesystem::path root_;
};
