/*
 * Shows a countdown as text, driven by one routine that StartLeftTimer stops and restarts.
 */
#include "economy/TaskItem.h"

#include <fmt/format.h>

#include "economy/PropCtrl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"

void TaskItem::StartLeftTimer(bool bOpen) {
    StopRoutine(leftTimeTimer);
    leftTimeTimer = {};
    // A closed or inactive item is left without a countdown, the old one being stopped already.
    if (bOpen && gameObject().activeInHierarchy()) {
        leftTimeTimer = StartRoutine(LeftTimeCountdown(PropCtrl::GetRewardLeftTime()));
    }
}

// 3725 seconds give 01:02:05; a negative rest shows as 00:00:00.
std::string TaskItem::GetLeftTimeStr(int restSecond) {
    if (restSecond < 0) restSecond = 0;
    return fmt::format("{:02d}:{:02d}:{:02d}", restSecond / 3600, (restSecond % 3600) / 60, restSecond % 60);
}

engine::Routine TaskItem::LeftTimeCountdown(int restSecond) {
    for (int rest = restSecond; rest >= 0; --rest) {
        if (descText) descText->text = GetLeftTimeStr(rest);
        co_await engine::WaitForSeconds(kTickSeconds);
    }
}
