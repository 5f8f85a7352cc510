/*
 * Keeps remote configuration values in the local store. Init saves the keys and defaults and
 * schedules Fetch, which asks the SDK to answer by message to this object. The handler registered
 * in Awake passes that answer to OnFetchFinish, which updates the store on success and then calls
 * the callback. Reads use only the store and Defaults, so they work before an answer arrives or
 * when it fails.
 */
#include "host/ABTestManager.h"

#include <charconv>

#include "foundation/Log.h"
#include "host/CompanySDK.h"
#include "host/CompanySDKInterfaces.h"
#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"

namespace {
engine::Handle<ABTestManager> s_Instance;

// Null when there is no engine or it has no store; callers then skip the cache.
engine::KeyValueStore* Store() {
    engine::Engine* current = engine::Engine::CurrentOrNull();
    return current && current->hasStore() ? &current->store() : nullptr;
}
}  // namespace

ABTestManager& ABTestManager::Instance() {
    if (!s_Instance.valid()) {
        engine::GameObject& object = engine::Engine::Current().CreateObject(kObjectName);
        // The fetch is answered to this object by name, so it has to outlive a scene change that
        // happens in between.
        object.MarkSurvivesSceneLoad();
        s_Instance = &object.AddComponent<ABTestManager>();
    }
    return *s_Instance;
}

void ABTestManager::Awake() {
    RegisterMessageHandler(kFetchFinishMethod, [this](const std::string& status) { OnFetchFinish(status); });
}

void ABTestManager::Init(int Cid, int IDForProtocol19, std::vector<int> sids,
                         std::map<std::string, std::string> defaults, std::function<void(bool)> onFetchFinishAction) {
    // Copied here because the original is moved into the delayed call below. A finish message that
    // comes before Fetch runs therefore still finds a callback.
    OnFetchFinishAction = onFetchFinishAction;
    CompanySDKInterfaces::ABTest::Init(Cid, IDForProtocol19);
    Sids = std::move(sids);
    Defaults = std::move(defaults);
    Invoke([this, action = std::move(onFetchFinishAction)] { Fetch(action); }, kFetchDelaySeconds);
}

void ABTestManager::Fetch(std::function<void(bool)> onFetchFinishAction) {
    Log::printc("ABTestManager Fectch");
    OnFetchFinishAction = std::move(onFetchFinishAction);
    CompanySDKInterfaces::ABTest::Fectch(gameObject().name, kFetchFinishMethod, Sids,
                                         CompanySDKInterfaces::BuySDK::GetUserType(),
                                         CompanySDKInterfaces::BuySDK::GetChannel());
    if (engine::KeyValueStore* store = Store()) {
        // Records when the fetch was sent, not answered. Dividing by 1000 brings the timestamp
        // into the range of a 32-bit int.
        store->SetInt(KeyLastFectchTime, static_cast<int32_t>(getTimestamp() / 1000));
    }
}

void ABTestManager::OnFetchFinish(const std::string& status) {
    Log::printc("ABTestManager OnFetchFinish:", status);
    const bool success = status == kStatusSuccess;
    if (success) UpdateLocalValue();
    if (OnFetchFinishAction) OnFetchFinishAction(success);
}

void ABTestManager::UpdateLocalValue() {
    engine::KeyValueStore* store = Store();
    if (!store) return;
    // Only keys listed in Defaults are cached. One that the remote side no longer has is deleted,
    // so reads return to its default instead of an outdated value.
    for (const auto& [key, defaultValue] : Defaults) {
        const std::string stored = KeyLocalDataPrefix + key;
        if (CompanySDKInterfaces::ABTest::ContainsKey(key)) {
            store->SetString(stored, CompanySDKInterfaces::ABTest::GetStringCfgValue(key));
        } else if (store->HasKey(stored)) {
            store->DeleteKey(stored);
        }
    }
}

std::string ABTestManager::GetStringValue(const std::string& key) {
    engine::KeyValueStore* store = Store();
    const std::string stored = KeyLocalDataPrefix + key;
    if (store && store->HasKey(stored)) return store->GetString(stored);
    auto found = Defaults.find(key);
    return found == Defaults.end() ? std::string() : found->second;
}

int ABTestManager::GetIntValue(const std::string& key) {
    const std::string text = GetStringValue(key);
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "12" gives 12, while "12px", " 12", an empty text or a
    // value too large for int gives 0. Only the log tells these from a real "0".
    if (error != std::errc() || stop != end) {
        Log::printc("ABTestManager GetIntValue: not an int:", key, text);
        return 0;
    }
    return value;
}

int64_t ABTestManager::getTimestamp() { return CompanySDK::getTimestamp(); }
