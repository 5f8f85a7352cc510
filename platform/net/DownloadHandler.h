#pragma once
// Where a web transfer puts the body it receives. A handler serves one transfer, on the
// main thread: Begin before the first byte, ReceiveData for each piece, Complete once.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;
    // The transfer starts; false, with the reason in `problem`, when no data can be taken.
    virtual bool Begin(std::string& /*problem*/) { return true; }
    // A piece of the body; false, with the reason in `problem`, stops the transfer.
    virtual bool ReceiveData(const uint8_t* bytes, size_t size, std::string& problem) = 0;
    // The transfer ended, successfully or not; `aborted` when it was aborted by its owner.
    virtual void Complete(bool /*aborted*/) {}
    // The body kept in memory; empty for handlers that write it elsewhere.
    virtual const std::vector<uint8_t>& data() const;
    // data() as text.
    std::string text() const;
};

}  // namespace engine
