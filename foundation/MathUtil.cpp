/*
 * Compares, reduces and rotates numbers, eases progress values, and draws random values that are
 * uniform, weighted or bell-shaped. The draws advance the engine's shared random source, so a seed
 * or a restored state replays results only while the calls come in the same order and number.
 * Adding, dropping or reordering a draw therefore changes what later callers get. Wide ranges and
 * weight sums are worked out in 64 bits and checked before they are narrowed to int.
 */
#include "foundation/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/JsonText.h"
#include "platform/engine/Random.h"

namespace foundation {

namespace {

constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;
constexpr int kGaussianDraws = 6;
constexpr int kPercent = 100;
// The field of SaveRandomState's JSON that holds the engine's state text.
constexpr const char* kStateField = "state";

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// Callers pass a 64-bit span because max - min + 1 can reach 2^32 for int arguments.
int CheckedSpan(int64_t span, const char* operation) {
    if (span > std::numeric_limits<int>::max()) {
        throw std::out_of_range(std::string("MathUtil.") + operation + ": the range is wider than an int holds");
    }
    // An empty or inverted range draws from [0, 0), which gives 0.
    return static_cast<int>(std::max<int64_t>(span, 0));
}

// The sum of six uniform draws in [0, span).
int64_t SumOfDraws(int span) {
    int64_t sum = 0;
    for (int i = 0; i < kGaussianDraws; ++i) sum += MathUtil::RandomRange(0, span);
    return sum;
}

}  // namespace

// The tolerance is absolute, not relative: from 16 upwards neighbouring floats are already further
// apart than Epsilon, so only identical values pass.
bool MathUtil::IsEqual(float a, float b) { return std::fabs(a - b) < Epsilon; }

bool MathUtil::IsZero(float x) { return std::fabs(x) < Epsilon; }

float MathUtil::ReduceAngle(float angle) {
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
    // enough: 270 becomes -90, -200 becomes 160, and 540 becomes 180 and stays there.
    angle = std::fmod(angle, kFullTurn);
    if (angle < -kHalfTurn) {
        angle += kFullTurn;
    } else if (angle > kHalfTurn) {
        angle -= kFullTurn;
    }
    return angle;
}

// The sign of the 2D cross product: (1, 0) and (0, 1) give 1, so true. Parallel, opposite or zero
// vectors give 0, so false.
bool MathUtil::CCW(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x > 0.0f; }

void MathUtil::InitRandomSeed(uint32_t seed) { engine::Random::InitState(seed); }

std::string MathUtil::SaveRandomState() { return nlohmann::json{{kStateField, engine::Random::SaveState()}}.dump(); }

void MathUtil::RestoreRandomState(const std::string& state) {
    const auto json = engine::JsonText::ParseOrDiscard(state);
    // The order of the tests matters: indexing a const JSON object by an absent key is undefined,
    // and the engine's state must not be touched until the field is known to be text.
    const bool readable = json.is_object() && json.contains(kStateField) && json[kStateField].is_string() &&
                          engine::Random::RestoreState(json[kStateField].get<std::string>());
    if (!readable) throw std::invalid_argument("MathUtil.RestoreRandomState: not a saved random state");
}

int MathUtil::RandomRange(int min, int max) { return engine::Random::Range(min, max); }

float MathUtil::RandomRange(float min, float max) { return engine::Random::Range(min, max); }

int MathUtil::RandomRangeInclusive(int min, int max) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    if (max < kMax) return RandomRange(min, max + 1);
    // max + 1 would overflow: draw one lower and shift up, which is the same distribution.
    if (min > kMin) return RandomRange(min - 1, max) + 1;
    // Every int: two independent 16-bit halves.
    constexpr int kHalf = 1 << 16;
    // Unsigned halves keep the shift by 16 clear of signed overflow. The high half is drawn first,
    // and swapping the two would change what a seed replays.
    const auto high = static_cast<uint32_t>(RandomRange(0, kHalf));
    const auto low = static_cast<uint32_t>(RandomRange(0, kHalf));
    return static_cast<int>((high << 16) | low);
}

// Draws 0 to 99, so 30 is true for 0 to 29; 0 or less is never true and 100 or more always is.
bool MathUtil::RandomBool(int percent) { return RandomRange(0, kPercent) < percent; }

