/*
 * Looks up the sprite's name, clamps the fill amount and applies the sprite's size.
 */
#include "platform/engine/Image.h"

#include <algorithm>

#include "platform/engine/RectTransform.h"
#include "platform/engine/Sprite.h"

namespace engine {

const std::string& Image::spriteName() const {
    // Lives for the whole program, so the returned reference stays valid without a sprite.
    static const std::string none;
    return sprite ? sprite->name : none;
}

void Image::SetFillAmount(float amount) { fillAmount_ = amount > 0 ? std::min(amount, 1.0f) : 0.0f; }

void Image::SetNativeSize() {
    RectTransform* rect = rectTransform();
    if (!sprite || !rect) return;
    rect->SetSizeDelta(sprite->rect.size());
}

}  // namespace engine
