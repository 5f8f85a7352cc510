/*
 * Creates the component on first use, hands its settings to the Java bridge and then reports
 * foreground time to it. Init has to store the callback before Start runs, because Start tests it
 * a single time.
 */
#include "host/OZORecommenDialog.h"

#include "host/OZORecommenDialogInterfaces.h"
#include "platform/engine/Engine.h"

namespace {
engine::Handle<OZORecommenDialog> s_Instance;
}

OZORecommenDialog& OZORecommenDialog::Instance() {
    // Testing the handle rather than a one-time flag lets a new component be made once the old one
    // is gone.
    if (!s_Instance.valid()) {
        engine::GameObject& object = engine::Engine::Current().CreateObject(kObjectName);
        object.MarkSurvivesSceneLoad();
        s_Instance = &object.AddComponent<OZORecommenDialog>();
    }
    return *s_Instance;
}

void OZORecommenDialog::Init(std::function<void()> onEnterGameByRecommenDialog, bool enableLog,
                             const std::string& protocolIDFor103) {
    OnEnterGameByRecommenDialog = std::move(onEnterGameByRecommenDialog);
    OZORecommenDialogInterfaces::EnableLog(enableLog);
    OZORecommenDialogInterfaces::Set103ProtocolFunID(protocolIDFor103);
}

void OZORecommenDialog::Start() {
    OZORecommenDialogInterfaces::OnGameResume();
    // The flag is read before the callback is tested, so it is consumed even when no callback is
    // set.
    if (OZORecommenDialogInterfaces::GetEnterGameByRecommenDialogFlagAndConsumeIt() && OnEnterGameByRecommenDialog) {
        OnEnterGameByRecommenDialog();
    }
    StartRoutine(HeartBeatLoop());
}

engine::Routine OZORecommenDialog::HeartBeatLoop() {
    for (;;) {
        // The first beat goes out at once, before any wait.
        OZORecommenDialogInterfaces::HeartBeat();
        co_await engine::WaitForSeconds(kHeartBeatIntervalSeconds);
    }
}

void OZORecommenDialog::OnApplicationFocus(bool focused) {
    if (focused) OZORecommenDialogInterfaces::OnGameResume();
}
