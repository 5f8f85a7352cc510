#include "host/OZORecommenDialogInterfaces.h"

#include "platform/java/JavaClass.h"

using java::JavaClass;

void OZORecommenDialogInterfaces::EnableLog(bool enableLog) {
    JavaClass(kJavaClass).CallStatic("EnableLog", enableLog);
}

void OZORecommenDialogInterfaces::Set103ProtocolFunID(const std::string& funID) {
    JavaClass(kJavaClass).CallStatic("Set103ProtocolFunID", funID);
}

void OZORecommenDialogInterfaces::SetRecommenDialogShowIntervalTime1(int minute) {
    JavaClass(kJavaClass).CallStatic("SetRecommenDialogShowIntervalTime1", minute);
}

void OZORecommenDialogInterfaces::SetRecommenDialogShowIntervalTime2(int minute) {
    JavaClass(kJavaClass).CallStatic("SetRecommenDialogShowIntervalTime2", minute);
}

void OZORecommenDialogInterfaces::OnGameResume() { JavaClass(kJavaClass).CallStatic("OnGameResume"); }

void OZORecommenDialogInterfaces::HeartBeat() { JavaClass(kJavaClass).CallStatic("HeartBeat"); }

// Reading has a side effect on the host, so a caller must act on the first answer instead of
// asking again.
bool OZORecommenDialogInterfaces::GetEnterGameByRecommenDialogFlagAndConsumeIt() {
    return JavaClass(kJavaClass).CallStaticBool("GetEnterGameByRecommenDialogFlagAndConsumeIt");
}
