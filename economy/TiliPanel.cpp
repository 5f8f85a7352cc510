#include "economy/TiliPanel.h"

#include <fmt/format.h>

#include "ads/AdCtrl.h"
#include "economy/PropCtrl.h"
#include "economy/TiliCtrl.h"
#include "host/CompanySDKInterfaces.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"

void TiliPanel::BindButtons() {
    const engine::Handle<TiliPanel> self(this);
    if (adBtn)
        adBtn->onClick.AddListener([self] {
            if (self) self->OnClickWatchAd();
        });
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (self) self->OnClickClose();
        });
}

std::string TiliPanel::GetLeftTimeStr(int restSecond) {
    // 754 seconds give "12:34"; whole hours are dropped.
    return fmt::format("{:02d}:{:02d}", (restSecond % 3600) / 60, restSecond % 60);
}

void TiliPanel::RefreshTili() {
    // Otherwise a second call would leave two loops writing the same text.
    StopRoutine(refreshTiliTimer);
    refreshTiliTimer = StartRoutine(Countdown());
}

engine::Routine TiliPanel::Countdown() {
    while (true) {
        // Read afresh on each pass, so the text follows the clock and not a count of waits.
        const int rest = TiliCtrl::GetRewardLeftTime();
        if (refreshTiliText) refreshTiliText->text = "After " + GetLeftTimeStr(rest) + " min";
        if (rest <= 0) {
            Close();
            co_return;
        }
        co_await engine::WaitForSeconds(kCountdownSeconds);
    }
}

void TiliPanel::OnClickWatchAd() {
    CompanySDKInterfaces::Statistics::Upload103Statistics(0, kStatWatchAd, "", "", "");
    const engine::Handle<TiliPanel> self(this);
    if (AdCtrl::instance)
        AdCtrl::instance->ShowContinueAds([self] {
            if (self) self->OnClickWatchAdSuccess();
        });
}

void TiliPanel::OnClickWatchAdSuccess() {
    PropCtrl::AddTili(kVideoPoints);
    if (TiliCtrl::s_ShowTiliChange) TiliCtrl::s_ShowTiliChange(kVideoPoints);
    Close();
}

void TiliPanel::OnClickClose() { Close(); }

void TiliPanel::Close() {
    StopRoutine(refreshTiliTimer);
    refreshTiliTimer = {};
    gameObject().SetActive(false);
}
