#pragma once
// Set-up of the bundle tests: a running engine, a shipped-data folder and a persistent
// data folder of their own, bundle files written with libzip behind their filler, a
// download server in memory behind the manager's downloader binding, and the console's
// warnings and errors collected.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/engine/Application.h"
#include "storage/BundleDownloader.h"
#include "storage/BundleManager.h"
#include "support/EngineFixture.h"
#include "tasks/AsyncTaskScheduler.h"

class BundleFixture : public testsupport::EngineTest {
protected:
    using Files = std::vector<std::pair<std::string, std::string>>;  // entry name, content

    BundleFixture() {
        engine::Application::SetStreamingAssetsPath(shipped.path());
        listener = engine::Console::Subscribe([this](const engine::LogMessage& message) {
            if (message.type == engine::LogType::Warning || message.type == engine::LogType::Error) {
                problems.push_back(message.text);
            }
        });
        storage::BundleDownloader::Bind([this](const storage::BundleDownloader::Request& request,
                                               storage::BundleDownloader::Completion done) {
            ++downloads;
            lastTimeout = request.timeoutSeconds;
            // The answer comes a frame later, as a real download's would.
            tasks::AsyncTaskScheduler::PostDelayed(
                [this, request, done] {
                    auto found = server.find(request.url);
                    if (found == server.end()) {
                        WriteFile(request.savePath, "404 page");
                        done("HTTP 404");
                        return;
                    }
                    WriteFile(request.savePath, found->second);
                    done("");
                },
                0);
        });
    }

    ~BundleFixture() override {
        storage::BundleDownloader::Reset();
        engine::Console::Unsubscribe(listener);
    }

    // A zip archive holding `files`, as bytes.
    static std::string ZipBytes(const Files& files) {
        const std::filesystem::path scratch = std::filesystem::temp_directory_path() /
                                              ("lanesweep-zip-" + std::to_string(::getpid()) + ".zip");
        int error = 0;
        zip_t* archive = zip_open(scratch.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        EXPECT_NE(archive, nullptr) << "libzip error " << error;
        for (const auto& [name, content] : files) {
            zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
            EXPECT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << zip_strerror(archive);
        }
        EXPECT_EQ(zip_close(archive), 0);
        std::string bytes = ReadFile(scratch);
        std::filesystem::remove(scratch);
        return bytes;
    }

    // A bundle file as the packer writes it: filler bytes, then the archive.
    static std::string BundleBytes(const std::string& name, const Files& files) {
        return std::string(static_cast<size_t>(storage::BundleManager::CalBundleOffset(name)), 'z') + ZipBytes(files);
    }

    std::filesystem::path WriteLocalBundle(const std::string& name, const Files& files) {
        const std::filesystem::path path = storage::BundleManager::GetLocalBundlePath(name);
        WriteFile(path, BundleBytes(name, files));
        return path;
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    bool Logged(const std::string& part) const {
        for (const std::string& line : problems) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    testsupport::TempFolder shipped;
    std::map<std::string, std::string> server;  // url -> body
    int downloads = 0;
    int lastTimeout = -1;
    std::vector<std::string> problems;

private:
    int listener = 0;
};
