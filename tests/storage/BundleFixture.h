#pragma once
// Set-up of the bundle tests: a running engine, a shipped-data folder and a persistent
// data folder of their own, bundle files written with libzip behind their filler, a
// download server on loopback serving "/bundles/<name>" from `server`, and the
// console's warnings and errors collected.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Console.h"
#include "storage/BundleManager.h"
#include "support/NetFixture.h"

class BundleFixture : public nettest::NetTest {
protected:
    using Files = std::vector<std::pair<std::string, std::string>>;  // entry name, content

    BundleFixture() {
        engine::Application::SetStreamingAssetsPath(shipped.path());
        listener = engine::Console::Subscribe([this](const engine::LogMessage& message) {
            if (message.type == engine::LogType::Warning || message.type == engine::LogType::Error) {
                std::lock_guard lock(mutex);
                messages.push_back(message.text);
            }
        });
        http.server.Get(R"(/bundles/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            ++downloads;
            auto found = server.find(request.matches[1]);
            if (found == server.end()) {
                response.status = 404;
                response.set_content("404 page", "text/plain");
                return;
            }
            response.set_content(found->second, "application/octet-stream");
        });
    }

    ~BundleFixture() override { engine::Console::Unsubscribe(listener); }

    void ForgetLogged() {
        std::lock_guard lock(mutex);
        messages.clear();
    }

    std::string Url(const std::string& name) const { return http.Url("/bundles/" + name); }
    void Serve(const std::string& name, const std::string& bytes) {
        std::lock_guard lock(mutex);
        server[name] = bytes;
    }
    int Downloads() {
        std::lock_guard lock(mutex);
        return downloads;
    }

    // A zip archive holding `files`, as bytes.
    static std::string ZipBytes(const Files& files) {
        const std::filesystem::path scratch =
            std::filesystem::temp_directory_path() / ("lanesweep-zip-" + std::to_string(::getpid()) + ".zip");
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

    // Whether a warning or error holding `part` was written since the last ForgetLogged().
    bool Logged(const std::string& part) {
        std::lock_guard lock(mutex);
        for (const std::string& line : messages) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    testsupport::TempFolder shipped;

private:
    std::mutex mutex;                           // the server's thread and the console's writers meet here
    std::map<std::string, std::string> server;  // bundle name -> body
    int downloads = 0;
    std::vector<std::string> messages;
    int listener = 0;
    nettest::LoopbackServer http;  // last: it stops first
};
