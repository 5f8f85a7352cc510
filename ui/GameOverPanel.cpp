#include "ui/GameOverPanel.h"

void GameOverPanel::UpdateUI() {}
