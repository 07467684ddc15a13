/*
 * Checks the math helpers and the seeded random generator against numbers worked out by hand or
 * against a second route to the same result. The vector damping is compared with the float
 * damping, Euler angles with the quaternion they came from, and one generator with a twin on the
 * same seed. Damping updates the velocity in place, so a caller has to pass both the new position
 * and the same velocity variable into the next step. Angles are in degrees throughout.
 */
#include "engine/math/math.hpp"
#include "engine/math/random.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SmoothDamp, FirstStepMatchesTheHandComputedValues) {
    // T = 1 s, dt = 0.02 s from 0 toward 10: decay = 1 / (1 + 0.04 + 0.48 * 0.04^2 + 0.235 * 0.04^3).
    float velocity = 0.0f;
    const float result = engine::smoothDamp(0.0f, 10.0f, velocity, 1.0f, 0.02f);
    // With a rate of 2 / T = 2, the start is 10 short of the target, so the result is 10 - (10 +
    // 20 * 0.02) * decay, with decay about 0.960815. The velocity is 2 * 0.4 * decay = 0.768652.
    EXPECT_NEAR(result, 0.0075236f, 1e-5f);
    EXPECT_NEAR(velocity, 0.768652f, 1e-5f);
}

TEST(SmoothDamp, StepThatWouldPassTheTargetStopsOnItWithZeroVelocity) {
    // Unclamped this step would reach 10.0576 with velocity 2.06.
    float velocity = 5.0f;
    EXPECT_EQ(engine::smoothDamp(9.99f, 10.0f, velocity, 0.1f, 0.02f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // Only x has any distance left, yet the whole vector must land on the target and all of the
    // velocity must be cleared.
    glm::vec3 velocity3{5.0f, 0.0f, 0.0f};
    const glm::vec3 result =
        engine::smoothDamp({9.99f, 3.0f, 0.0f}, {10.0f, 3.0f, 0.0f}, velocity3, 0.1f, 0.02f);
    EXPECT_EQ(result, glm::vec3(10.0f, 3.0f, 0.0f));
    EXPECT_EQ(velocity3, glm::vec3(0.0f));
}

// Twenty steps of 0.02 s cover 0.4 s, less than the smooth time, so both axes are still moving
// when compared. They travel different distances in opposite directions, and y has nowhere to go.
TEST(SmoothDamp, VectorFormMovesEveryComponentLikeTheFloatForm) {
    glm::vec3 velocity{0.0f};
    float vx = 0.0f;
    float vz = 0.0f;
    glm::vec3 current{0.0f, 0.0f, 4.0f};
    float x = 0.0f;
    float z = 4.0f;
    for (int i = 0; i < 20; ++i) {
        current = engine::smoothDamp(current, {10.0f, 0.0f, -2.0f}, velocity, 0.5f, 0.02f);
        x = engine::smoothDamp(x, 10.0f, vx, 0.5f, 0.02f);
        z = engine::smoothDamp(z, -2.0f, vz, 0.5f, 0.02f);
    }
    EXPECT_NEAR(current.x, x, 1e-4f);
    EXPECT_NEAR(current.z, z, 1e-4f);
}

TEST(SmoothDamp, TinySmoothTimeIsRaisedInsteadOfDividingByZero) {
    float velocity = 0.0f;
    const float result = engine::smoothDamp(0.0f, 1.0f, velocity, 0.0f, 0.02f);
    EXPECT_TRUE(std::isfinite(result));
    EXPECT_NEAR(result, 1.0f, 1e-3f);
}

// Unclamped, -1 would give 0 and 3 would give 8.
TEST(Lerp, ClampsItsParameter) {
    EXPECT_EQ(engine::lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_EQ(engine::lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(engine::lerp(2.0f, 4.0f, 3.0f), 4.0f);
}

// Negative zero compares equal to zero, while 1e-20 is a normal float, so a tolerance of even that
// size would fail here.
TEST(ApproximatelyZero, OnlyZeroCounts) {
    EXPECT_TRUE(engine::approximatelyZero(0.0f));
    EXPECT_TRUE(engine::approximatelyZero(-0.0f));
    EXPECT_FALSE(engine::approximatelyZero(0.001f));
    EXPECT_FALSE(engine::approximatelyZero(-1e-20f));
}

struct EulerCase {
    const char* what;
    glm::vec3 euler;
    glm::vec3 axis;     // a local axis
    glm::vec3 expected; // where it ends up
};

class EulerConvention : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerConvention, TurnsAxesTheDocumentedWay) {
    const EulerCase& c = GetParam();
    const glm::vec3 turned = engine::quatFromEuler(c.euler) * c.axis;
    EXPECT_NEAR(turned.x, c.expected.x, 1e-5f) << c.what;
    EXPECT_NEAR(turned.y, c.expected.y, 1e-5f) << c.what;
    EXPECT_NEAR(turned.z, c.expected.z, 1e-5f) << c.what;
}

// The last two cases depend on the order. For {90, 90, 0} the pitch points forward straight down
// and the yaw then leaves it alone; with yaw first, forward would end up pointing right.
INSTANTIATE_TEST_SUITE_P(
    Cases, EulerConvention,
    ::testing::Values(EulerCase{"+x tips forward down", {90, 0, 0}, engine::kForward, {0, -1, 0}},
                      EulerCase{"+y turns forward right", {0, 90, 0}, engine::kForward, {1, 0, 0}},
                      EulerCase{"+z lifts the right side", {0, 0, 90}, engine::kRight, {0, 1, 0}},
                      // z first, then x, then y: rolling first leaves the pitch acting on the rolled axes.
                      EulerCase{"z then x then y", {90, 90, 0}, engine::kForward, {0, -1, 0}},
                      EulerCase{"roll before yaw", {0, 90, 90}, engine::kRight, {0, 1, 0}}));

TEST(EulerAngles, RoundTripThroughTheQuaternion) {
    const glm::vec3 cases[] = {{10, 20, 30}, {350, 5, 0}, {45, 270, 180}, {0, 0, 0}, {89, 10, 0}};
    for (const glm::vec3 euler : cases) {
        const glm::quat q = engine::quatFromEuler(euler);
        const glm::quat back = engine::quatFromEuler(engine::eulerFromQuat(q));
        // q and -q are the same rotation, so the absolute value of the dot product is what has to
        // be 1.
        EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.0f, 1e-5f);
        const glm::vec3 again = engine::eulerFromQuat(q);
        // Angles come back in the 0 to 360 form: 350 must not return as -10.
        EXPECT_NEAR(again.x, euler.x, 1e-3f);
        EXPECT_NEAR(again.y, euler.y, 1e-3f);
        EXPECT_NEAR(again.z, euler.z, 1e-3f);
    }
}

TEST(EulerAngles, NinetyDegreesOfPitchReadsBackAsNinety) {
    // At this pitch yaw and roll turn about the same line, so only x is compared.
    EXPECT_NEAR(engine::eulerFromQuat(engine::quatFromEuler({90, 0, 0})).x, 90.0f, 1e-3f);
}

TEST(EulerAngles, TheYawAloneIsTheEulerAnglesYToTheBit) {
    // Gimbal lock both ways, a rotation not normalized, and one about every axis.
    const glm::quat cases[] = {engine::quatFromEuler({10, 20, 30}),  engine::quatFromEuler({90, 40, 0}),
                               engine::quatFromEuler({270, 300, 0}), engine::quatFromEuler({-30, 200, 170}),
                               glm::quat(2.0f, 0.5f, -1.0f, 0.25f),  glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
    for (const glm::quat q : cases) {
        EXPECT_EQ(engine::yawFromQuat(q), engine::eulerFromQuat(q).y);
    }
    // In gimbal lock the shared turn is reported as yaw.
    EXPECT_NEAR(engine::yawFromQuat(engine::quatFromEuler({90, 40, 0})), 40.0f, 1e-3f);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    engine::Random a(42);
    engine::Random b(42);
    for (int i = 0; i < 1000; ++i) {
        const int drawn = a.range(0, 5);
        EXPECT_EQ(drawn, b.range(0, 5));
        EXPECT_GE(drawn, 0);
        EXPECT_LT(drawn, 5);
        const glm::vec3 p = a.insideUnitSphere();
        // The point is thrown away, but b has to draw it too or the two sequences would drift
        // apart.
        b.insideUnitSphere();
        EXPECT_LE(glm::dot(p, p), 1.0f);
    }
    // The upper bound is exclusive, yet an empty range returns its lower bound.
    EXPECT_EQ(a.range(3, 3), 3);
}

} // namespace
