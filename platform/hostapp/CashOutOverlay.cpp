/*
 * Paints the cash-out screens as one full-screen panel of text with a close control, and handles
 * the presses on it. Show stores the screen's name, and that optional name is the state the rest
 * turns on: while it is empty, Draw paints nothing and TakePointer lets presses through. Draw asks
 * Title and Lines for the text anew on each call, so the figures come from the service's account
 * at that moment. A completed press on the close control goes to the service, which hides the
 * panel and sends the exit message.
 */
#include "platform/hostapp/CashOutOverlay.h"

#include <fmt/format.h>

#include "platform/engine/Canvas.h"
#include "platform/hostapp/CashOutService.h"
#include "platform/render/Painter.h"

namespace hostapp {

namespace {

using engine::Color;
using engine::Rect;
using engine::TextAnchor;

constexpr float kWidth = engine::Canvas::kReferenceWidth;
constexpr float kHeight = engine::Canvas::kReferenceHeight;
constexpr Color kBackground{0.07f, 0.32f, 0.2f, 1};
constexpr Color kCloseColour{0, 0, 0, 0.55f};
constexpr float kLineHeight = 64;

// Points on the edges count as inside: for kCloseRect, x is accepted from 860 up to and including
// 1040.
bool Inside(const Rect& rect, engine::Vector2 point) {
    return point.x >= rect.x && point.x <= rect.x + rect.width && point.y >= rect.y && point.y <= rect.y + rect.height;
}

std::string Money(const CashOutAccount::Balances& b, double amount) {
    return b.currencyFlag + fmt::format("{:.2f}", amount);
}

}  // namespace

void CashOutOverlay::Show(const std::string& screen) {
    screen_ = screen;
    // Forgets a press begun before this screen opened, so that its release cannot close the new
    // screen.
    pressOnClose_ = false;
}

std::string CashOutOverlay::Title() const {
    if (!screen_) return {};
    if (*screen_ == "openDetail") return "Account";
    if (*screen_ == "openGiftCard") return "Gift cards";
    if (*screen_ == "openCashOut") return "Cash out";
    // Keeps what follows the eight-character prefix, space included, so "showSlot 1" becomes
    // "Lucky slot 1".
    if (screen_->rfind("showSlot", 0) == 0) return "Lucky slot" + screen_->substr(8);
    return *screen_;
}

std::vector<std::string> CashOutOverlay::Lines() const {
    std::vector<std::string> lines;
    CashOutAccount* account = service_.account();
    if (!account) return {"The account is unavailable"};
    const CashOutAccount::Balances& b = account->balances();
    lines.push_back("Balance " + Money(b, b.cash) + "   Coins " + std::to_string(b.coin));
    const bool goodsScreen = screen_ && (*screen_ == "openGiftCard" || *screen_ == "openCashOut");
    if (goodsScreen) {
        lines.push_back(fmt::format("Withdraw from {}", Money(b, service_.config().withdrawThreshold)));
        for (const BonanzaGoods& goods : service_.config().goods) {
            lines.push_back(
                fmt::format("{}  {}{}  {} coins", goods.name, b.currencyFlag, goods.price, goods.pointPrice));
        }
    }
    lines.push_back("History");
    const std::vector<CashOutAccount::HistoryEntry> history = account->History();
    size_t shown = 0;
    // Walks back from the end of the history, so the last entries come first and older ones fall
    // off after kHistoryLines.
    for (auto entry = history.rbegin(); entry != history.rend() && shown < kHistoryLines; ++entry, ++shown) {
        const bool coins = entry->type == CashOutAccount::kCoin || entry->type == CashOutAccount::kRedeem;
        const std::string amount = coins ? fmt::format("{:+.0f} coins", entry->amount) : Money(b, entry->amount);
        lines.push_back(fmt::format("{} {}  {}{}", entry->type, entry->event, amount, entry->ok ? "" : "  refused"));
    }
    if (history.empty()) lines.push_back("No rewards yet");
    return lines;
}

std::vector<render::OverlayButton> CashOutOverlay::buttons() const {
    if (!screen_) return {};
    return {{"close", kCloseRect}};
}

void CashOutOverlay::Draw(render::Painter& painter) {
    if (!screen_) return;
    painter.FillRect({0, 0, kWidth, kHeight}, kBackground);
    const render::TextStyle title{90, Color::White(), TextAnchor::MiddleCenter, false};
    painter.DrawText(Title(), {0, 1560, kWidth, 160}, title);
    const render::TextStyle line{44, Color::White(), TextAnchor::MiddleLeft, false};
    // y shrinks from line to line. After 22 lines it has reached 1440 - 22 * 64 = 32, which is
    // under one line height, so further lines are dropped.
    float y = 1440;
    for (const std::string& text : Lines()) {
        painter.DrawText(text, {80, y, kWidth - 160, kLineHeight}, line);
        y -= kLineHeight;
        if (y < kLineHeight) break;
    }
    painter.FillRect(kCloseRect, kCloseColour);
    const render::TextStyle close{90, Color::White(), TextAnchor::MiddleCenter, false};
    painter.DrawText("X", kCloseRect, close);
}

bool CashOutOverlay::TakePointer(engine::PointerInput::Phase phase, engine::Vector2 position) {
    using Phase = engine::PointerInput::Phase;
    if (!screen_) return false;
    if (phase == Phase::Down) pressOnClose_ = Inside(kCloseRect, position);
    if (phase == Phase::Up) {
        // A press must both begin and end on the control; sliding off before the release cancels
        // it.
        if (pressOnClose_ && Inside(kCloseRect, position)) service_.CloseScreen();
        pressOnClose_ = false;
    }
    return true;
}

}  // namespace hostapp
