/*
 * Wipes discs out of a cover texture and turns the number of wiped texels into the decision to pay
 * the card. A single point and a list of points take the same path: ClearDisc edits texels and
 * widens the changed rectangle, then Finish notifies, uploads and checks the threshold once. Reset
 * has to run first, since both scratch calls return at once without a mask texture.
 */
#include "luckydraw/ScratchMask.h"

#include <cmath>

#include "luckydraw/GGKPanel.h"
#include "luckydraw/ScratchCard.h"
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
    // Fractions are cut off, so a width of 200.7 gives 200 texels; without a RectTransform the
    // former size stays.
    if (const auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        width = static_cast<int>(rect->sizeDelta().x);
        height = static_cast<int>(rect->sizeDelta().y);
    }
    maskTexture = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32);
    maskTexture->name = "scratch mask";
    maskTexture->wrapMode = engine::TextureWrapMode::Clamp;
    std::vector<engine::Color32> cover(static_cast<size_t>(width) * static_cast<size_t>(height), kCover);
    maskTexture->SetPixels(cover);
    maskTexture->Apply(false);
    engine::Image* image = card.valid() ? card->maskImage.get() : nullptr;
    if (!image) image = gameObject().GetComponent<engine::Image>();
    if (!image) return;
    // The template's material is shared; the mask texture belongs to this card alone.
    image->material = image->material ? std::make_shared<engine::Material>(*image->material)
                                      : std::make_shared<engine::Material>(engine::Material::kAlphaMaskShader);
    image->material->SetMainTexture(maskTexture);
}

bool ScratchMask::TryScratchPixel(int posX, int posY, engine::Texture2D& pixels) {
    if (posX < 0 || posY < 0 || posX >= pixels.width() || posY >= pixels.height()) return false;
    engine::Color32 texel = pixels.GetPixel(posX, posY);
    // A texel counts once, however often discs overlap, so the total stays a true measure of the
    // cleared area.
    if (texel.a == 0) return false;
    texel.a = 0;
    pixels.SetPixel(posX, posY, texel);
    ++scratchedPixels;
    return true;
}

void ScratchMask::ClearDisc(int xCenter, int yCenter, engine::TexelRect& changed, bool& cleared) {
    const int r = scratchRadius;
    for (int dx = -r; dx <= r; ++dx) {
        // Half the height of this column of the disc, rounded up: with r = 10, dx = 6 gives 8, so
        // 17 texels, and dx = 10 gives 0, so one.
        const int h = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(r * r - dx * dx))));
        for (int dy = -h; dy <= h; ++dy) {
            if (TryScratchPixel(xCenter + dx, yCenter + dy, *maskTexture)) cleared = true;
        }
    }
    changed = changed.Union({xCenter - r, yCenter - r, 2 * r + 1, 2 * r + 1});
}

void ScratchMask::Scratch(int xCenter, int yCenter, int /*type*/) {
    if (!maskTexture) return;
    engine::TexelRect changed;
    bool cleared = false;
    ClearDisc(xCenter, yCenter, changed, cleared);
    Finish(changed, cleared);
}

void ScratchMask::ScratchList(const std::vector<engine::Vector2>& pointList) {
    if (!maskTexture) return;
    engine::TexelRect changed;
    bool cleared = false;
    for (const engine::Vector2& point : pointList) {
        ClearDisc(static_cast<int>(point.x), static_cast<int>(point.y), changed, cleared);
    }
    Finish(changed, cleared);
}

void ScratchMask::Finish(const engine::TexelRect& changed, bool cleared) {
    // Rubbing over an already clear area ends here, with no callback, upload or payment check.
    if (!cleared) return;
    if (OnScratch) OnScratch();
    maskTexture->ApplyRegion(changed);
    if (IsPastThreshold() && card.valid()) card->ShowRewards();
}

bool ScratchMask::IsPastThreshold() const {
    // Cross-multiplied in 64 bits to avoid rounding and overflow: of 10000 texels, 7500 cleared
    // compares 30000 with 30000 and is not enough, while 7501 is. An empty cover does not pass.
    const int64_t area = static_cast<int64_t>(width) * height;
    return area > 0 && static_cast<int64_t>(scratchedPixels) * kPaidDenominator > area * kPaidNumerator;
}
