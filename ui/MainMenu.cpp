#include "ui/MainMenu.h"

void MainMenu::HideRecommand() {}
