#pragma once
// `lanesweep simulate`: days of play on the real game, one headless autoplay sitting a
// game day on the same data folder, and what the economy paid each day.
#include <ostream>
#include <string>
#include <vector>

namespace app {

// `args` are the words after "simulate". Returns the exit code.
int RunSimulateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
