// The easing curves: known values of each curve, exact ends.
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace EngineTest {
namespace {

using Engine::Ease;

// One row of the value table: the curve `ease` at progress `t` has to give `expected`. `expected`
// may lie outside 0 to 1, because the back and elastic curves overshoot.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Values of the usual curves worked out by hand (back: overshoot 1.70158; bounce: 7.5625 / 2.75).
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.25f},        {Ease::Linear, 0.5f, 0.5f},
    {Ease::InQuad, 0.25f, 0.0625f},      {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.25f, 0.4375f},     {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::OutBack, 0.25f, 0.8174097f},  {Ease::OutElastic, 0.1f, 1.25f},
    {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::OutBounce, 0.25f, 0.47265625f},
    {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutBounce, 0.75f, 0.97265625f},
};

TEST(EaseTest, CurvesHaveTheirKnownValues) {
    for (const EaseCase& c : kCases) {
        EXPECT_NEAR(Engine::EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << Engine::EaseName(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    // Walks the enum by number, so the values must run from 0 without gaps and OutBounce must be
    // the last. A curve added behind it is covered only when this bound moves too.
    for (int i = 0; i <= static_cast<int>(Ease::OutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_NE(Engine::EaseName(ease), "Unknown");
        // Exact comparison, not EXPECT_NEAR: a finished tween relies on landing on its end value
        // without rounding. Progress outside the range, here 1.5 and -0.5, is held at the nearer
        // end.
        EXPECT_EQ(Engine::EvaluateEase(ease, 0.0f), 0.0f) << Engine::EaseName(ease);
        EXPECT_EQ(Engine::EvaluateEase(ease, 1.0f), 1.0f) << Engine::EaseName(ease);
        EXPECT_EQ(Engine::EvaluateEase(ease, 1.5f), 1.0f) << Engine::EaseName(ease);
        EXPECT_EQ(Engine::EvaluateEase(ease, -0.5f), 0.0f) << Engine::EaseName(ease);
    }
}

}  // namespace
}  // namespace EngineTest
