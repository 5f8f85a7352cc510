/*
 * Formats the cash and coin amounts, keeps two labels up to date with them and plays the effect of
 * a reward flying to its counter. Start registers for SDK updates and works out from the parent's
 * size where the effects must land, so it has to run before FlyEffect can aim properly. Both
 * FlyEffect overloads go through CloneEffect, Fly and FlyRoutine; the clone's own tweens do the
 * moving while the routine handles sound and removal. The amounts are read from BonanzaSDK at each
 * redraw, not stored here.
 */
#include "economy/MoneyPanel.h"

#include "ads/AdCtrl.h"
#include "economy/BonanzaHelper.h"
#include "foundation/Log.h"
#include "foundation/NumberFormats.h"
#include "host/BonanzaSDK.h"
#include "host/CompanySDKInterfacesBonanza.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TransformTween.h"

using foundation::NumberFormats;

namespace {
// Both limits are exclusive: exactly 10000 still gets the one-decimal form without the k, and
// exactly 999 the two-decimal form.
constexpr float kThousandsAbove = 10000;
constexpr float kOneDecimalAbove = 999;
constexpr float kReferenceHeight = engine::Canvas::kReferenceHeight;
}  // namespace

std::string MoneyPanel::GetMoneyStr(float gold) {
    // In double: 12345 / 1000 in float is 12.3449..., which would round to 12.34.
    if (gold > kThousandsAbove) return NumberFormats::Fixed2(static_cast<double>(gold) / 1000) + "k";
    if (gold > kOneDecimalAbove) return NumberFormats::Fixed1(gold);
    return NumberFormats::Fixed2(gold);
}

std::string MoneyPanel::CashText() {
    const BonanzaSDK* sdk = BonanzaSDK::Instance();
    // Without an SDK instance the text is that of a zero amount, so the label still gets a value.
    return BonanzaHelper::GetMoneyFlag() + GetMoneyStr(sdk ? sdk->GetCash() : 0);
}

std::string MoneyPanel::CoinText() {
    const BonanzaSDK* sdk = BonanzaSDK::Instance();
    return NumberFormats::N0(sdk ? sdk->GetCoin() : 0);
}

void MoneyPanel::Awake() { s_Instance = this; }

void MoneyPanel::Start() {
    const engine::Handle<MoneyPanel> self(this);
    for (const auto& button : {coinBtn, moneyBtn}) {
        if (button)
            button->onClick.AddListener([self] {
                if (self) self->OnOpenBonanza();
            });
    }
    if (flyCloneEffect) flyCloneEffect->SetActive(false);
    if (flyCloneEffect3) flyCloneEffect3->SetActive(false);
    if (BonanzaSDK* sdk = BonanzaSDK::Instance()) {
        // Guarded: an answer after the scene is gone reaches no destroyed panel.
        sdk->SetUpdateUserStaticAction([self](bool bSuccess) {
            if (self) self->UpdateValue(bSuccess);
        });
    }
    UpdateGoldInfo();

    const engine::Transform* parent = transform().parent();
    const engine::RectTransform* parentRect =
        parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // Without a parent rectangle the canvas reference size stands in, which makes the scale below
    // exactly 1.
    const float width = parentRect ? parentRect->rect().width : engine::Canvas::kReferenceWidth;
    const float height = parentRect ? parentRect->rect().height : kReferenceHeight;
    const float scale = height / kReferenceHeight;
    // The effects scale with the screen's height; depth keeps 1 so the transform stays invertible.
    if (effectRoot) effectRoot->transform().SetLocalScale({scale, scale, 1});
    // Local x of the coin mark, measured from the parent's middle: a width of 1600 gives 800 - 560
    // - 16 = 224.
    targetX = width * 0.5f - 560 - 16;
    // Part of the cash offset follows the effect scale. At width 1600, scale 1 gives 800 - 290 -
    // 250 = 260 and scale 1.2 gives 800 - 290 - 300 = 210.
    moneyTargetX = width * 0.5f - 290 - 250 * scale;
}

void MoneyPanel::OnDestroy() {
    // The handle is cleared only if it still points here, so a panel that registered later keeps
    // its place.
    if (s_Instance.get() == this) s_Instance = nullptr;
}

void MoneyPanel::UpdateGoldInfo() {
    if (moneyText) moneyText->text = CashText();
    if (coinText) coinText->text = CoinText();
}

