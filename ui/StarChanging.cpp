/*
 * Lights the stars up to the chosen grade and switches the OK control with them.
 */
#include "ui/StarChanging.h"

#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"

void StarChanging::ChangeStar(int grade) {
    if (grade < 1 || grade > 5) engine::Console::Error("Grade Error:" + std::to_string(grade));
    Grade = grade;
    for (size_t i = 0; i < Stars.size(); ++i) {
        // Index 0 stands for grade 1, so grade 3 lights indexes 0, 1 and 2.
        if (Stars[i]) Stars[i]->SetActive(static_cast<int>(i) < grade);
    }
    if (OKBtn) OKBtn->interactable = true;
}

void StarChanging::OnDisable() {
    for (const auto& star : Stars) {
        if (star) star->SetActive(false);
    }
    if (OKBtn) OKBtn->interactable = false;
}
