#pragma once
// A scheduler task over the engine's legacy loader (local files and images): loads the
// key, with per-percent progress and cancel. Subclasses handle the loaded answer in
// OnWWWDone.
#include <memory>
#include <string>

#include "platform/net/LegacyWebLoader.h"
#include "tasks/AsyncTaskAdapter.h"

namespace tasks {

class WWWAsyncTask : public AsyncTaskAdapter {
public:
    explicit WWWAsyncTask(std::string url) : AsyncTaskAdapter(std::move(url)) {}

    bool Canceled() const { return mCanceled; }

    engine::Routine DoTask() override;
    void OnTaskUpdate(bool isDuplicatedTask) override;
    void OnCancel(bool isDuplicatedTask) override;
    void OnClear(bool isDuplicatedTask) override;

    virtual void OnProgressChange(float /*progress*/, bool /*isDuplicatedTask*/) {}
    // The loader is done; `error` is its error text (empty on success).
    virtual engine::Routine OnWWWDone(std::shared_ptr<engine::LegacyWebLoader> loader, std::string error) = 0;

protected:
    std::shared_ptr<engine::LegacyWebLoader> mWWW;
    float mProgress = 0;
    bool mCanceled = false;

private:
    bool mStarted = false;
};

}  // namespace tasks
