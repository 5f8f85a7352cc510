#pragma once
// Streams the body to a file: the file (and its folder) is created when the transfer
// starts, written as data arrives and closed when it ends. With removeFileOnAbort, an
// aborted transfer deletes what it wrote.
#include <filesystem>
#include <fstream>

#include "platform/net/DownloadHandler.h"

namespace engine {

class DownloadHandlerFile : public DownloadHandler {
public:
    explicit DownloadHandlerFile(std::filesystem::path path) : mPath(std::move(path)) {}

    bool removeFileOnAbort = false;
    const std::filesystem::path& path() const { return mPath; }

    bool Begin(std::string& problem) override;
    bool ReceiveData(const uint8_t* bytes, size_t size, std::string& problem) override;
    void Complete(bool aborted) override;

private:
    std::filesystem::path mPath;
    std::ofstream mFile;
    bool mBegun = false;
};

}  // namespace engine
