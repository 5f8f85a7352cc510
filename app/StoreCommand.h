#pragma once
// `lanesweep store dump`, `store get KEY`, `store set KEY VALUE` and `store delete KEY`.
#include <ostream>

#include "app/LaunchOptions.h"

namespace app {

// Set and delete hold the data folder (refused while a run plays on it), commit at once
// and print what changed; a value of the wrong type for its key changes nothing (exit 2).
int RunStoreCommand(const LaunchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
