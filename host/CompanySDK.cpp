#include "host/CompanySDK.h"

#include <chrono>

#include "foundation/Log.h"
#include "host/CompanySDKInterfaces.h"
#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"

namespace {
engine::Handle<CompanySDK> s_Instance;
std::function<int64_t()> s_TimestampSource;

// Gives null without a running engine or without a store, so callers test the result before use.
engine::KeyValueStore* Store() {
    engine::Engine* current = engine::Engine::CurrentOrNull();
    return current && current->hasStore() ? &current->store() : nullptr;
}
}  // namespace

CompanySDK& CompanySDK::Instance() {
    if (!s_Instance.valid()) {
        engine::GameObject& object = engine::Engine::Current().CreateObject(kObjectName);
        object.MarkSurvivesSceneLoad();
        s_Instance = &object.AddComponent<CompanySDK>();
    }
    return *s_Instance;
}

void CompanySDK::Init(bool isOld) {
    IsOldUserWithoutCompanySDK = isOld;
    InitIsNewUser();
    Upload19Statistics();
    // A second Init restarts the loop rather than running two.
    if (loop_.valid()) StopRoutine(loop_);
    loop_ = StartRoutine(Upload19Loop());
}

void CompanySDK::InitIsNewUser() {
    engine::KeyValueStore* store = Store();
    if (!store) {
        Log::printc("CompanySDK: no store; new-user flag left as", IsNewUser);
        return;
    }
    // A missing key reads as 1, so the first run enters this branch. It writes 0, and later runs
    // take the other branch and count as not new.
    if (store->GetInt(KeyIsNewUser, 1) == 1) {
        IsNewUser = !IsOldUserWithoutCompanySDK;
        store->SetInt(KeyIsNewUser, 0);
    } else {
        IsNewUser = false;
    }
}

void CompanySDK::Upload19Statistics() {
    CompanySDKInterfaces::Statistics::Upload19Statistics(IsNewUser, Channel);
    if (engine::KeyValueStore* store = Store()) {
        // Stored in seconds because the store takes 32-bit integers: 1700000000000 ms becomes
        // 1700000000, which fits.
        store->SetInt(KeyLastUpload19Time, static_cast<int32_t>(getTimestamp() / 1000));
    }
}

engine::Routine CompanySDK::Upload19Loop() {
    co_await engine::WaitForSeconds(kFirstCheckDelaySeconds);
    for (;;) {
        engine::KeyValueStore* store = Store();
        const int64_t last = store ? store->GetInt(KeyLastUpload19Time, 0) : 0;
        // The comparison is strict, so exactly 28800 s does not send. With checks at about 16, 76,
        // 136 s and so on after Init, the first repeat comes at about 28816 s.
        if (getTimestamp() / 1000 - last > kUpload19IntervalSeconds) Upload19Statistics();
        co_await engine::WaitForSeconds(kCheckIntervalSeconds);
    }
}

int64_t CompanySDK::getTimestamp() {
    if (s_TimestampSource) return s_TimestampSource();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void CompanySDK::SetTimestampSource(std::function<int64_t()> source) { s_TimestampSource = std::move(source); }
