/*
 * Holds the started HTTP requests in one list and polls it each frame, so results reach their
 * callbacks from the engine's update. Instance finds or makes the single component; Awake records
 * it and keeps its object across scene loads. A finished request leaves the list first and then
 * has its log written and its callback invoked.
 */
#include "tasks/RequestHandler.h"

#include <algorithm>

#include "foundation/Log.h"
#include "platform/engine/Engine.h"
#include "tasks/AsyncHttpRequest.h"

namespace tasks {

namespace {
engine::Handle<RequestHandler> g_instance;
}  // namespace

RequestHandler* RequestHandler::Instance() {
    // A handle whose component is already destroyed counts as absent, so the lookup below runs
    // again.
    if (RequestHandler* live = g_instance.get(); live && !live->IsDestroyed()) return live;
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    if (!engine) return nullptr;
    // An object of this name is reused even when inactive, which avoids a second handler.
    engine::GameObject* object = engine->FindIncludingInactive(NAME_OBJ);
    if (!object) object = &engine->CreateObject(NAME_OBJ);
    RequestHandler* handler = object->GetComponent<RequestHandler>();
    if (!handler) handler = &object->AddComponent<RequestHandler>();
    g_instance = handler;
    return handler;
}

void RequestHandler::Awake() {
    g_instance = this;
    gameObject().MarkSurvivesSceneLoad();
}

void RequestHandler::AddRequest(std::shared_ptr<AsyncHttpRequest> request) {
    if (request) mRequests.push_back(std::move(request));
}

void RequestHandler::Update() {
    std::vector<std::shared_ptr<AsyncHttpRequest>> finished;
    std::erase_if(mRequests, [&finished](const std::shared_ptr<AsyncHttpRequest>& request) {
        if (!request->IsDone()) return false;
        finished.push_back(request);
        return true;
    });
    // Callbacks run after the list is settled: they may start new requests.
    for (const std::shared_ptr<AsyncHttpRequest>& request : finished) {
        const std::string log = request->TakeLogText();
        if (!log.empty()) Log::printc(std::string(AsyncHttpRequest::TAG) + "\n" + log);
        request->InvokeCallBack();
    }
}

}  // namespace tasks
