#pragma once
// Drives every running web transfer of the process with one libcurl multi handle,
// polled without blocking once a frame (the input phase) on the main thread. It attaches
// itself to the engine that starts the first transfer, and to any later engine.
#include <curl/curl.h>

#include <map>
#include <memory>

#include "platform/engine/Engine.h"

namespace engine {

class WebTransfer;

class WebRequestSystem : public EngineSystem {
public:
    // The process-wide system, attached to `engine` (once per engine).
    static WebRequestSystem& Attached(Engine& engine);
    // The process-wide system as it is, attached or not (to take a transfer out of it).
    static WebRequestSystem& Shared();
    ~WebRequestSystem() override;

    void Add(std::shared_ptr<WebTransfer> transfer, CURL* handle);
    void Remove(WebTransfer& transfer);
    size_t activeCount() const { return mActive.size(); }

    void OnFrameInput() override { Poll(); }
    // Moves every transfer on as far as its socket allows and finishes the ones done.
    void Poll();

private:
    WebRequestSystem();

    CURLM* mMulti = nullptr;
    std::map<CURL*, std::shared_ptr<WebTransfer>> mActive;
    uint64_t mEngineSerial = 0;
};

}  // namespace engine
