/*
 * Keeps two labels showing the player's cash and coins, with texts that MoneyPanel builds. Start
 * hooks the buttons and a BonanzaSDK update callback; a successful update while the SDK is ready
 * redraws the labels, and a button press opens the SDK's detail screen. FlyEffect stands apart
 * from the amounts: it clones a template, and a routine carries the clone to a counter and then
 * destroys it.
 */
#include "economy/LDMoneyPanel.h"

#include "economy/MoneyPanel.h"
#include "foundation/Log.h"
#include "host/BonanzaSDK.h"
#include "host/CompanySDKInterfacesBonanza.h"
#include "platform/engine/Button.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"

std::string LDMoneyPanel::GetMoneyStr(float gold) { return MoneyPanel::GetMoneyStr(gold); }

void LDMoneyPanel::Awake() { sInstance = this; }

void LDMoneyPanel::Start() {
    const engine::Handle<LDMoneyPanel> self(this);
    for (const auto& button : {coinBtn, moneyBtn}) {
        if (button)
            button->onClick.AddListener([self] {
                if (self) self->OnOpenBonanza();
            });
    }
    if (flyCloneEffect) flyCloneEffect->SetActive(false);
    if (BonanzaSDK* sdk = BonanzaSDK::Instance()) {
        sdk->SetUpdateUserStaticAction([self](bool bSuccess) {
            if (self) self->UpdateValue(bSuccess);
        });
    }
    UpdateGoldInfo();
}

void LDMoneyPanel::OnDestroy() {
    // Another panel may have registered in its own Awake by now, and its handle must survive the
    // end of this one.
    if (sInstance.get() == this) sInstance = nullptr;
}

void LDMoneyPanel::UpdateGoldInfo() {
    if (moneyText) moneyText->text = MoneyPanel::CashText();
    if (coinText) coinText->text = MoneyPanel::CoinText();
}

void LDMoneyPanel::UpdateValue(bool bSuccess) {
    const BonanzaSDK* sdk = BonanzaSDK::Instance();
    Log::printc(bSuccess, "bonanza update", sdk ? sdk->GetCountry() : "", sdk ? sdk->GetCurrencyFlag() : "$",
                sdk ? sdk->GetCash() : 0.0f);
    if (!bSuccess) {
        Log::printc(MoneyPanel::kNotOpenLog);
        return;
    }
    if (CompanySDKInterfacesBonanza::IsSDKReady()) UpdateGoldInfo();
}

void LDMoneyPanel::OnOpenBonanza() {
    // With isSpinning unset the check is skipped, as calling an empty std::function would throw.
    if (isSpinning && isSpinning()) return;
    if (!CompanySDKInterfacesBonanza::IsSDKReady()) {
        Log::printc(MoneyPanel::kNotOpenLog);
        return;
    }
    if (BonanzaSDK* sdk = BonanzaSDK::Instance()) sdk->OpenDetail([] {});
}

void LDMoneyPanel::FlyEffect(engine::Vector3 startPosition, int type, float delay) {
    engine::Console::Log("!!!!FlyEffect");
    if (!flyCloneEffect) {
        Log::printc("LDMoneyPanel: no effect template");
        return;
    }
    const engine::Handle<engine::Button>& counter = type == MoneyPanel::kEffectCoin ? coinBtn : moneyBtn;
    // Tested before cloning, so a missing button leaves no clone behind.
    if (!counter) return;
    engine::GameObject& clone = gameObject().engine().Clone(
        *flyCloneEffect, startPosition, engine::Quaternion::Identity(), flyCloneEffect->transform().parent());
    clone.transform().SetLocalScale(engine::Vector3::One());
    clone.SetActive(true);
    StartRoutine(FlyRoutine(clone, counter->transform().position(), delay));
}

engine::Routine LDMoneyPanel::FlyRoutine(engine::Handle<engine::GameObject> clone, engine::Vector3 target,
                                         float delay) {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    // Each step covers a tenth of what is left: from 10 units away 9 remain, then 8.1, so the
    // steps alone do not land on the target. The loop stops within 0.1, here after 44 frames, and
    // the last stretch is a jump.
    while (clone && engine::Vector3::Distance(clone->transform().position(), target) > kArriveDistance) {
        clone->transform().SetPosition(engine::Vector3::Lerp(clone->transform().position(), target, kFlyStep));
        co_await engine::NextFrame();
    }
    // The clone may have been destroyed during one of the waits.
    if (!clone) co_return;
    clone->transform().SetPosition(target);
    clone->engine().Destroy(*clone);
}
