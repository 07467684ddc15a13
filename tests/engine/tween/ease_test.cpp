/*
 * Checks the easing curves at known points and over their whole course. One test compares each
 * curve with tabled values at a quarter and at half of its progress, and with the fixed ends 0 and
 * 1; the other walks the curves in a hundred steps and looks for a fall.
 */
#include "engine/tween/ease.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Ease;

// One curve with its expected values at progress 0.25 and 0.5. In-quad, for example, squares the
// progress: 0.0625 and 0.25.
struct EaseCase {
    Ease ease;
    const char* name;
    float atQuarter;
    float atHalf;
};

TEST(Ease, CurvesRunFromZeroToOneThroughTheirKnownPoints) {
    const EaseCase cases[] = {
        {Ease::Linear, "linear", 0.25f, 0.5f},
        {Ease::InQuad, "in-quad", 0.0625f, 0.25f},
        {Ease::OutQuad, "out-quad", 0.4375f, 0.75f},
        {Ease::InOutQuad, "in-out-quad", 0.125f, 0.5f},
        {Ease::InCubic, "in-cubic", 0.015625f, 0.125f},
        {Ease::OutCubic, "out-cubic", 0.578125f, 0.875f},
        {Ease::InOutCubic, "in-out-cubic", 0.0625f, 0.5f},
        {Ease::InSine, "in-sine", 0.0761205f, 0.2928932f},
        {Ease::OutSine, "out-sine", 0.3826834f, 0.7071068f},
        {Ease::InOutSine, "in-out-sine", 0.1464466f, 0.5f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(engine::applyEase(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(engine::applyEase(c.ease, 0.25f), c.atQuarter, 1e-5f);
        EXPECT_NEAR(engine::applyEase(c.ease, 0.5f), c.atHalf, 1e-5f);
        EXPECT_NEAR(engine::applyEase(c.ease, 1.0f), 1.0f, 1e-6f);
        // Progress outside 0..1 is held at the ends.
        EXPECT_NEAR(engine::applyEase(c.ease, -0.5f), 0.0f, 1e-6f);
        EXPECT_NEAR(engine::applyEase(c.ease, 1.5f), 1.0f, 1e-6f);
    }
}

TEST(Ease, EveryCurveRisesMonotonically) {
    for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                      Ease::OutCubic, Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine}) {
        // Starting from zero also catches a curve that dips below its start. Equal neighbours are
        // accepted.
        float previous = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            const float value = engine::applyEase(ease, float(i) / 100.0f);
            EXPECT_GE(value, previous) << "ease " << int(ease) << " at " << i;
            previous = value;
        }
    }
}

} // namespace
