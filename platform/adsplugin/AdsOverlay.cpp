/*
 * Puts the ad plug-in's current state on screen and turns pointer presses back into calls on it.
 * The overlay keeps no advert data: drawing, button lists and hit tests read the plug-in afresh,
 * and its own two flags only remember where a press began. In all three, a playing advert comes
 * before the banner. A close or click goes to the plug-in, which changes or reports its state, and
 * the next draw shows the result.
 */
#include "platform/adsplugin/AdsOverlay.h"

#include <cmath>
#include <string>

#include "platform/adsplugin/AdsPlugin.h"
#include "platform/engine/Canvas.h"
#include "platform/render/Painter.h"

namespace adsplugin {

namespace {
using engine::Color;
using engine::Rect;
using engine::TextAnchor;

constexpr float kWidth = engine::Canvas::kReferenceWidth;
constexpr float kHeight = engine::Canvas::kReferenceHeight;
constexpr Color kInterstitialColour{0.16f, 0.36f, 0.78f, 1};
constexpr Color kRewardedColour{0.52f, 0.2f, 0.66f, 1};
constexpr Color kBannerColour{0.12f, 0.12f, 0.14f, 0.95f};
constexpr Color kCloseColour{0, 0, 0, 0.55f};

bool Inside(const Rect& rect, engine::Vector2 point) {
    return point.x >= rect.x && point.x <= rect.x + rect.width && point.y >= rect.y && point.y <= rect.y + rect.height;
}
}  // namespace

bool AdsOverlay::isShown() const { return plugin_.isShowingAdvert() || plugin_.bannerShown(); }

Rect AdsOverlay::bannerRect() const {
    // The y axis points up: 0 is the bottom edge, so the top strip starts one banner height below
    // kHeight.
    const float y = plugin_.bannerPosition() == BannerPosition::TopCenter ? kHeight - kBannerHeight : 0;
    return {0, y, kWidth, kBannerHeight};
}

bool AdsOverlay::closeShown() const {
    const auto& shown = plugin_.showing();
    // The 1e-9 absorbs rounding in the summed times. AdsPlugin::Close uses the same tolerance, so
    // a control that is visible is also one that works.
    return shown && plugin_.now() + 1e-9 >= shown->closableAt;
}

std::vector<render::OverlayButton> AdsOverlay::buttons() const {
    std::vector<render::OverlayButton> shown;
    if (plugin_.isShowingAdvert()) {
        if (closeShown()) shown.push_back({"close", kCloseRect});
        shown.push_back({"card", {0, kBannerHeight, kWidth, kCloseRect.y - kBannerHeight}});
    } else if (plugin_.bannerShown()) {
        shown.push_back({"banner", bannerRect()});
    }
    return shown;
}

void AdsOverlay::Draw(render::Painter& painter) {
    if (plugin_.isShowingAdvert()) {
        DrawAdvert(painter);
    } else if (plugin_.bannerShown()) {
        DrawBanner(painter);
    }
}

void AdsOverlay::DrawAdvert(render::Painter& painter) {
    const AdsPlugin::ShownAdvert& shown = *plugin_.showing();
    const bool rewarded = shown.kind == AdKind::Rewarded;
    painter.FillRect({0, 0, kWidth, kHeight}, rewarded ? kRewardedColour : kInterstitialColour);
    const render::TextStyle title{96, Color::White(), TextAnchor::MiddleCenter, false};
    painter.DrawText(rewarded ? "Rewarded video" : "Interstitial advert", {0, 1250, kWidth, 200}, title);
    const render::TextStyle small{48, {0.9f, 0.9f, 0.9f, 1}, TextAnchor::MiddleCenter, true};
    if (plugin_.testAdverts()) painter.DrawText("Test advert", {0, 1150, kWidth, 100}, small);
    const double left = shown.endsAt - plugin_.now();
    const render::TextStyle digits{260, Color::White(), TextAnchor::MiddleCenter, false};
    // Rounding up shows 5 while 4.2 s remain. Taking off 1e-9 first keeps a hair over 3 from
    // reading 4, and this test keeps the digit from ever reading 0.
    if (left > 1e-9) {
        painter.DrawText(std::to_string(static_cast<int>(std::ceil(left - 1e-9))), {0, 760, kWidth, 340}, digits);
    } else {
        painter.DrawText(rewarded ? "Reward earned" : "Thanks for watching", {0, 860, kWidth, 200}, title);
    }
    if (rewarded && left > 1e-9)
        painter.DrawText("Closing now forfeits the reward", {80, 560, kWidth - 160, 120}, small);
    painter.DrawText("Tap the advert to visit the advertiser", {80, 300, kWidth - 160, 120}, small);
    if (closeShown()) {
        painter.FillRect(kCloseRect, kCloseColour);
        const render::TextStyle close{90, Color::White(), TextAnchor::MiddleCenter, false};
        painter.DrawText("X", kCloseRect, close);
    }
}

void AdsOverlay::DrawBanner(render::Painter& painter) {
    const Rect strip = bannerRect();
    painter.FillRect(strip, kBannerColour);
    const render::TextStyle text{52, Color::White(), TextAnchor::MiddleCenter, false};
    painter.DrawText(plugin_.testAdverts() ? "Banner advert (test)" : "Banner advert", strip, text);
}

bool AdsOverlay::TakePointer(engine::PointerInput::Phase phase, engine::Vector2 position) {
    using Phase = engine::PointerInput::Phase;
    if (plugin_.isShowingAdvert()) {
        // Down decides what the whole press means. One that starts on the control closes only if
        // it also ends there; released elsewhere it does nothing, so sliding off cancels it
        // without counting as an advert click.
        if (phase == Phase::Down) pressOnClose_ = closeShown() && Inside(kCloseRect, position);
        if (phase == Phase::Up) {
            if (pressOnClose_ && Inside(kCloseRect, position)) {
                plugin_.Close();
            } else if (!pressOnClose_) {
                plugin_.ClickAdvert();
            }
            pressOnClose_ = false;
        }
        return true;
    }
    if (!plugin_.bannerShown()) return false;
    if (phase == Phase::Down) pressOnBanner_ = Inside(bannerRect(), position);
    // A press that began off the banner is left to others through its release, even if it slides
    // onto the strip. One that began on it stays taken until Up, but clicks only if released
    // inside.
    if (!pressOnBanner_) return false;
    if (phase == Phase::Up) {
        if (Inside(bannerRect(), position)) plugin_.ClickBanner();
        pressOnBanner_ = false;
    }
    return true;
}

}  // namespace adsplugin
