// The rating panel: five stars touched to grade, OK and close.
#include <string>

#include "core/GameManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "scenes/MenuKit.h"
#include "scenes/MenuPanels.h"
#include "scenes/SceneArt.h"
#include "scenes/SceneKit.h"
#include "ui/RatingPanel.h"
#include "ui/StarChanging.h"
#include "ui/StarClickHandler.h"

namespace scenes {

void BuildRatingPanel(engine::GameObject& canvas, GameManager& game) {
    engine::GameObject& panel = FramedPanel(canvas, kRatingPanelName, "Enjoying the game?", {920, 900});
    engine::GameObject& body = PanelBody(panel);
    auto& rating = panel.AddComponent<RatingPanel>();
    engine::Text& ask = Label(body, "Rating Ask", {0, 230}, {820, 100}, "Tap the stars to rate us", 48);
    Ink(ask);
    engine::GameObject& row = Widget(body, "Star Row", {0, 60}, {820, 170});
    auto& stars = row.AddComponent<StarChanging>();
    for (int grade = 1; grade <= 5; ++grade) {
        const std::string name = "Star " + std::to_string(grade);
        // The stars are 160 apart around the row's centre: grade 1 stands at -320, grade 3 at 0
        // and grade 5 at 320. With a width of 140 that leaves 20 between neighbours.
        engine::GameObject& slot = Widget(row, name, {-320.0f + 160.0f * static_cast<float>(grade - 1), 0}, {140, 140});
        auto& dim = slot.AddComponent<engine::Image>();
        dim.color = {0.7f, 0.72f, 0.78f, 1};
        Dress(dim, "icon_star");
        // Set again after Dress, so the unlit star ends up this faint grey whatever tint the
        // dressing left.
        dim.color = {0.45f, 0.45f, 0.5f, 0.6f};
        auto& handler = slot.AddComponent<StarClickHandler>();
        // Grades count from 1 but the Stars list from 0, so the lit star of grade 3 is Stars[2].
        handler.Grade = grade;
        handler.row = &stars;
        engine::GameObject& lit = Widget(slot, name + " Lit", {0, 0}, {140, 140});
        auto& litImage = lit.AddComponent<engine::Image>();
        // The lit star covers its slot exactly, so it must let touches through to the handler on
        // the slot below.
        litImage.raycastTarget = false;
        litImage.color = {1, 0.78f, 0.16f, 1};
        // Gold is the colour for a plain shape; once the picture is on, white leaves the picture's
        // own colours as they are.
        if (Dress(litImage, "icon_star")) litImage.color = engine::Color::White();
        lit.SetActive(false);
        stars.Stars.emplace_back(&lit);
    }
    rating.OKBtn = &MenuButton(body, "Rating OK Button", {0, -120}, "OK");
    // Both components hold the same OK button, so a change one of them makes to it also shows for
    // the other.
    stars.OKBtn = rating.OKBtn;
    rating.CloseBtn = &MenuButton(body, kRatingCloseButtonName, {0, -505}, "Not now", "grey");
    rating.StarChanging = &stars;
    rating.BindButtons();
    game.ratingPanel = &rating;
}

}  // namespace scenes
