#pragma once
// Keeps the whole body in memory; the default handler of a web request.
#include "platform/net/DownloadHandler.h"

namespace engine {

class DownloadHandlerBuffer : public DownloadHandler {
public:
    bool ReceiveData(const uint8_t* bytes, size_t size, std::string& problem) override;
    const std::vector<uint8_t>& data() const override { return mData; }

private:
    std::vector<uint8_t> mData;
};

}  // namespace engine
