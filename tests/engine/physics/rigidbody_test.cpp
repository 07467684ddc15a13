/*
 * Runs small scenes through the physics step and compares the motion of the bodies with results
 * worked out by hand. A typical test builds objects with the fixture's helpers, adjusts the
 * Rigidbody, advances the world with step or simulate, then reads the transform, the body or both.
 * Much of it checks that those two agree: a simulated pose must reach the transform, also below a
 * parent, and a pose set on one side must reach the other. Two small components act from
 * onPhysicsStep to push or correct their body while the world runs. The expected values rest on a
 * step of 0.02 s, so simulate(1.0f) means 50 steps.
 */
#include "engine/math/math.hpp"
#include "physics_fixture.hpp"

#include <glm/gtc/quaternion.hpp>

namespace {

using namespace physics_test;

TEST_F(PhysicsTest, BodyFallsUnderGravityAsTheStepPredicts) {
    engine::GameObject& ball = sphere("ball", {0.0f, 100.0f, 0.0f}, 0.5f, 3.0f);
    simulate(1.0f);
    auto& body = *ball.getComponent<engine::Rigidbody>();
    // v = g t exactly; the semi-implicit step falls g·t·Δt/2 further than g t²/2.
    EXPECT_NEAR(body.velocity().y, -kGravity, 1e-3f);
    const float fallen = 100.0f - ball.transform().position().y;
    // With g near 9.81 the 50 steps add up to g·Δt²·(1 + … + 50) = 9.81 · 0.0004 · 1275, about
    // 5.003 m, against 4.905 m from the formula. The tolerance is that excess of 0.098 m plus 1
    // mm, so the correct result lies close to its upper edge.
    EXPECT_NEAR(fallen, 0.5f * kGravity, kGravity * kStep * 0.5f + 1e-3f);
    EXPECT_NEAR(body.position().y, ball.transform().position().y, 1e-5f);
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-6f);
}

TEST_F(PhysicsTest, BodyWithoutGravityStaysPut) {
    engine::GameObject& ball = sphere("ball", {0.0f, 10.0f, 0.0f}, 0.5f, 1.0f);
    ball.getComponent<engine::Rigidbody>()->setUseGravity(false);
    simulate(1.0f);
    // Nothing acts on the body, so the height may differ by float rounding only, with no allowance
    // for drift.
    EXPECT_FLOAT_EQ(ball.transform().position().y, 10.0f);
}

// Pushes its body every physics step with a force in the body's own axes.
class Thruster : public engine::Component {
public:
    Thruster(glm::vec3 force, engine::ForceMode mode) : force_(force), mode_(mode) {}
    // Looks the body up on each call and dereferences it unchecked, so the object must carry a
    // Rigidbody while this component receives steps. The force is added once per step, which is
    // why the impulse modes add up 50 times in a second.
    void onPhysicsStep() override { getComponent<engine::Rigidbody>()->addRelativeForce(force_, mode_); }

private:
    glm::vec3 force_;
    engine::ForceMode mode_;
};

struct RelativeForceCase {
    const char* name;
    glm::vec3 eulerDegrees;
    glm::vec3 localForce;
    engine::ForceMode mode;
    // In world axes, whereas localForce is in the body's axes. In the UpBankedRight row a 90° roll
    // about z takes the body's up to world -x, so 10 N on 2 kg for 1 s gives (-5, 0, 0).
    glm::vec3 expectedVelocityAfterOneSecond;
};

class PhysicsRelativeForce : public PhysicsTest, public ::testing::WithParamInterface<RelativeForceCase> {};

TEST_P(PhysicsRelativeForce, AcceleratesAlongTheBodyAxesAsMassAndStepPredict) {
    const RelativeForceCase& c = GetParam();
    // The table assumes these 2 kg: the Force and Impulse rows divide by the mass, the
    // Acceleration and VelocityChange rows do not.
    engine::GameObject& probe = box("probe", {0.0f, 50.0f, 0.0f}, glm::vec3(1.0f), 2.0f);
    // The rotation has to hold for the whole second, because the force follows the body's axes and
    // would swing away from the expected direction if the body turned.
    probe.transform().setRotation(engine::quatFromEuler(c.eulerDegrees));
    auto& body = *probe.getComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    body.setAngularDrag(0.0f);
    probe.addComponent<Thruster>(c.localForce, c.mode);
    simulate(1.0f);
    const glm::vec3 velocity = body.velocity();
    EXPECT_NEAR(velocity.x, c.expectedVelocityAfterOneSecond.x, 1e-3f);
    EXPECT_NEAR(velocity.y, c.expectedVelocityAfterOneSecond.y, 1e-3f);
    EXPECT_NEAR(velocity.z, c.expectedVelocityAfterOneSecond.z, 1e-3f);
}

