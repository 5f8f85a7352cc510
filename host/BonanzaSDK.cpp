#include "host/BonanzaSDK.h"

void BonanzaSDK::Awake() {
    if (!s_Instance) s_Instance = this;
}

void BonanzaSDK::OnDestroy() {
    if (s_Instance.get() == this) s_Instance = nullptr;
}

void BonanzaSDK::LaunchEvent(int /*sequence*/, LaunchAction /*action*/) {}

void BonanzaSDK::UpdateUserInfo(UpdateAction /*action*/) {}
