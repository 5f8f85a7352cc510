#pragma once
// The cash-out SDK's screens (detail, gift card, cash-out, slot) as a full-screen layer:
// the account's balance, its latest history and, on the gift-card and cash-out screens,
// the goods; a close control that hides the screen and tells the game through the SDK's
// exit notification. It takes every press while a screen is up.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Rect.h"
#include "platform/render/Overlay.h"

namespace hostapp {

class CashOutService;

class CashOutOverlay : public render::Overlay {
public:
    static constexpr const char* kName = "cashout";
    static constexpr int kLayer = 400;  // above the game, below adverts
    static constexpr engine::Rect kCloseRect{860, 1700, 180, 180};
    static constexpr size_t kHistoryLines = 12;

    explicit CashOutOverlay(CashOutService& service) : service_(service) {}

    // `screen` is the Java method that opened it ("openDetail", "showSlot 1", ...).
    void Show(const std::string& screen);
    void Hide() { screen_.reset(); }
    const std::optional<std::string>& screen() const { return screen_; }
    // The screen's heading, as drawn.
    std::string Title() const;
    // The lines drawn under the heading: balance, history, goods.
    std::vector<std::string> Lines() const;

    int layer() const override { return kLayer; }
    bool isShown() const override { return screen_.has_value(); }
    void Draw(render::Painter& painter) override;
    bool TakePointer(engine::PointerInput::Phase phase, engine::Vector2 position) override;
    // "cashout"; its control: "close".
    std::string name() const override { return kName; }
    std::vector<render::OverlayButton> buttons() const override;

private:
    CashOutService& service_;
    std::optional<std::string> screen_;
    bool pressOnClose_ = false;
};

}  // namespace hostapp
