/*
 * Shows one skin in the shop's grid and turns a click into a selection or a purchase. ShopManager
 * hands over the skin through SetSkin; OnClick then goes by the unlocked state, and both paths end
 * in ShopManager's SelectSkin, which reads the skin back through GetSkin.
 */
#include "ui/SkinHolder.h"

#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Text.h"
#include "ui/MenuFlow.h"
#include "ui/ShopManager.h"
#include "ui/SkinData.h"

void SkinHolder::Start() {
    if (!button) return;
    // The listener holds a handle and tests it, so a click after the holder is gone does nothing.
    const engine::Handle<SkinHolder> self(this);
    button->onClick.AddListener([self] {
        if (self) self->OnClick();
    });
}

void SkinHolder::SetSkin(std::shared_ptr<SkinData> skin) {
    skin_ = std::move(skin);
    if (!skin_) return;
    if (iconImage) iconImage->sprite = skin_->skinIcon;
    if (priceText) priceText->text = std::to_string(skin_->price);
    if (locker) locker->SetActive(!skin_->IsUnlocked());
}

std::shared_ptr<SkinData> SkinHolder::GetSkin() const {
    if (!skin_) engine::Console::Log("[SkinHolder] Trying to get a null skin.");
    return skin_;
}

void SkinHolder::SelectSkin() {
    if (!skin_) {
        engine::Console::Log("[SkinHolder] Trying to set a null skin.");
        return;
    }
    if (ShopManager* shop = ShopManager::GetInstance()) shop->SelectSkin(*this);
}

void SkinHolder::BuySkin() {
    if (!skin_) {
        engine::Console::Log("[SkinHolder] Trying to buy a null skin.");
        return;
    }
    const int score = engine::Prefs::GetInt(MenuFlow::kScoreKey, 0);
    // A score equal to the price is enough: 30 points buy a skin of price 30 and leave 0.
    if (score < skin_->price) {
        engine::Console::Log("[SkinHolder] Not enough money to buy this skin");
        return;
    }
    skin_->Unlock();
    if (locker) locker->SetActive(false);
    SelectSkin();
    // The reduced score must be stored before the text is refreshed, because UpdateMoneyText reads
    // it from Prefs.
    engine::Prefs::SetInt(MenuFlow::kScoreKey, score - skin_->price);
    if (ShopManager* shop = ShopManager::GetInstance()) shop->UpdateMoneyText();
}

void SkinHolder::OnClick() {
    // A holder without a skin goes to BuySkin, which logs and returns.
    if (skin_ && skin_->IsUnlocked()) {
        SelectSkin();
    } else {
        BuySkin();
    }
}
