#pragma once
// Static bridge to the host's recommend dialog, which leads the player back into the
// game from outside it.
#include <string>

class OZORecommenDialogInterfaces {
public:
    static constexpr const char* kJavaClass = "com.ozo.company.recommenddialog.RecommenDialog";

    static void EnableLog(bool enableLog);
    static void Set103ProtocolFunID(const std::string& funID);
    static void SetRecommenDialogShowIntervalTime1(int minute);
    static void SetRecommenDialogShowIntervalTime2(int minute);
    static void OnGameResume();
    static void HeartBeat();
    // True once when this start came through the dialog; the host clears the flag.
    static bool GetEnterGameByRecommenDialogFlagAndConsumeIt();
};
