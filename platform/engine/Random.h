#pragma once
// The random source of the current engine (each engine, so each world, has its own).
// Seedable, with a state that can be saved and restored as text so a run can be
// replayed. Integer ranges are [a, b), float ranges [a, b].
#include <cstdint>
#include <random>
#include <string>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // random(a, b): uniform integer in [a, b); returns a when b <= a.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [a, b].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float Value();
    static std::string SaveState();
    // Returns false (and leaves the state alone) for text that is not a saved state.
    static bool RestoreState(const std::string& state);

private:
    static std::mt19937& Generator();
};

}  // namespace engine
