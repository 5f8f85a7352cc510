#pragma once
// Collects the started HTTP requests and, every frame on the main thread, hands each
// finished one's result to its callbacks (and writes its log line). Lives on a surviving
// scene object "RequestHandler", created on first use.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace tasks {

class AsyncHttpRequest;

class RequestHandler : public engine::Component {
public:
    static constexpr const char* NAME_OBJ = "RequestHandler";

    // The handler, created on first use; null when no engine runs.
    static RequestHandler* Instance();
    void AddRequest(std::shared_ptr<AsyncHttpRequest> request);
    size_t requestCount() const { return mRequests.size(); }

    void Awake() override;
    void Update() override;

private:
    std::vector<std::shared_ptr<AsyncHttpRequest>> mRequests;
};

}  // namespace tasks
