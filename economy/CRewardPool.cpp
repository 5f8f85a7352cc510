#include "economy/CRewardPool.h"

#include <fmt/format.h>

#include "platform/engine/Console.h"

void CRewardPool::Print() const { engine::Console::Log(fmt::format("{} {}", m_ID, m_Value)); }
