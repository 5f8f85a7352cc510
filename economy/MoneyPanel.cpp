/*
 * Keeps callers of the money panel working while its counters are a placeholder: the amount text
 * comes back empty and both fly overloads do no more than request the warning.
 */
#include "economy/MoneyPanel.h"

#include "foundation/Placeholder.h"

namespace {
constexpr const char* kPlaceholderNote = "the cash and coin counters are not built yet: the amount text is empty and rewards fly nowhere";
}  // namespace

void MoneyPanel::Awake() { s_Instance = this; }

void MoneyPanel::OnDestroy() {
    // Another panel may have registered meanwhile; its entry must stay.
    if (s_Instance.get() == this) s_Instance = nullptr;
}

std::string MoneyPanel::GetMoneyStr(float /*gold*/) {
    foundation::Placeholder::WarnFirstUse("MoneyPanel", kPlaceholderNote);
    return "";
}

void MoneyPanel::FlyEffect(engine::Vector3 /*startPosition*/, int /*type*/, float /*delay*/) {
    foundation::Placeholder::WarnFirstUse("MoneyPanel", kPlaceholderNote);
}

void MoneyPanel::FlyEffect(int /*type*/, float /*delay*/) {
    foundation::Placeholder::WarnFirstUse("MoneyPanel", kPlaceholderNote);
}
