#pragma once
// Keeps the new-user flag and sends statistic protocol 19 at every start and again
// whenever eight hours have passed since the last one. A component on its own scene
// object "CompanySDK", made on first use and kept across scene loads.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class CompanySDK : public engine::Component {
public:
    static constexpr const char* kObjectName = "CompanySDK";
    static constexpr const char* KeyIsNewUser = "CompanySDK.IsNewUser";
    static constexpr const char* KeyLastUpload19Time = "CompanySDK.LastUpload19Time";
    static constexpr int64_t kUpload19IntervalSeconds = 28800;
    static constexpr double kFirstCheckDelaySeconds = 16;
    static constexpr double kCheckIntervalSeconds = 60;

    static CompanySDK& Instance();

    bool IsNewUser = true;
    bool IsOldUserWithoutCompanySDK = false;
    std::string Channel = "200";

    void Init(bool IsOldUserWithoutCompanySDK);
    void InitIsNewUser();
    void Upload19Statistics();

    // Milliseconds since 1970 UTC from the system clock (or the source a test set).
    static int64_t getTimestamp();
    static void SetTimestampSource(std::function<int64_t()> source);

private:
    engine::Routine Upload19Loop();
    engine::RoutineHandle loop_;
};
