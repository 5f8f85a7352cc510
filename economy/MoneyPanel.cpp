#include "economy/MoneyPanel.h"

void MoneyPanel::Awake() { s_Instance = this; }

void MoneyPanel::OnDestroy() {
    if (s_Instance.get() == this) s_Instance = nullptr;
}

std::string MoneyPanel::GetMoneyStr(float /*gold*/) { return ""; }

void MoneyPanel::FlyEffect(engine::Vector3 /*startPosition*/, int /*type*/, float /*delay*/) {}

void MoneyPanel::FlyEffect(int /*type*/, float /*delay*/) {}
