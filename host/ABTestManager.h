#pragma once
// Fetches the remote A/B configuration once per start and caches the values of the
// keys the game asked for, so reads fall back to the last fetched value or the
// default. A component on its own scene object "ABTestManager", made on first use and
// kept across scene loads; the host answers it with the message "OnFetchFinish".
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class ABTestManager : public engine::Component {
public:
    static constexpr const char* kObjectName = "ABTestManager";
    static constexpr const char* kFetchFinishMethod = "OnFetchFinish";
    static constexpr const char* kStatusSuccess = "1";
    static constexpr const char* KeyLastFectchTime = "CompanySDK.LastFectchTime";
    static constexpr const char* KeyLocalDataPrefix = "GameOZORemoteConfig.LocalData.";
    static constexpr float kFetchDelaySeconds = 3;

    static ABTestManager& Instance();

    std::vector<int> Sids;
    std::map<std::string, std::string> Defaults;
    std::function<void(bool)> OnFetchFinishAction;

    void Awake() override;

    void Init(int Cid, int IDForProtocol19, std::vector<int> sids, std::map<std::string, std::string> defaults,
              std::function<void(bool)> onFetchFinishAction);
    void Fetch(std::function<void(bool)> onFetchFinishAction);
    void OnFetchFinish(const std::string& status);
    void UpdateLocalValue();
    // The cached value, else the default, else "".
    std::string GetStringValue(const std::string& key);
    // GetStringValue as a decimal int; 0 when it is not one.
    int GetIntValue(const std::string& key);

    static int64_t getTimestamp();
};
