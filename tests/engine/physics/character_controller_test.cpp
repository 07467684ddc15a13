/*
 * Exercises the character controller in simulated scenes: floors, walls, steps, slopes, falls,
 * triggers, rigid bodies and a moving mesh. In most tests a Walker component calls simpleMove on
 * every physics step while the test simulates and then reads the resulting position. The fixture's
 * walker() creates the object and sets the controller and walk pointers, so it has to run before a
 * test uses either. Other tests call move directly and look at the collision flags it returns.
 */
#include "engine/log/log.hpp"
#include "engine/math/math.hpp"
#include "physics_fixture.hpp"

#include <cmath>

namespace {

using namespace physics_test;

// Walks its controller every physics step with a fixed velocity.
class Walker : public engine::Component {
public:
    explicit Walker(glm::vec3 velocity) : velocity_(velocity) {}
    void onPhysicsStep() override {
        auto& controller = *getComponent<engine::CharacterController>();
        controller.simpleMove(velocity_);
        // Sampled right after the move, so a dip that later steps correct is still caught.
        lowestY = std::min(lowestY, transform().position().y);
        flags |= lastFlags = controller.isGrounded() ? engine::kCollidedBelow : 0u;
    }
    glm::vec3 velocity_;
    float lowestY = 1e9f;
    std::uint32_t flags = 0;
    std::uint32_t lastFlags = 0;
};

class PhysicsCharacter : public PhysicsTest {
protected:
    // A 2 m capsule centred on its object, standing on the ground (its bottom 1 cm up).
    engine::GameObject& walker(glm::vec3 velocity, glm::vec3 position = {0.0f, 1.01f, 0.0f}) {
        engine::GameObject& object = engine.createObject("walker");
        object.transform().setPosition(position);
        // Walker dereferences the controller without a check, so both components must be on the
        // object before the first step.
        controller = &object.addComponent<engine::CharacterController>();
        walk = &object.addComponent<Walker>(velocity);
        return object;
    }

