/*
 * Takes a star grade, stores it and sends a grade of 5 on to the store page. IsShouldShowPanel
 * reads the stored grade back to decide whether to ask again.
 */
#include "ui/RatingPanel.h"

#include "economy/PropCtrl.h"
#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "ui/MenuLinks.h"
#include "ui/StarChanging.h"

const std::string& RatingPanel::URL() { return MenuLinks::Get().storeUrl; }

bool RatingPanel::IsShouldShowPanel(int /*idx*/) {
    const int grade = engine::Prefs::GetInt(kGradeKey, 0);
    // Grades 3 and 4 can be asked again, as can 0, the default when nothing is stored; the show
    // count then decides.
    if (grade == 1 || grade == 2 || grade == 5) return false;
    return PropCtrl::s_RatingShowCount <= 0;
}

void RatingPanel::BindButtons() {
    const engine::Handle<RatingPanel> self(this);
    if (OKBtn) {
        OKBtn->interactable = false;
        OKBtn->onClick.AddListener([self] {
            if (self) self->OnOKClick();
        });
    }
    if (CloseBtn)
        CloseBtn->onClick.AddListener([self] {
            if (self) self->OnCloseClick();
        });
}

void RatingPanel::OnOKClick() {
    const int grade = StarChanging ? StarChanging->Grade : 0;
    if (OnRatingOKBtnClick) OnRatingOKBtnClick(grade);
    engine::Prefs::SetInt(kGradeKey, grade);
    // The grade is saved before the store page can take the player out of the app.
    engine::Prefs::Save();
    if (grade == 5) engine::Application::OpenURL(URL());
    gameObject().SetActive(false);
}

void RatingPanel::OnCloseClick() {
    if (OnRatingCloseBtnClick) OnRatingCloseBtnClick();
    gameObject().SetActive(false);
}
