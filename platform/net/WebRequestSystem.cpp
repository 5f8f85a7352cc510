/*
 * Holds a share of each running transfer, keyed by its libcurl handle, and lets libcurl move them
 * all on at each poll. A transfer enters through Add and leaves through Remove when aborted, or
 * through Poll when done, which then calls its Finish.
 */
#include "platform/net/WebRequestSystem.h"

#include <stdexcept>

#include "platform/net/CurlSetup.h"
#include "platform/net/WebTransfer.h"

namespace engine {

WebRequestSystem::WebRequestSystem() {
    CurlSetup::EnsureGlobalInit();
    mMulti = curl_multi_init();
    if (!mMulti) throw std::runtime_error("libcurl could not make a transfer group");
}

WebRequestSystem::~WebRequestSystem() {
    if (Engine* engine = Engine::CurrentOrNull(); engine && engine->serial() == mEngineSerial) {
        engine->RemoveSystem(*this);
    }
    // Handles leave the group before clear() drops the shares, because a transfer's destructor
    // frees its handle; the group itself goes last.
    for (auto& [handle, transfer] : mActive) curl_multi_remove_handle(mMulti, handle);
    mActive.clear();
    curl_multi_cleanup(mMulti);
}

WebRequestSystem& WebRequestSystem::Shared() {
    static WebRequestSystem system;
    return system;
}

WebRequestSystem& WebRequestSystem::Attached(Engine& engine) {
    WebRequestSystem& system = Shared();
    // The serial tells engines apart, so a later engine gets the system too while repeated calls
    // for one engine add it once.
    if (system.mEngineSerial != engine.serial()) {
        engine.AddSystem(system);
        system.mEngineSerial = engine.serial();
    }
    return system;
}

void WebRequestSystem::Add(std::shared_ptr<WebTransfer> transfer, CURL* handle) {
    const CURLMcode added = curl_multi_add_handle(mMulti, handle);
    if (added != CURLM_OK) {
        transfer->FailToStart(std::string("libcurl refused the transfer: ") + curl_multi_strerror(added));
        return;
    }
    mActive[handle] = std::move(transfer);
}

void WebRequestSystem::Remove(WebTransfer& transfer) {
    auto found = mActive.find(transfer.mHandle);
    if (found == mActive.end()) return;
    curl_multi_remove_handle(mMulti, found->first);
    // The caller still holds the transfer, so dropping the system's share is safe.
    mActive.erase(found);
}

void WebRequestSystem::Poll() {
    if (mActive.empty()) return;
    int running = 0;
    curl_multi_perform(mMulti, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(mMulti, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Handle and result are copied out first: the message is no longer valid once its handle
        // is removed.
        CURL* handle = message->easy_handle;
        const CURLcode result = message->data.result;
        auto found = mActive.find(handle);
        curl_multi_remove_handle(mMulti, handle);
        if (found == mActive.end()) continue;
        std::shared_ptr<WebTransfer> transfer = std::move(found->second);
        // The entry goes before Finish runs, so code called from OnFinished finds the map up to
        // date; the local share keeps the transfer alive meanwhile.
        mActive.erase(found);
        transfer->Finish(result);
    }
}

}  // namespace engine
