#pragma once
// `lanesweep host account`: the cash-out account of a data folder as one JSON object.
#include <ostream>

#include "app/LaunchOptions.h"

namespace app {

int RunHostAccountCommand(const LaunchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
