#pragma once
// `lanesweep grants`: the grant queue of a data folder as one JSON object, read from the
// store without changing it (for designers and support).
#include <ostream>

#include "app/LaunchOptions.h"

namespace app {

int RunGrantsCommand(const LaunchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