// The lambda at the end turns each row's name into the test's suffix, so GoogleTest needs the
// names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsRelativeForce,
    ::testing::Values(
        // 10 N on 2 kg for 50 steps of 0.02 s: 5 m/s.
        RelativeForceCase{"Forward", {0, 0, 0}, {0, 0, 10}, engine::ForceMode::Force, {0, 0, 5}},
        // Turned right by 90°: the body's forward is world +x, its right world -z.
        RelativeForceCase{"ForwardTurnedRight", {0, 90, 0}, {0, 0, 10}, engine::ForceMode::Force, {5, 0, 0}},
        RelativeForceCase{"RightTurnedRight", {0, 90, 0}, {10, 0, 0}, engine::ForceMode::Force, {0, 0, -5}},
        // Tipped nose down by 90°: forward points down.
        RelativeForceCase{"ForwardTippedDown", {90, 0, 0}, {0, 0, 10}, engine::ForceMode::Force, {0, -5, 0}},
        RelativeForceCase{"UpBankedRight", {0, 0, 90}, {0, 10, 0}, engine::ForceMode::Force, {-5, 0, 0}},
        // Acceleration ignores the mass: 3 m/s² for 1 s.
        RelativeForceCase{"Acceleration", {0, 90, 0}, {0, 0, 3}, engine::ForceMode::Acceleration, {3, 0, 0}},
        // 50 impulses of 0.1 N·s on 2 kg.
        RelativeForceCase{"Impulse", {0, 0, 0}, {0, 0.1f, 0}, engine::ForceMode::Impulse, {0, 2.5f, 0}},
        // 50 velocity changes of 0.1 m/s.
        RelativeForceCase{
            "VelocityChange", {0, 0, 0}, {0.1f, 0, 0}, engine::ForceMode::VelocityChange, {5, 0, 0}}),
    [](const ::testing::TestParamInfo<RelativeForceCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, MovingTheObjectFromCodeTeleportsTheBodyAndKeepsItsVelocity) {
    engine::GameObject& ball = sphere("ball", {0.0f, 10.0f, 0.0f}, 0.5f, 1.0f);
    auto& body = *ball.getComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    body.setVelocity({1.0f, 0.0f, 0.0f});
    step();
    // The first step has already carried the ball to x = 0.02; this puts x back to 0. One more
    // step at 1 m/s must then give 0.02, where a body that ignored the move would reach 0.04.
    ball.transform().setPosition({0.0f, 20.0f, 5.0f});
    step();
    EXPECT_NEAR(ball.transform().position().x, kStep, 1e-5f);
    EXPECT_NEAR(ball.transform().position().y, 20.0f, 1e-5f);
    EXPECT_NEAR(ball.transform().position().z, 5.0f, 1e-5f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);

    // The other direction: a position set on the body shows in the transform at once, with no step
    // in between, and both are compared exactly.
    body.setPosition({3.0f, 3.0f, 3.0f});
    EXPECT_EQ(ball.transform().position(), glm::vec3(3.0f));
    EXPECT_EQ(body.position(), glm::vec3(3.0f));
}

