/*
 * Turns scratches into cleared texels and decides when the card is paid. Reset makes the cover and
 * ties its texture to the mask image; Scratch and ScratchList then clear discs and end in Finish,
 * which notifies, uploads and tests the threshold once per call. The count in scratchedPixels
 * belongs to the current cover, so the two are renewed together.
 */
#include "luckydraw/ScratchMask.h"

#include <cmath>

#include "luckydraw/GGKPanel.h"
#include "luckydraw/ScratchCard.h"
#include "luckydraw/ScratchCover.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Material.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Texture2D.h"

void ScratchMask::Awake() {
    scratchRadius = GGKPanel::scratchR;
    Reset();
}

void ScratchMask::Reset() {
    scratchedPixels = 0;
    // Without a RectTransform the previous width and height stay in use.
    if (const auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        width = static_cast<int>(rect->sizeDelta().x);
        height = static_cast<int>(rect->sizeDelta().y);
    }
    cover_ = std::make_shared<ScratchCover>(width, height);
    maskTexture = cover_->texture();
    engine::Image* image = card.valid() ? card->maskImage.get() : nullptr;
    if (!image) image = gameObject().GetComponent<engine::Image>();
    // The cover is already in place, so scratches still count and can pay with no image to show
    // them.
    if (!image) return;
    // The template's material is shared; the mask texture belongs to this card alone.
    image->material = image->material ? std::make_shared<engine::Material>(*image->material)
                                      : std::make_shared<engine::Material>(engine::Material::kAlphaMaskShader);
    image->material->SetMainTexture(maskTexture);
}

// Moves only the count: the upload, OnScratch and the payment test are left to the caller.
bool ScratchMask::TryScratchPixel(int posX, int posY, ScratchCover& pixels) {
    if (!pixels.ClearTexel(posX, posY)) return false;
    ++scratchedPixels;
    return true;
}

void ScratchMask::ClearDisc(int xCenter, int yCenter, engine::TexelRect& changed, bool& cleared) {
    const int count = cover_->ClearDisc(xCenter, yCenter, scratchRadius, changed);
    scratchedPixels += count;
    // Not set back to false here, so in a list one disc that clears something is enough for the
    // upload.
    if (count > 0) cleared = true;
}

void ScratchMask::Scratch(int xCenter, int yCenter, int /*type*/) {
    if (!cover_) return;
    engine::TexelRect changed;
    bool cleared = false;
    ClearDisc(xCenter, yCenter, changed, cleared);
    Finish(changed, cleared);
}

void ScratchMask::ScratchList(const std::vector<engine::Vector2>& pointList) {
    if (!cover_) return;
    engine::TexelRect changed;
    bool cleared = false;
    for (const engine::Vector2& point : pointList) {
        ClearDisc(static_cast<int>(point.x), static_cast<int>(point.y), changed, cleared);
    }
    Finish(changed, cleared);
}

void ScratchMask::Finish(const engine::TexelRect& changed, bool cleared) {
    if (!cleared) return;
    if (OnScratch) OnScratch();
    cover_->Upload(changed);
    // Holds again for later scratches on the same cover; ShowRewards ignores the repeats.
    if (IsPastThreshold() && card.valid()) card->ShowRewards();
}

bool ScratchMask::IsPastThreshold() const {
    const int64_t area = static_cast<int64_t>(width) * height;
    // Cross-multiplying avoids fractions, and 64 bits give the products room. For 400 by 300
    // texels, 90000 cleared give 360000 on both sides and do not pay, while 90001 do. An empty
    // rectangle never pays.
    return area > 0 && static_cast<int64_t>(scratchedPixels) * kPaidDenominator > area * kPaidNumerator;
}
