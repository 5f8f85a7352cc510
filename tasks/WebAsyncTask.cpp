/*
 * Runs one web request per task: DoTask creates and sends it, waits, works out an error text and
 * passes both to OnWebDone. The scheduler's update, cancel and clear hooks act on the same request
 * through mWebReq.
 */
#include "tasks/WebAsyncTask.h"

#include <stdexcept>

#include "platform/engine/Time.h"

namespace tasks {

namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

std::shared_ptr<engine::WebRequest> WebAsyncTask::CreateRequest(const std::string& url, const std::string& postData) {
    if (postData.empty()) return engine::WebRequest::Get(url);
    return engine::WebRequest::PostForm(url, postData);
}

engine::Routine WebAsyncTask::DoTask() {
    // A task runs once; a second start is a caller's mistake.
    if (mStarted || mWebReq) throw std::logic_error("This task is already started, url=" + mUrl);
    mStarted = true;
    // The local pointer keeps the request alive through the wait even when a cancel or clear
    // resets mWebReq.
    std::shared_ptr<engine::WebRequest> request = CreateRequest(mUrl, postData);
    mWebReq = request;
    request->SetTimeout(timeout);
    mStartTime = engine::Time::realtimeSinceStartup();
    co_await engine::WaitFor(request->SendWebRequest());

    std::optional<std::string> error;
    if (request->isHttpError() || request->isNetworkError()) {
        error = request->error();
        // A failure without text gets one built from the flags, such as
        // "[WebAsyncTask]HttpError=True NetworkError=False", so a subclass has something to
        // report.
        if (error->empty()) {
            *error = std::string("[WebAsyncTask]HttpError=") + TrueFalse(request->isHttpError()) +
                     " NetworkError=" + TrueFalse(request->isNetworkError());
        }
    }
    // A cancel during the wait ends the routine here, and OnWebDone is not called.
    if (mCanceled) co_return;
    co_await OnWebDone(request, std::move(error));
}

void WebAsyncTask::OnTaskUpdate(bool isDuplicatedTask) {
    if (!mWebReq) return;
    // With a form body the upload is what gets measured, otherwise the download.
    const float progress = postData.empty() ? mWebReq->downloadProgress() : mWebReq->uploadProgress();
    if (static_cast<int>(progress * 100) == static_cast<int>(mProgress * 100)) return;
    mProgress = progress;
    OnProgressChange(progress, isDuplicatedTask);
}

void WebAsyncTask::OnCancel(bool) {
    if (mWebReq) {
        mWebReq->Abort();
        mWebReq->Dispose();
        mWebReq.reset();
    }
    mCanceled = true;
}

// Releases the request without marking the task canceled, unlike OnCancel.
void WebAsyncTask::OnClear(bool) {
    if (mWebReq) {
        mWebReq->Dispose();
        mWebReq.reset();
    }
}

}  // namespace tasks
