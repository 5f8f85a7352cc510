/*
 * Checks MathUtil's angle, vector, rectangle and easing functions against fixed values, and its
 * random functions by replay. A replay sets a seed, makes the expected draws directly on
 * engine::Random, sets the same seed again and calls the function under test. This works because
 * both draw from one shared generator, so the number, order and bounds of the draws are part of
 * what the tests fix. Adding or dropping a draw in MathUtil breaks them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <numeric>
#include <set>
#include <vector>

#include "foundation/MathUtil.h"
#include "platform/engine/Random.h"

namespace {

using foundation::MathUtil;
using foundation::Rect;
using foundation::Vector2;

TEST(MathUtilTest, ReduceAngleKeepsTheDirectionInMinus180To180) {
    struct Case {
        float angle;
        float reduced;
    };
    // Whole turns are added or taken away until the angle fits: 725 - 720 = 5 and -190 + 360 =
    // 170. Both ends stay in range, so 180 and -180 are not merged and half turns keep their sign:
    // 540 gives 180, -540 gives -180.
    const std::vector<Case> cases = {
        {540, 180}, {-190, 170}, {0, 0},   {180, 180},   {-180, -180}, {190, -170},
        {360, 0},   {-360, 0},   {725, 5}, {-540, -180}, {900, 180},   {45.5f, 45.5f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MathUtil::ReduceAngle(c.angle), c.reduced) << c.angle;
}

TEST(MathUtilTest, ComparisonsWithinEpsilonAndTurnDirection) {
    EXPECT_TRUE(MathUtil::IsEqual(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(MathUtil::IsEqual(1.0f, 1.00001f));
    EXPECT_TRUE(MathUtil::IsZero(-9e-7f));
    EXPECT_FALSE(MathUtil::IsZero(2e-6f));
    // The sign of x1 * y2 - y1 * x2 decides: 1 here, -1 for the swapped pair and 0 for the
    // collinear one, which does not count as a turn.
    EXPECT_TRUE(MathUtil::CCW({1, 0}, {0, 1}));
    EXPECT_FALSE(MathUtil::CCW({0, 1}, {1, 0}));
    EXPECT_FALSE(MathUtil::CCW({1, 1}, {2, 2}));  // collinear
}

TEST(MathUtilTest, RandomIndexFollowsTheWeights) {
    const std::array<int, 3> weights = {0, 5, 0};
    for (uint32_t seed = 0; seed < 200; ++seed) {
        MathUtil::InitRandomSeed(seed);
        ASSERT_EQ(MathUtil::RandomIndex(weights), 1) << "seed " << seed;
    }
    // Only the first lengthLimit weights count.
    const std::array<int, 3> limited = {0, 0, 9};
    MathUtil::InitRandomSeed(7);
    // The first two weights add up to 0, so the answer is the fallback index 0. Counting the third
    // weight would give 2.
    EXPECT_EQ(MathUtil::RandomIndex(limited, 2), 0);
    // The walk over the weights, checked against the draw it made.
    const std::array<int, 4> walk = {3, 1, 0, 6};
    // Index by draw: the weights add up to 10, so draws 0 to 2 fall to index 0, draw 3 to index 1
    // and draws 4 to 9 to index 3. Index 2 has weight 0 and is never chosen.
    const std::array<int, 10> expected = {0, 0, 0, 1, 3, 3, 3, 3, 3, 3};
    for (uint32_t seed = 0; seed < 50; ++seed) {
        MathUtil::InitRandomSeed(seed);
        const int r = engine::Random::Range(0, 10);
        // Without the second seeding, RandomIndex would make the next draw and not the one kept in
        // r.
        MathUtil::InitRandomSeed(seed);
        EXPECT_EQ(MathUtil::RandomIndex(walk), expected[static_cast<size_t>(r)]);
    }
}

TEST(MathUtilTest, RandomIndexTakesOneDrawEvenWithNothingToDrawFrom) {
    for (auto weights : {std::vector<int>{}, std::vector<int>{0, 0}}) {
        MathUtil::InitRandomSeed(11);
        engine::Random::Value();
        // The generator's state after exactly one draw. RandomIndex must leave the same state, so
        // that a replay stays in step even when the weights are empty or all zero.
        const std::string afterOneDraw = engine::Random::SaveState();
        MathUtil::InitRandomSeed(11);
        EXPECT_EQ(MathUtil::RandomIndex(weights), 0);
        EXPECT_EQ(engine::Random::SaveState(), afterOneDraw);
    }
    // The sum is one more than an int can hold; it is refused, not wrapped to a negative total.
    const std::array<int, 2> huge = {INT_MAX, 1};
    EXPECT_THROW(MathUtil::RandomIndex(huge), std::out_of_range);
}

TEST(MathUtilTest, GaussianRangesAreTheMeanOfSixDraws) {
    for (uint32_t seed = 0; seed < 50; ++seed) {
        MathUtil::InitRandomSeed(seed);
        int sum = 0;
        for (int i = 0; i < 6; ++i) sum += engine::Random::Range(0, 11);  // [0, 10]
        MathUtil::InitRandomSeed(seed);
        // The division drops the remainder: draws adding up to 35 give 5 + 5 = 10. The largest
        // sum, 60, gives 15, so both ends can be reached.
        EXPECT_EQ(MathUtil::GaussianRange(5, 15), 5 + sum / 6);

        // mid 2, max 6: m = 6, draws in [0, 2*6 - 4 + 1) = [0, 9)
        MathUtil::InitRandomSeed(seed);
        sum = 0;
        for (int i = 0; i < 6; ++i) sum += engine::Random::Range(0, 9);
        MathUtil::InitRandomSeed(seed);
        // Here sum / 6 runs from 0 to 8, so the value before abs runs from -2 to 6. Folding the
        // negative part back gives results from 0 to 6.
        EXPECT_EQ(MathUtil::GaussianRangeAbs(2, 6), std::abs(4 + sum / 6 - 6));
    }
    MathUtil::InitRandomSeed(3);
    for (int i = 0; i < 500; ++i) {
        const int value = MathUtil::GaussianRange(-4, 4);
        ASSERT_GE(value, -4);
        ASSERT_LE(value, 4);
    }
    EXPECT_EQ(MathUtil::GaussianRange(9, 3), 9);  // an inverted range gives its start
}

TEST(MathUtilTest, InclusiveRangesReachBothEndsEvenAtTheLimitsOfInt) {
    MathUtil::InitRandomSeed(5);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(MathUtil::RandomRangeInclusive(1, 3));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    for (int i = 0; i < 100; ++i) {
        const int top = MathUtil::RandomRangeInclusive(INT_MAX - 1, INT_MAX);
        ASSERT_TRUE(top == INT_MAX - 1 || top == INT_MAX);
    }
    // Adding one to this upper end in int would overflow, so it needs the same care as the full
    // range below.
    EXPECT_EQ(MathUtil::RandomRangeInclusive(INT_MAX, INT_MAX), INT_MAX);
    MathUtil::RandomRangeInclusive(INT_MIN, INT_MAX);  // every int: no overflow (UBSan checks)
    EXPECT_EQ(MathUtil::RandomRangeInclusive(4, 2), 4);
    int trues = 0;
    for (int i = 0; i < 1000; ++i) trues += MathUtil::RandomBool(30) ? 1 : 0;
    // About 300 of 1000 are expected. The bounds are wide enough that a change in the draws before
    // this loop should not upset them.
    EXPECT_GT(trues, 200);
    EXPECT_LT(trues, 400);
    EXPECT_FALSE(MathUtil::RandomBool(0));
    EXPECT_TRUE(MathUtil::RandomBool(100));
}

TEST(MathUtilTest, ShuffleSwapsEachPlaceWithAnEarlierOrItselfWithinTheSpan) {
    std::vector<int> values(10);
    std::iota(values.begin(), values.end(), 0);
    // Replay of the rule on elements 2..7: for i from 7 down to 3, swap i with [2, i].
    MathUtil::InitRandomSeed(21);
    std::vector<int> expected = values;
    // Stops before element 2, which could only swap with itself; drawing for it would put the
    // generator one step ahead of RandomShuffle.
    for (int i = 7; i > 2; --i) {
        const auto j = static_cast<size_t>(engine::Random::Range(2, i + 1));
        std::swap(expected[static_cast<size_t>(i)], expected[j]);
    }
    MathUtil::InitRandomSeed(21);
    // The arguments are the start and the length, so the span ends at element 2 + 6 - 1 = 7 and
    // element 8 stays put.
    MathUtil::RandomShuffle(values, 2, 6);
    EXPECT_EQ(values, expected);
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[1], 1);
    EXPECT_EQ(values[8], 8);

    std::array<int, 5> array = {1, 2, 3, 4, 5};
    MathUtil::RandomShuffle(array);
    // Sorting takes the order away, so the comparison proves that no element was lost or doubled.
    std::sort(array.begin(), array.end());
    EXPECT_EQ(array, (std::array<int, 5>{1, 2, 3, 4, 5}));

    // 8 + 5 reaches past the ten elements. The span is refused, not cut to fit.
    EXPECT_THROW(MathUtil::RandomShuffle(values, 8, 5), std::out_of_range);
    EXPECT_THROW(MathUtil::RandomShuffle(values, -1), std::out_of_range);
    std::vector<int> empty;
    MathUtil::RandomShuffle(empty);
}

TEST(MathUtilTest, SavedRandomStateReplaysTheDraws) {
    MathUtil::InitRandomSeed(99);
    const std::string state = MathUtil::SaveRandomState();
    EXPECT_EQ(state.front(), '{');
    const int first = MathUtil::RandomRange(0, 1000000);
    MathUtil::RestoreRandomState(state);
    EXPECT_EQ(MathUtil::RandomRange(0, 1000000), first);
    EXPECT_THROW(MathUtil::RestoreRandomState("not json"), std::invalid_argument);
    // Well-formed JSON is not enough: a state text that the generator cannot take is refused with
    // the same exception type.
    EXPECT_THROW(MathUtil::RestoreRandomState("{\"state\":\"1 2 3\"}"), std::invalid_argument);
}

TEST(MathUtilTest, RotationRectanglesAndEasing) {
    const Vector2 r = MathUtil::RotateDegrees({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
    const Vector2 q = MathUtil::RotateRadians({1, 2}, 3.14159265f);
    EXPECT_NEAR(q.x, -1, 1e-5);
    EXPECT_NEAR(q.y, -2, 1e-5);

    const Rect a{0, 0, 2, 2};
    EXPECT_TRUE(MathUtil::RectIntersect(a, {1, 1, 2, 2}));
    // Sharing the line x = 2 is no overlap; the next rectangle likewise ends at y = 0, where this
    // one begins.
    EXPECT_FALSE(MathUtil::RectIntersect(a, {2, 0, 1, 1}));  // touching edges only
    EXPECT_FALSE(MathUtil::RectIntersect(a, {0, -3, 1, 3}));

    struct Ease {
        float t;
        float in;
        float out;
        float inOut;
    };
    // Outside 0 to 1, t is clamped. At 0.25 the cubic curves give in = 0.25^3, out = 1 - 0.75^3
    // and inOut = 4 * 0.25^3; the second half of inOut mirrors the first, so 0.75 gives 1 -
    // 0.0625.
    const std::vector<Ease> cases = {
        {-1, 0, 0, 0},
        {0, 0, 0, 0},
        {0.25f, 0.015625f, 0.578125f, 0.0625f},
        {0.5f, 0.125f, 0.875f, 0.5f},
        {0.75f, 0.421875f, 0.984375f, 0.9375f},
        {1, 1, 1, 1},
        {2, 1, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(MathUtil::EaseIn(c.t), c.in) << c.t;
        EXPECT_FLOAT_EQ(MathUtil::EaseOut(c.t), c.out) << c.t;
        EXPECT_FLOAT_EQ(MathUtil::EaseInOut(c.t), c.inOut) << c.t;
    }
    // The second argument is the power: 0.5 squared.
    EXPECT_FLOAT_EQ(MathUtil::EaseIn(0.5f, 2), 0.25f);
}

}  // namespace