void MoneyPanel::UpdateValue(bool bSuccess) {
    const BonanzaSDK* sdk = BonanzaSDK::Instance();
    Log::printc(bSuccess, "bonanza update", sdk ? sdk->GetCountry() : "", BonanzaHelper::GetMoneyFlag(),
                sdk ? sdk->GetCash() : 0.0f);
    if (!bSuccess) {
        Log::printc(kNotOpenLog);
        return;
    }
    // A failed update, or one that comes before the SDK is ready, leaves the old texts standing.
    if (CompanySDKInterfacesBonanza::IsSDKReady()) UpdateGoldInfo();
}

void MoneyPanel::SetShow(bool bShow) {
    for (const auto& button : {coinBtn, moneyBtn}) {
        if (button) button->gameObject().SetActive(bShow);
    }
}

void MoneyPanel::OnOpenBonanza() {
    if (!CompanySDKInterfacesBonanza::IsSDKReady()) {
        Log::printc(kNotOpenLog);
        return;
    }
    // The banner is hidden before the SDK screen opens. The callback that shows it again looks
    // AdCtrl up afresh, because a pointer kept from here could dangle by then.
    if (AdCtrl* ads = AdCtrl::instance.get()) ads->ShowBannerAd(false);
    if (BonanzaSDK* sdk = BonanzaSDK::Instance()) {
        sdk->OpenDetail([] {
            if (AdCtrl* ads = AdCtrl::instance.get()) ads->ShowBannerAd(true);
        });
    }
}

void MoneyPanel::OnOpenBonanza2() {
    // An unset isLevelPlaying counts as no level running, and the gift card screen may open.
    if (isLevelPlaying && isLevelPlaying()) return;
    if (!CompanySDKInterfacesBonanza::IsSDKReady()) {
        Log::printc(kNotOpenLog);
        return;
    }
    if (AdCtrl* ads = AdCtrl::instance.get()) ads->ShowBannerAd(false);
    if (BonanzaSDK* sdk = BonanzaSDK::Instance()) {
        sdk->OpenGiftCard([] {
            if (AdCtrl* ads = AdCtrl::instance.get()) ads->ShowBannerAd(true);
        });
    }
}

engine::GameObject* MoneyPanel::CloneEffect(int type) {
    // Any type other than cash takes the second template, so the null check below covers whichever
    // was picked.
    engine::GameObject* source = (type == kEffectCash ? flyCloneEffect : flyCloneEffect3).get();
    if (!source) {
        Log::printc("MoneyPanel: no effect template for type", type);
        return nullptr;
    }
    engine::GameObject& clone = gameObject().engine().Clone(*source, source->transform().parent());
    clone.transform().SetLocalScale(engine::Vector3::One());
    clone.transform().SetLocalRotation(engine::Quaternion::Identity());
    // Start switched the templates off, so the copy has to be switched on to be seen.
    clone.SetActive(true);
    return &clone;
}

void MoneyPanel::FlyEffect(engine::Vector3 startPosition, int type, float delay) {
    engine::GameObject* clone = CloneEffect(type);
    if (!clone) return;
    clone->transform().SetPosition(startPosition);
    Fly(*clone, type, delay);
}

// With no start position given, the effect sets out from wherever cloning placed the copy.
void MoneyPanel::FlyEffect(int type, float delay) {
    engine::GameObject* clone = CloneEffect(type);
    if (!clone) return;
    Fly(*clone, type, delay);
}

void MoneyPanel::Fly(engine::GameObject& clone, int type, float delay) {
    // The clone sits at its counter's mark; its own motion brings the icons in from
    // where the effect started.
    const engine::Vector3 start = clone.transform().position();
    // The start had to be read before this move, since afterwards the clone's position is the mark
    // itself. The tweens then get that world position as their origin.
    clone.transform().SetLocalPosition({type == kEffectCoin ? targetX : moneyTargetX, 0, 0});
    for (engine::TransformTween* motion : clone.GetComponentsInChildren<engine::TransformTween>())
        motion->SetFrom(start);
    StartRoutine(FlyRoutine(clone, type, delay));
}

engine::Routine MoneyPanel::FlyRoutine(engine::Handle<engine::GameObject> clone, int type, float delay) {
    // The delay holds back the sound and the removal, not the clone, which CloneEffect has already
    // switched on. Its whole life is therefore the delay plus kEffectSeconds.
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    if (type != kEffectCash && type != kEffectCoin) co_return;
    if (playFlySound) playFlySound();
    co_await engine::WaitForSeconds(kEffectSeconds);
    // The clone can vanish with its scene during the wait, so the handle is tested again.
    if (clone) clone->engine().Destroy(*clone);
}
