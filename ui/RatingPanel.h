#pragma once
// The rating panel offered after a good day of play: one to five stars; five stars
// lead to the store page.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
}

class StarChanging;

class RatingPanel : public engine::Component {
public:
    static constexpr const char* kGradeKey = "comentgrade";

    engine::Handle<engine::Button> OKBtn;
    engine::Handle<engine::Button> CloseBtn;
    engine::Handle<::StarChanging> StarChanging;
    std::function<void(int grade)> OnRatingOKBtnClick;
    std::function<void()> OnRatingCloseBtnClick;

    // The store page (a setting).
    static const std::string& URL();
    // Whether the rating panel may be offered; the argument is not used.
    static bool IsShouldShowPanel(int idx);

    void BindButtons();
    void OnOKClick();
    void OnCloseClick();
};
