#pragma once
// A fingerprint of where a run ended: SHA-256 over the store's contents (keys in
// order, with their types and exact values) and the exact positions of the vehicle and
// of every active prop in creation order. Two runs of the same inputs on one machine
// end with the same digest; any difference in what was saved or where things lie
// changes it.
#include <string>

namespace engine {
class Engine;
}

namespace app {

std::string StateDigest(engine::Engine& engine);

}  // namespace app
