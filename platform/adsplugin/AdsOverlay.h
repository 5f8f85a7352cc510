#pragma once
// How the ad plug-in shows on screen: a full-screen card while an advert plays (its
// kind, a countdown and a close control, which an interstitial offers only after 5 s),
// and the banner as a strip at the bottom (or top) of the screen. It takes every press
// while an advert is up, and presses on the banner.
#include "platform/engine/Rect.h"
#include "platform/render/Overlay.h"

namespace adsplugin {

class AdsPlugin;

class AdsOverlay : public render::Overlay {
public:
    static constexpr const char* kName = "advert";
    static constexpr int kLayer = 500;  // above the game and the host's screens, below the pause notice
    static constexpr float kBannerHeight = 160;
    static constexpr engine::Rect kCloseRect{860, 1700, 180, 180};

    explicit AdsOverlay(AdsPlugin& plugin) : plugin_(plugin) {}

    int layer() const override { return kLayer; }
    bool isShown() const override;
    void Draw(render::Painter& painter) override;
    bool TakePointer(engine::PointerInput::Phase phase, engine::Vector2 position) override;
    // "advert"; its controls: "close" (when up), "card" (the advert itself), "banner".
    std::string name() const override { return kName; }
    std::vector<render::OverlayButton> buttons() const override;

    engine::Rect bannerRect() const;
    // The close control is up: a rewarded video at once, an interstitial after 5 s.
    bool closeShown() const;

private:
    void DrawAdvert(render::Painter& painter);
    void DrawBanner(render::Painter& painter);

    AdsPlugin& plugin_;
    bool pressOnClose_ = false;
    bool pressOnBanner_ = false;
};

}  // namespace adsplugin
