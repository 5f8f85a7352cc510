#pragma once
// The host's recommend dialog ("com.ozo.company.recommenddialog.RecommenDialog"), shown
// outside the game to lead the player back in. It keeps the game's settings, counts
// resumes and heartbeats, and at each configured game time marks that the player came
// in through the dialog; the game reads and clears that mark with
// "GetEnterGameByRecommenDialogFlagAndConsumeIt". Several entries before a read are
// one mark, as on the phone.
#include <cstdint>
#include <string>

#include "platform/hostapp/HostConfig.h"
#include "platform/java/JavaClassDef.h"

namespace hostapp {

class HostScheduler;

class RecommendDialogService {
public:
    static constexpr const char* kClassName = "com.ozo.company.recommenddialog.RecommenDialog";

    // Entries due at the current game time are marked at once.
    RecommendDialogService(const HostConfig::Recommend& config, HostScheduler& scheduler);
    void Register(java::JavaClassDef& definition);

    bool logEnabled() const { return logEnabled_; }
    const std::string& protocol103FunId() const { return protocol103FunId_; }
    int showIntervalMinutes1() const { return showInterval1_; }
    int showIntervalMinutes2() const { return showInterval2_; }
    int resumeCount() const { return resumes_; }
    int heartbeatCount() const { return heartbeats_; }
    double lastHeartbeatTime() const { return lastHeartbeat_; }
    bool enteredByDialog() const { return entered_; }
    int entriesMade() const { return entries_; }

private:
    HostScheduler& scheduler_;
    bool logEnabled_ = false;
    std::string protocol103FunId_;
    int32_t showInterval1_ = 0;
    int32_t showInterval2_ = 0;
    int resumes_ = 0;
    int heartbeats_ = 0;
    double lastHeartbeat_ = -1;
    bool entered_ = false;
    int entries_ = 0;
};

}  // namespace hostapp
