#pragma once
// `lanesweep store dump` and `lanesweep store get KEY`.
#include <ostream>

#include "app/LaunchOptions.h"

namespace app {

int RunStoreCommand(const LaunchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
