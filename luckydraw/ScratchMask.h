#pragma once
// The opaque cover of an open scratch card: a texture the size of the mask rectangle,
// every texel opaque black at first, made the main texture of the card's mask image.
// Scratching clears discs of texels to transparent and counts them; once more than
// three quarters are cleared the card is paid. Only the texels that changed are
// uploaded, once per scratch call, and none before the mask is first drawn
// (ScratchCover).
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/TexelRect.h"

namespace engine {
class Texture2D;
}

class ScratchCard;
class ScratchCover;

class ScratchMask : public engine::Component {
public:
    static constexpr int kDefaultRadius = 10;
    // Paid when strictly more than this share is cleared.
    static constexpr int kPaidNumerator = 3;
    static constexpr int kPaidDenominator = 4;

    engine::Handle<ScratchCard> card;
    int scratchRadius = kDefaultRadius;
    // Raised after a scratch call that cleared at least one texel.
    std::function<void()> OnScratch;
    std::shared_ptr<engine::Texture2D> maskTexture;
    int width = 0;
    int height = 0;
    int scratchedPixels = 0;

    void Awake() override;

    // A fresh cover over the whole rectangle, nothing cleared.
    void Reset();
    // Clears the disc of scratchRadius around (xCenter, yCenter), in mask texels.
    void Scratch(int xCenter, int yCenter, int type);
    // Clears a disc around every point, with one upload for all of them.
    void ScratchList(const std::vector<engine::Vector2>& pointList);
    // Clears one texel of `pixels` when it is inside and not yet clear; true if it was.
    bool TryScratchPixel(int posX, int posY, ScratchCover& pixels);

    // More than three quarters of the cover cleared.
    bool IsPastThreshold() const;

private:
    std::shared_ptr<ScratchCover> cover_;
    void ClearDisc(int xCenter, int yCenter, engine::TexelRect& changed, bool& cleared);
    void Finish(const engine::TexelRect& changed, bool cleared);
};