int MathUtil::RandomIndex(std::span<const int> probabilities, int lengthLimit) {
    int64_t n = static_cast<int64_t>(probabilities.size());
    if (lengthLimit > 0) n = std::min<int64_t>(n, lengthLimit);
    int64_t sum = 0;
    for (int64_t i = 0; i < n; ++i) sum += probabilities[static_cast<size_t>(i)];
    if (sum > std::numeric_limits<int>::max()) {
        throw std::out_of_range("MathUtil.RandomIndex: the weights add up to more than an int holds");
    }
    int64_t r = 0;
    if (sum > 0) {
        r = RandomRange(0, static_cast<int>(sum));
    } else {
        // Nothing to draw from, but a draw is taken all the same so the sequence of
        // later draws does not depend on the weights.
        engine::Random::Value();
    }
    // Walks the weights, taking each off r until one exceeds what is left. For {2, 0, 3} a draw of
    // 1 gives index 0, and a draw of 2 leaves 0, passes the zero weight and gives index 2. With no
    // weights, or all of them zero, the loop ends and the result is 0.
    for (int64_t i = 0; i < n; ++i) {
        const int weight = probabilities[static_cast<size_t>(i)];
        if (weight > r) return static_cast<int>(i);
        r -= weight;
    }
    return 0;
}

// For 1 to 10 the span is 10 and the six draws sum to 0 to 54; a sum of 27 gives 27 / 6 = 4, so 5.
// The division rounds down, so max comes up only when all six draws are at their top.
int MathUtil::GaussianRange(int min, int max) {
    const int span = CheckedSpan(static_cast<int64_t>(max) - min + 1, "GaussianRange");
    return static_cast<int>(min + SumOfDraws(span) / kGaussianDraws);
}

// Bell-shaped around mid, reaching m above and below it, with negative results mirrored to
// positive. For mid 1 and max 5, m is 5 and the span 9, the mean runs from 0 to 8, the value from
// -3 to 5, and the result from 0 to 5. A max not above mid is raised to mid + 1.
int MathUtil::GaussianRangeAbs(int mid, int max) {
    const int64_t m = std::max<int64_t>(static_cast<int64_t>(mid) + 1, max);
    const int span = CheckedSpan(2 * m - 2 * static_cast<int64_t>(mid) + 1, "GaussianRangeAbs");
    const int64_t value = 2 * static_cast<int64_t>(mid) + SumOfDraws(span) / kGaussianDraws - m;
    return static_cast<int>(value < 0 ? -value : value);
}

void MathUtil::CheckShuffleSpan(int64_t size, int start, int count) {
    // A start equal to size is allowed for an empty span, and a negative count means up to the
    // end. The sum is 64-bit so that start + count cannot wrap.
    const bool inside = start >= 0 && start <= size && (count < 0 || static_cast<int64_t>(start) + count <= size);
    if (!inside) {
        throw std::out_of_range("MathUtil.RandomShuffle: " + std::to_string(count) + " elements from " +
                                std::to_string(start) + " do not fit in a sequence of " + std::to_string(size));
    }
}

Vector2 MathUtil::RotateDegrees(Vector2 p, float degrees) { return RotateRadians(p, degrees * DegreesToRadians); }

Vector2 MathUtil::RotateRadians(Vector2 p, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {p.x * c - p.y * s, p.y * c + p.x * s};
}

bool MathUtil::RectIntersect(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Clamping comes first because pow of a negative base with a fractional power is not a number.
float MathUtil::EaseIn(float t, float power) { return std::pow(Clamp01(t), power); }

float MathUtil::EaseOut(float t, float power) { return 1.0f - std::pow(1.0f - Clamp01(t), power); }

// Two mirrored halves that meet at 0.5. With power 3, t = 0.25 gives 0.5^3 / 2 = 0.0625 and t =
// 0.75 gives (2 - 0.125) / 2 = 0.9375.
float MathUtil::EaseInOut(float t, float power) {
    t = Clamp01(t);
    if (t < 0.5f) return std::pow(2.0f * t, power) * 0.5f;
    return (2.0f - std::pow(2.0f - 2.0f * t, power)) * 0.5f;
}

}  // namespace foundation
