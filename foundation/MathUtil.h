#pragma once
// Number helpers and every random draw of the framework. Draws go through the engine's
// one random source, so a seed replays them.
#include <cstdint>
#include <iterator>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/UtilTypes.h"

namespace foundation {

class MathUtil {
public:
    static constexpr float Epsilon = 1e-6f;
    static constexpr float DegreesToRadians = 0.017453292f;
    static constexpr float EaseDefaultPower = 3.0f;

    static bool IsEqual(float a, float b);
    static bool IsZero(float x);
    // The same direction in [-180, 180].
    static float ReduceAngle(float angle);
    // Whether b lies counter-clockwise of a.
    static bool CCW(Vector2 a, Vector2 b);

    static void InitRandomSeed(uint32_t seed);
    // The random source's state as JSON text, for RestoreRandomState.
    static std::string SaveRandomState();
    // Throws std::invalid_argument for text that SaveRandomState did not write.
    static void RestoreRandomState(const std::string& state);

    // Uniform in [min, max); min when max <= min.
    static int RandomRange(int min, int max);
    // Uniform in [min, max].
    static float RandomRange(float min, float max);
    // Uniform in [min, max], for every int pair; min when max < min.
    static int RandomRangeInclusive(int min, int max);
    static bool RandomBool(int percent);
    // An index drawn with the given weights, over the first lengthLimit of them when
    // lengthLimit > 0. Always takes one draw. Throws std::out_of_range when the weights
    // add up to more than an int holds.
    static int RandomIndex(std::span<const int> probabilities, int lengthLimit = 0);
    // A bell-shaped value in [min, max]: the mean of six uniform draws.
    static int GaussianRange(int min, int max);
    static int GaussianRangeAbs(int mid, int max);

    // Fisher-Yates shuffle of count elements from start (count -1: to the end).
    // Throws std::out_of_range for a span outside the sequence.
    template <std::ranges::random_access_range Sequence>
    static void RandomShuffle(Sequence&& sequence, int start = 0, int count = -1);

    static Vector2 RotateDegrees(Vector2 p, float degrees);
    static Vector2 RotateRadians(Vector2 p, float radians);
    // Strict overlap: rectangles that only touch do not intersect.
    static bool RectIntersect(const Rect& a, const Rect& b);

    static float EaseIn(float t, float power = EaseDefaultPower);
    static float EaseOut(float t, float power = EaseDefaultPower);
    static float EaseInOut(float t, float power = EaseDefaultPower);

private:
    static void CheckShuffleSpan(int64_t size, int start, int count);
};

template <std::ranges::random_access_range Sequence>
void MathUtil::RandomShuffle(Sequence&& sequence, int start, int count) {
    const auto size = static_cast<int64_t>(std::ranges::size(sequence));
    CheckShuffleSpan(size, start, count);
    const int64_t end = count < 0 ? size : static_cast<int64_t>(start) + count;
    auto first = std::ranges::begin(sequence);
    for (int64_t i = end - 1; i > start; --i) {
        const int j = RandomRangeInclusive(start, static_cast<int>(i));
        using std::swap;
        swap(first[static_cast<std::ptrdiff_t>(i)], first[j]);
    }
}

}  // namespace foundation