TEST_F(PhysicsTest, BodyBelowAMovedParentWritesItsWorldPoseBack) {
    engine::GameObject& holder = engine.createObject("holder");
    holder.transform().setPosition({10.0f, 0.0f, 0.0f});
    // The turned and shifted parent exposes a world pose stored as a local one: (10, y, 0) read as
    // local would come out at world (10, y, -10), since the yaw takes +x to -z.
    holder.transform().setRotation(engine::quatFromEuler({0.0f, 90.0f, 0.0f}));
    engine::GameObject& ball = box("ball", {10.0f, 30.0f, 0.0f}, glm::vec3(1.0f), 1.0f, &holder);
    simulate(1.0f);
    const glm::vec3 world = ball.transform().position();
    EXPECT_NEAR(world.x, 10.0f, 1e-4f);
    EXPECT_NEAR(world.z, 0.0f, 1e-4f);
    // The stepped fall is about 5.003 m, 0.098 m more than g/2, so 0.11 leaves room for that
    // excess and little else.
    EXPECT_NEAR(world.y, 30.0f - 0.5f * kGravity, 0.11f);
    EXPECT_NEAR(ball.getComponent<engine::Rigidbody>()->velocity().y, -kGravity, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodyCarriedByAFallingBodyIsWhereItsObjectIs) {
    engine::GameObject& carrier = box("carrier", {0.0f, 30.0f, 0.0f}, glm::vec3(1.0f), 1.0f);
    engine::GameObject& rider = box("rider", {0.0f, 32.0f, 0.0f}, glm::vec3(1.0f), 1.0f, &carrier);
    // The rider gets its motion from its parent's transform alone. Its collider must still be
    // moved along, or the ray below would pass through the place where the object is and hit
    // nothing.
    rider.getComponent<engine::Rigidbody>()->setIsKinematic(true);
    simulate(1.0f);
    // About 5 m down: a ray across where the rider's object is now must meet the rider.
    const glm::vec3 at = rider.transform().position();
    // Guards the raycast: the rider should be near y = 27 by now. Had it stayed at 32, the ray
    // would hit it there and prove nothing.
    ASSERT_LT(at.y, 28.0f);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine.system<engine::PhysicsWorld>().raycast(at + glm::vec3(-5.0f, 0.0f, 0.0f),
                                                              {1.0f, 0.0f, 0.0f}, 10.0f, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &rider);
}

TEST_F(PhysicsTest, DragTakesItsShareOfTheVelocityEveryStep) {
    engine::GameObject& ball = sphere("ball", {0.0f, 10.0f, 0.0f}, 0.5f, 1.0f);
    auto& body = *ball.getComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    body.setDrag(2.0f);
    body.setVelocity({10.0f, 0.0f, 0.0f});
    step();
    // One step keeps the share 1 - drag · Δt: 10 · (1 - 2 · 0.02) = 9.6 m/s.
    EXPECT_NEAR(body.velocity().x, 10.0f * (1.0f - 2.0f * kStep), 1e-3f);
}

TEST_F(PhysicsTest, CentreOfMassIsTheVolumeWeightedCentreOfTheCollidersUntilSet) {
    engine::GameObject& root = engine.createObject("root");
    root.addComponent<engine::Rigidbody>().setUseGravity(false);
    root.addComponent<engine::BoxCollider>().setSize(glm::vec3(1.0f));
    // This child has a collider but no body, so its box counts towards the root's body.
    engine::GameObject& far = engine.createObject("far", &root);
    far.transform().setLocalPosition({3.0f, 0.0f, 0.0f});
    // Three times the volume of the box at the origin.
    far.addComponent<engine::BoxCollider>().setSize({3.0f, 1.0f, 1.0f});
    step();
    auto& body = *root.getComponent<engine::Rigidbody>();
    // Volumes 1 at x = 0 and 3 at x = 3 give (1 · 0 + 3 · 3) / 4 = 2.25.
    EXPECT_NEAR(body.centerOfMass().x, 2.25f, 1e-4f);
    EXPECT_NEAR(body.worldCenterOfMass().x, 2.25f, 1e-4f);

    // A force through the centre of mass does not turn the body.
    body.setCenterOfMass({0.0f, 0.0f, 0.0f});
    body.addForce({0.0f, 100.0f, 0.0f});
    step();
    EXPECT_NEAR(glm::length(body.angularVelocity()), 0.0f, 1e-5f);
    // The centre of mass has moved from 2.25 to 0 by now; that shift must not leak into the
    // position of the object or its child.
    EXPECT_EQ(root.transform().position().x, 0.0f);
    EXPECT_EQ(far.transform().position().x, 3.0f);
}

// Keeps its body level and pointing ahead, like the drone's flight step.
class KeepLevel : public engine::Component {
public:
    void onPhysicsStep() override {
        auto& body = *getComponent<engine::Rigidbody>();
        body.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Resetting the rotation alone would leave the spin from the hit, which would tilt the
        // body again in each following step.
        body.setAngularVelocity(glm::vec3(0.0f));
    }
};

float tiltDegrees(glm::quat rotation) {
    // The y of the rotated up axis is the cosine of the tilt, so turning about the vertical counts
    // as no tilt. Rounding can push it just past 1, where acos would return NaN, hence the clamp.
    return glm::degrees(std::acos(std::clamp((rotation * engine::kUp).y, -1.0f, 1.0f)));
}

TEST_F(PhysicsTest, ResettingTheRotationEveryStepKeepsABodyLevelAfterACollision) {
    // Two hovering boxes, each hit high on its side by a heavy ball; only one is kept level.
    auto hoverer = [&](const std::string& name, float x) -> engine::GameObject& {
        engine::GameObject& object = box(name, {x, 5.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 1.0f);
        object.getComponent<engine::Rigidbody>()->setUseGravity(false);
        // The ball's centre passes 0.45 m above the box's centre and just below its top edge at
        // 5.5, so the hit tips the box as well as pushing it. The gap of 3 - 0.5 - 0.25 = 2.25 m
        // closes in about 0.225 s at 10 m/s.
        engine::GameObject& ball = sphere(name + " ball", {x - 3.0f, 5.45f, 0.0f}, 0.25f, 20.0f);
        ball.getComponent<engine::Rigidbody>()->setUseGravity(false);
        ball.getComponent<engine::Rigidbody>()->setVelocity({10.0f, 0.0f, 0.0f});
        return object;
    };
    engine::GameObject& free = hoverer("free", 0.0f);
    engine::GameObject& level = hoverer("level", 20.0f);
    level.addComponent<KeepLevel>();
    simulate(1.0f);
    EXPECT_GT(tiltDegrees(free.transform().rotation()), 20.0f);
    // The hit may tip it within its step; the next step sets it level and nothing turns it again.
    EXPECT_LT(tiltDegrees(level.transform().rotation()), 0.01f);
    // Keeping level must not cancel the push: the box still has to travel more than 1 m.
    EXPECT_GT(level.transform().position().x, 21.0f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
    ground();
    engine::GameObject& pusher = box("pusher", {-2.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, 1.0f);
    pusher.getComponent<engine::Rigidbody>()->setIsKinematic(true);
    engine::GameObject& crate = box("crate", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, 1.0f);
    for (int i = 0; i < 100; ++i) {
        // Moves of 0.02 m per step amount to 1 m/s. The pusher ends at x = -0.02 with its front
        // face at 0.48, well past the crate's first near face at -0.5.
        pusher.transform().setPosition({-2.0f + 0.02f * static_cast<float>(i), 0.5f, 0.0f});
        step();
    }
    EXPECT_NEAR(pusher.transform().position().x, -2.0f + 0.02f * 99.0f, 1e-5f);
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-5f);
    EXPECT_GT(crate.transform().position().x, 0.4f);
}

TEST_F(PhysicsTest, CopiesOfABodySimulateOnTheirOwn) {
    ground();
    engine::GameObject& original = engine.createObject("crate");
    original.transform().setPosition({0.0f, 5.0f, 0.0f});
    original.addComponent<engine::Rigidbody>().setMass(2.0f);
    // The zero mass gives the lid a collider without a body of its own, as the body count of 2
    // below confirms. Its underside is 0.5 - 0.1 = 0.4 above the crate's origin, so the crate
    // comes to rest at y = -0.4.
    box("lid", {0.0f, 5.5f, 0.0f}, {1.0f, 0.2f, 1.0f}, 0.0f, &original);
    step();
    engine::GameObject& copy = engine.instantiate(original);
    copy.transform().setPosition({5.0f, 2.0f, 0.0f});
    simulate(2.0f);
    EXPECT_NEAR(original.transform().position().y, -0.4f, 0.02f);
    EXPECT_NEAR(copy.transform().position().y, -0.4f, 0.02f);
    EXPECT_NEAR(copy.transform().position().x, 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(copy.getComponent<engine::Rigidbody>()->mass(), 2.0f);
    EXPECT_EQ(world.bodyCount(), 2u);
    // The copied collider must belong to the copied body, not still point at the original's.
    EXPECT_EQ(copy.child(0).getComponent<engine::Collider>()->attachedRigidbody(),
              copy.getComponent<engine::Rigidbody>());
}

TEST_F(PhysicsTest, FrozenRotationAxesDoNotTurn) {
    engine::GameObject& spinner = box("spinner", {0.0f, 5.0f, 0.0f}, glm::vec3(1.0f), 1.0f);
    auto& body = *spinner.getComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    body.setConstraints(engine::kFreezeRotationX | engine::kFreezeRotationZ);
    body.setAngularVelocity({3.0f, 3.0f, 3.0f});
    simulate(0.5f);
    const glm::vec3 up = spinner.transform().up();
    EXPECT_NEAR(up.y, 1.0f, 1e-4f);
    // Only the y axis is free: 3 rad/s for 0.5 s is up to 86°, so more than 10° shows that the
    // freeze left yaw alone.
    EXPECT_GT(std::abs(engine::eulerFromQuat(spinner.transform().rotation()).y), 10.0f);
}

} // namespace