    engine::CharacterController* controller = nullptr;
    Walker* walk = nullptr;
};

TEST_F(PhysicsCharacter, WalksOnTheFloorWithoutSinking) {
    ground();
    engine::GameObject& object = walker({0.0f, 0.0f, 6.0f});
    simulate(2.0f);
    EXPECT_NEAR(object.transform().position().z, 12.0f, 0.2f);
    // The capsule's half height is 1 m and the ground's surface is at y = 0, so a centre at 1 or
    // lower would mean the bottom had reached the surface. At rest it stays a skin width above.
    EXPECT_GT(walk->lowestY, 1.0f);
    EXPECT_NEAR(object.transform().position().y, 1.0f + controller->skinWidth(), 0.02f);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(controller->velocity().z, 6.0f, 0.1f);
}

TEST_F(PhysicsCharacter, StopsAtAWallAndSlidesAlongIt) {
    ground();
    // The wall's near face is at z = 4.5.
    box("wall", {0.0f, 2.0f, 5.0f}, {20.0f, 4.0f, 1.0f});
    engine::GameObject& object = walker({3.0f, 0.0f, 6.0f});
    simulate(2.0f);
    const glm::vec3 at = object.transform().position();
    // The capsule's centre has to stop a radius short of the wall, with at most 5 cm of gap.
    EXPECT_LT(at.z, 4.5f - controller->radius() + 1e-3f);
    EXPECT_GT(at.z, 4.5f - controller->radius() - 0.05f);
    // The wall blocks z only: 3 m/s along x for 2 s must still give the full 6 m.
    EXPECT_NEAR(at.x, 6.0f, 0.3f);
    EXPECT_GT(walk->lowestY, 1.0f);
    EXPECT_TRUE(controller->isGrounded());
}

TEST_F(PhysicsCharacter, MoveReportsWhereItTouched) {
    ground();
    box("wall", {0.0f, 2.0f, 2.0f}, {20.0f, 4.0f, 1.0f});
    engine::GameObject& object = engine.createObject("mover");
    object.transform().setPosition({0.0f, 1.01f, 0.0f});
    auto& mover = object.addComponent<engine::CharacterController>();
    // The capsule starts 1 cm above the ground, so 10 cm downwards is enough to touch it.
    EXPECT_EQ(mover.move({0.0f, -0.1f, 0.0f}), engine::kCollidedBelow);
    EXPECT_TRUE(mover.isGrounded());
    // The wall's near face is at z = 1.5, so a 3 m move runs into it while also pressing on the
    // ground, and one call must report both.
    EXPECT_EQ(mover.move({0.0f, -0.1f, 3.0f}), engine::kCollidedBelow | engine::kCollidedSides);
    EXPECT_LT(object.transform().position().z, 1.0f);
}

TEST_F(PhysicsCharacter, FallsUntilItLands) {
    ground();
    engine::GameObject& object = walker(glm::vec3(0.0f), {0.0f, 4.0f, 0.0f});
    // The capsule starts 3 m above standing height, far more than a single step can fall, so it
    // must not count as grounded yet.
    step();
    EXPECT_FALSE(controller->isGrounded());
    simulate(2.0f);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(object.transform().position().y, 1.0f + controller->skinWidth(), 0.02f);
}

struct StepCase {
    const char* name;
    float height;
    bool climbs;
};

// The base fixture is already a GoogleTest fixture, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class PhysicsCharacterSteps : public PhysicsCharacter, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsCharacterSteps, ClimbsStepsUpToTheStepOffset) {
    ground();
    const StepCase& c = GetParam();
    // The ledge stands on the ground with its near face at z = 3 and its top at c.height.
    // Unhindered, 3 m/s for 2 s leads to z = 6, well onto it.
    box("ledge", {0.0f, c.height * 0.5f, 6.0f}, {10.0f, c.height, 6.0f});
    engine::GameObject& object = walker({0.0f, 0.0f, 3.0f});
    simulate(2.0f);
    const glm::vec3 at = object.transform().position();
    if (c.climbs) {
        EXPECT_GT(at.z, 4.0f);
        EXPECT_NEAR(at.y, c.height + 1.0f + controller->skinWidth(), 0.03f);
    } else {
        // Blocked, the capsule stays a radius short of the face and at floor height, so a
        // half-finished climb fails too.
        EXPECT_LT(at.z, 3.0f - controller->radius() + 1e-3f);
        EXPECT_NEAR(at.y, 1.0f + controller->skinWidth(), 0.03f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsCharacterSteps,
                         ::testing::Values(StepCase{"Curb", 0.15f, true}, StepCase{"Stair", 0.25f, true},
                                           StepCase{"Wall", 0.6f, false}),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             return std::string(info.param.name);
                         });

struct SlopeCase {
    const char* name;
    float degrees;
    bool climbs;
};

class PhysicsCharacterSlopes : public PhysicsCharacter, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(PhysicsCharacterSlopes, WalksUpSlopesUpToTheSlopeLimit) {
    ground();
    const SlopeCase& c = GetParam();
    // A 20 m ramp rising along +z whose top face starts on the ground at z = 6.
    const float a = glm::radians(c.degrees);
    // The centre is found from the top face's lower edge at y = 0, z = 6: go 10 m up the slope,
    // then half the thickness into the box, at right angles to the face. For 20 degrees that gives
    // y = 3.42 - 0.47 = 2.95 and z = 6 + 0.17 + 9.40 = 15.57.
    engine::GameObject& ramp =
        box("ramp",
            {0.0f, 10.0f * std::sin(a) - 0.5f * std::cos(a), 6.0f + 0.5f * std::sin(a) + 10.0f * std::cos(a)},
            {10.0f, 1.0f, 20.0f});
    // A negative turn about x raises the +z end; a positive one would tilt the ramp into the
    // ground.
    ramp.transform().setRotation(engine::quatFromEuler({-c.degrees, 0.0f, 0.0f}));
    engine::GameObject& object = walker({0.0f, 0.0f, 3.0f});
    simulate(4.0f);
    const glm::vec3 at = object.transform().position();
    if (c.climbs) {
        // The walker needs 2 s to reach the ramp and has 2 s left on it. Even at 20 degrees 6 m
        // along the slope lift it by about 2 m, from 1 to 3.
        EXPECT_GT(at.y, 2.0f);
    } else {
        // The slack lets the rounded bottom ride up a little at the foot of the ramp without
        // counting as a climb.
        EXPECT_LT(at.y, 1.4f);
        EXPECT_LT(at.z, 6.5f);
    }
}

// The cases at 40 and 50 degrees enclose the slope limit from both sides.
INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsCharacterSlopes,
    ::testing::Values(SlopeCase{"Gentle", 20.0f, true}, SlopeCase{"BelowTheLimit", 40.0f, true},
                      SlopeCase{"AboveTheLimit", 50.0f, false}, SlopeCase{"Steep", 60.0f, false}),
    [](const ::testing::TestParamInfo<SlopeCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsCharacter, TriggersNoticeTheController) {
    ground();
    engine::GameObject& gate = trigger("gate", {0.0f, 1.0f, 3.0f}, {4.0f, 2.0f, 1.0f});
    gate.addComponent<EventRecorder>(log, "gate ");
    walker({0.0f, 0.0f, 6.0f});
    simulate(1.0f);
    // The gate spans z from 2.5 to 3.5 and the walker covers 6 m, so it passes right through.
    // Comparing the whole log also rules out repeated events.
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"gate trigger enter walker", "gate trigger exit walker"}));
}

