#pragma once
// The host app's timers: the engine's game-time timers, run from the frame loop as an
// engine system, so host answers come on the main thread with the test clock.
#include "platform/engine/GameTimers.h"

namespace hostapp {

class HostScheduler : public engine::GameTimers {
public:
    using GameTimers::GameTimers;
};

}  // namespace hostapp
