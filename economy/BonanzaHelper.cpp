#include "economy/BonanzaHelper.h"

int BonanzaHelper::GetPassLevelRewardID() { return -1; }

int BonanzaHelper::GetPassLevelRewardID2() { return -1; }

void BonanzaHelper::OnGetLevelRewardID(int /*id*/) {}

int BonanzaHelper::GetTreasureItemRewardID(int /*lv*/) { return -1; }

void BonanzaHelper::UpdateRewardTreasureBoxLevel(int /*lv*/) {}

bool BonanzaHelper::IsShowWarning() { return false; }

std::string BonanzaHelper::GetMoneyFlag() { return ""; }

float BonanzaHelper::GetLocalMoney(float x) { return x; }
