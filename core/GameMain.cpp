#include "core/GameMain.h"

#include "platform/engine/Prefs.h"

bool GameMain::IsABBPlan() { return engine::Prefs::GetInt(kABPlanKey, 0) == kPlanB; }
