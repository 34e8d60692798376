/*
 * Checks the easing functions as plain calculations, without an engine. One test holds every
 * listed curve to its end points, one compares values in between with the usual formulas, and one
 * checks which curves may leave the range from 0 to 1. Failures print the curve's name, because
 * the loops would otherwise not show which one was wrong.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EaseEvaluate;

namespace {

// The end-point test covers just what is listed here, so a new curve has to be added by hand to be
// checked.
constexpr Ease kAll[] = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : kAll) {
        EXPECT_NEAR(EaseEvaluate(e, 0.0f), 0.0f, 1e-5f) << engine::EaseName(e);
        EXPECT_NEAR(EaseEvaluate(e, 1.0f), 1.0f, 1e-5f) << engine::EaseName(e);
        // Progress outside [0, 1] is clamped.
        EXPECT_NEAR(EaseEvaluate(e, -0.5f), 0.0f, 1e-5f) << engine::EaseName(e);
        // Progress beyond the end must give the end value; this matters most for elastic and back
        // curves, whose formulas would go on moving.
        EXPECT_NEAR(EaseEvaluate(e, 1.5f), 1.0f, 1e-5f) << engine::EaseName(e);
    }
}

// One sample of a curve: the progress put in and the value that must come out.
struct MidCase {
    Ease ease;
    float t;
    float expected;
};

// Reference values of the standard curves.
TEST(EaseTest, MidValuesMatchTheStandardCurves) {
    // The usual overshoot constant of the back curves. The calls pass no overshoot of their own,
    // so these rows also pin down the default.
    const float c1 = 1.70158f;
    // Most inputs are chosen so that the result is easy to work out: InCirc at 0.6 is 1 - sqrt(1 -
    // 0.36) = 0.2, and InOutQuint at 0.75 is 1 - 0.5^5 / 2 = 0.984375. An "in" curve mirrors its
    // "out" curve, so InBounce at 0.8 is 1 minus OutBounce at 0.2. The in-out curves pass through
    // 0.5 at the middle.
    const MidCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::InOutSine, 0.25f, 0.5f * (1.0f - std::cos(0.25f * 3.14159265f))},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InBack, 0.5f, 0.125f * (c1 + 1.0f) - 0.25f * c1},
        {Ease::OutBack, 0.5f, 1.0f + (c1 + 1.0f) * -0.125f + c1 * 0.25f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.15f, 1.0f + std::pow(2.0f, -1.5f)},  // the first peak
        {Ease::InElastic, 0.85f, -std::pow(2.0f, -1.5f)},         // its mirror
        {Ease::InOutElastic, 0.5f, 0.5f},
        // The out-bounce formula piece by piece: 7.5625·t² below 1/2.75, then the three arcs.
        {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
        {Ease::OutBounce, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
        {Ease::OutBounce, 0.8f, 7.5625f * (0.8f - 2.25f / 2.75f) * (0.8f - 2.25f / 2.75f) + 0.9375f},
        {Ease::OutBounce, 0.95f, 7.5625f * (0.95f - 2.625f / 2.75f) * (0.95f - 2.625f / 2.75f) + 0.984375f},
        {Ease::InBounce, 0.8f, 1.0f - 7.5625f * 0.04f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    // The tolerance leaves room for float rounding in both the curve and the expected expression.
    for (const MidCase& c : cases)
        EXPECT_NEAR(EaseEvaluate(c.ease, c.t), c.expected, 1e-4f)
            << engine::EaseName(c.ease) << " at " << c.t;
}

TEST(EaseTest, BackAndElasticOvershootWhileTheOthersStayInRange) {
    // With the default overshoot, InBack at 0.2 is about 2.70158 * 0.008 - 1.70158 * 0.04 =
    // -0.046; with an overshoot of 3 it is 4 * 0.008 - 3 * 0.04 = -0.088.
    EXPECT_LT(EaseEvaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EaseEvaluate(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_GT(EaseEvaluate(Ease::OutElastic, 0.15f), 1.0f);
    // A larger overshoot pulls back further.
    EXPECT_LT(EaseEvaluate(Ease::InBack, 0.2f, {.overshoot = 3.0f}), EaseEvaluate(Ease::InBack, 0.2f));
    // Only a selection of the curves that stay in range; the back and elastic ones would fail here
    // by design.
    for (Ease e : {Ease::OutQuad, Ease::InOutCubic, Ease::OutBounce, Ease::InOutExpo, Ease::OutCirc})
        for (int i = 0; i <= 100; ++i) {
            // Steps of a hundredth, both ends included. The small margin in the checks allows for
            // rounding.
            float v = EaseEvaluate(e, i / 100.0f);
            EXPECT_GE(v, -1e-5f) << engine::EaseName(e);
            EXPECT_LE(v, 1.0f + 1e-5f) << engine::EaseName(e);
        }
}

}  // namespace
