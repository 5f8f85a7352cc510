/*
 * Shows the facade's cached values and the clock as text. Start registers the listener, draws both
 * lines once and then leaves redrawing to the listener and the repeating timer.
 */
#include "host/TestMain.h"

#include <fmt/format.h>

#include "host/BonanzaSDK.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Text.h"

std::string TestMain::BalanceLine(bool success) {
    const BonanzaSDK* sdk = BonanzaSDK::Instance();
    if (!sdk) return "no cash-out facade";
    return fmt::format("cash {}{} coin {} country {} rate {} local {} ok {}", sdk->GetCurrencyFlag(), sdk->GetCash(),
                       sdk->GetCoin(), sdk->GetCountry(), sdk->GetDollarCurrencyRate(), sdk->GetLocalCurrency(),
                       success ? 1 : 0);
}

void TestMain::Start() {
    const engine::Handle<TestMain> self(this);
    if (BonanzaSDK* sdk = BonanzaSDK::Instance()) {
        sdk->SetUpdateUserStaticAction([self](bool success) {
            // The listener can outlive the panel or its text, so both handles are tested at each
            // update.
            if (self && self->balanceText) self->balanceText->text = BalanceLine(success);
        });
    }
    if (balanceText) balanceText->text = BalanceLine(true);
    // Drawn directly because the timer's first tick comes a full interval later.
    ShowTime();
    InvokeRepeating([this] { ShowTime(); }, kClockSeconds, kClockSeconds);
}

void TestMain::ShowTime() {
    if (timeText) timeText->text = engine::DeviceClock::Now().ToIsoString();
}