TEST_F(PhysicsCharacter, BodiesBumpIntoTheController) {
    ground();
    walker(glm::vec3(0.0f));
    engine::GameObject& ball = sphere("ball", {-3.0f, 1.0f, 0.0f}, 0.3f, 1.0f);
    ball.getComponent<engine::Rigidbody>()->setVelocity({6.0f, 0.0f, 0.0f});
    ball.addComponent<EventRecorder>(log, "ball ");
    simulate(1.0f);
    EXPECT_EQ(log.count("ball collision enter walker"), 1);
    // Unstopped, the ball would go from x = -3 to about 3 in this second; staying below -0.5 shows
    // it did not get past the capsule.
    EXPECT_LT(ball.transform().position().x, -0.5f);
}

TEST_F(PhysicsCharacter, LandsOnAMeshCarriedDeepBelowAFallingBodyWhereTheBodyIsNow) {
    engine::log::CaptureSink capture;
    engine::GameObject& raft = sphere("raft", {0.0f, 10.0f, 0.0f}, 0.25f, 1.0f);
    auto& body = *raft.getComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    body.setVelocity({0.0f, -5.0f, 0.0f});
    engine::GameObject& mount = engine.createObject("mount");
    mount.setParent(&raft);
    engine::GameObject& deck = engine.createObject("deck");
    deck.setParent(&mount);
    deck.transform().setPosition({0.0f, 5.0f, 0.0f});
    // The indices wind so that both triangles face up, towards the capsule coming from above.
    deck.addComponent<engine::MeshCollider>().setMesh(
        {{-10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, 10.0f}, {-10.0f, 0.0f, 10.0f}},
        {0, 2, 1, 0, 3, 2});
    // At x = 5 the capsule is over the deck but well clear of the raft's sphere at x = 0.
    engine::GameObject& object = walker(glm::vec3(0.0f), {5.0f, 7.0f, 0.0f});
    step(10);
    ASSERT_NEAR(raft.transform().position().y, 9.0f, 1e-3f);
    // Each step moves the deck by 10 cm: the capsule must find it at the raft's written-back pose.
    controller->move({0.0f, -5.0f, 0.0f});
    // The deck hangs 5 m below the raft, so with the raft at 9 it is at y = 4, and the capsule's
    // centre comes to rest 1 m higher. Without the deck in its way the 5 m move would end far
    // lower.
    EXPECT_NEAR(object.transform().position().y, 5.0f + controller->skinWidth(), 0.03f);
}

TEST_F(PhysicsCharacter, DisabledControllerDoesNotMove) {
    ground();
    engine::GameObject& object = walker(glm::vec3(0.0f));
    controller->setEnabled(false);
    const glm::vec3 before = object.transform().position();
    // No step is simulated, so this call is the only thing that could move the object. It must
    // report no contact and leave the position exactly equal.
    EXPECT_EQ(controller->move({1.0f, 0.0f, 0.0f}), engine::kCollidedNone);
    EXPECT_EQ(object.transform().position(), before);
}

} // namespace
