#include "ui/MainMenu.h"

void MainMenu::HideRecommand() {}

void MainMenu::UpdateUser() {}
