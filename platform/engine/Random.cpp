#include "platform/engine/Random.h"

#include <sstream>

#include "platform/engine/Engine.h"

namespace engine {

std::mt19937& Random::Generator() {
    if (Engine* engine = Engine::CurrentOrNull()) return engine->randomGenerator();
    // Code that runs with no engine at all (a table check, a tool) draws from this one.
    static std::mt19937 withoutEngine(1u);
    return withoutEngine;
}

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Drawn by hand rather than with std::uniform_int_distribution so a seed gives the
    // same sequence with every standard library.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Scales a 32-bit draw to the span: for Range(0, 6), a draw of 2147483648 gives 3.
    const uint64_t draw = (static_cast<uint64_t>(Generator()()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw));
}

float Random::Value() { return static_cast<float>(static_cast<double>(Generator()()) / 4294967295.0); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

std::string Random::SaveState() {
    std::ostringstream out;
    out << Generator();
    return out.str();
}

bool Random::RestoreState(const std::string& state) {
    std::istringstream in(state);
    // Parsed into a temporary, so bad text cannot damage the live generator.
    std::mt19937 restored;
    in >> restored;
    if (in.fail()) return false;
    Generator() = restored;
    return true;
}

}  // namespace engine
