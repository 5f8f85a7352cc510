#pragma once
// A scheduler task over the engine's web request: a GET, or a form POST of postData,
// with a timeout, per-percent progress and cancel. Subclasses handle the finished
// request in OnWebDone.
#include <memory>
#include <optional>
#include <string>

#include "platform/net/WebRequest.h"
#include "tasks/AsyncTaskAdapter.h"

namespace tasks {

class WebAsyncTask : public AsyncTaskAdapter {
public:
    explicit WebAsyncTask(std::string url) : AsyncTaskAdapter(std::move(url)) {}

    // Seconds handed to the request; 0 means none. Set before starting.
    int timeout = 0;
    // Body of a form POST; empty means GET. Set before starting.
    std::string postData;

    bool canceled() const { return mCanceled; }

    engine::Routine DoTask() override;
    void OnTaskUpdate(bool isDuplicatedTask) override;
    void OnCancel(bool isDuplicatedTask) override;
    void OnClear(bool isDuplicatedTask) override;

    virtual void OnProgressChange(float /*progress*/, bool /*isDuplicatedTask*/) {}
    // A GET when postData is empty, otherwise a form POST of it.
    virtual std::shared_ptr<engine::WebRequest> CreateRequest(const std::string& url, const std::string& postData);
    // The request has finished; `error` is empty on success.
    virtual engine::Routine OnWebDone(std::shared_ptr<engine::WebRequest> request,
                                      std::optional<std::string> error) = 0;

protected:
    std::shared_ptr<engine::WebRequest> mWebReq;
    double mStartTime = 0;
    float mProgress = 0;
    bool mCanceled = false;

private:
    bool mStarted = false;
};

}  // namespace tasks
