/*
 * Checks the feedback a flying drone gives: propellers and a motor sound that follow its speed,
 * and sparks where it touches something. Two fixtures each build a small headless engine, step it
 * with runFrame and then read back transforms, volume, pitch and child counts. Contacts travel
 * from SparkCollisionDetection through its static CollisionDetected event to the SparkManager,
 * which puts copies of a template under its own object, so counting its children counts the
 * sparks. That event and SparkManager::Instance are static, so tests in one process share them,
 * while the objects belong to each fixture's engine.
 */
#include "drone/audio_controller.hpp"
#include "drone/propeller_movement.hpp"
#include "drone/spark_collision_detection.hpp"
#include "drone/spark_manager.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

// One frame of this length makes one physics step, so frame counts below read as time: 50 frames
// are one second.
constexpr double kFrame = 0.02;

// Compares each component by itself, so that a failure names the axis that is off.
void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// A drone root travelling at a constant velocity: a body without gravity, its DroneMovement switched off
// so nothing brakes it, propellers and the motor sound.
class DroneFeedback : public ::testing::Test {
protected:
    // A test has to call this before anything else, because the pointers below are null until
    // then. The object starts 30 units up with nothing else in the scene to hit, so the velocity
    // given here is the one the propellers and the sound respond to.
    void build(glm::vec3 velocity, int propellerCount = 4) {
        engine::Engine::BuildScope scope(engine);
        drone = &engine.createObject("Drone");
        drone->transform().setPosition({0.0f, 30.0f, 0.0f});
        body = &drone->addComponent<engine::Rigidbody>();
        body->setUseGravity(false);
        body->setVelocity(velocity);
        drone->addComponent<engine::SphereCollider>();
        drone->addComponent<DroneMovement>().setEnabled(false);
        propellers = &drone->addComponent<PropellerMovement>();
        for (int i = 0; i < propellerCount; ++i) {
            propellers->_propellers.push_back(engine.createObject("Propeller", drone));
        }
        motor = &drone->addComponent<engine::AudioSource>();
        sound = &drone->addComponent<AudioController>();
        sound->_audioSource = *motor;
    }
    // Each propeller's turn about its own up axis over one frame, degrees; 0 for a missing one.
    std::vector<float> spinOfOneFrame() {
        // A destroyed propeller leaves an empty reference in the list. Taking the identity for it
        // before and after the frame makes its turn atan2(0, 1), which is 0, and keeps the results
        // in step with the propeller indices.
        auto rotationOf = [](const engine::Ref<engine::GameObject>& propeller) {
            return propeller ? propeller->transform().localRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        };
        std::vector<glm::quat> before;
        for (const auto& propeller : propellers->_propellers) {
            before.push_back(rotationOf(propeller));
        }
        engine.runFrame(kFrame);
        std::vector<float> turns;
        for (std::size_t i = 0; i < before.size(); ++i) {
            // The inverse on the left strips the earlier rotation and leaves the turn in the
            // propeller's own axes. A yaw of 3 degrees carries forward to (sin 3, 0, cos 3), and
            // atan2 of x and z gives back the 3 with its sign. Results lie in -180..180, so a
            // larger turn per frame would come out wrapped.
            const glm::quat delta = glm::inverse(before[i]) * rotationOf(propellers->_propellers[i]);
            const glm::vec3 forward = delta * engine::kForward;
            turns.push_back(glm::degrees(std::atan2(forward.x, forward.z)));
        }
        return turns;
    }

    engine::Engine engine;
    engine::GameObject* drone = nullptr;
    engine::Rigidbody* body = nullptr;
    PropellerMovement* propellers = nullptr;
    engine::AudioSource* motor = nullptr;
    AudioController* sound = nullptr;
};

std::vector<float> near(const std::vector<float>& values) {
    std::vector<float> rounded;
    for (float v : values) {
        rounded.push_back(std::round(v * 1000.0f) / 1000.0f);
    }
    return rounded;
}

// The length of spins also sets how many propellers are built. GoogleTest finds PrintTo by
// argument lookup and shows the case's name instead of its raw bytes.
struct SpeedCase {
    const char* what;
    glm::vec3 velocity;
    std::vector<float> spins; // degrees per frame, per propeller
    float volume;
    float pitch;
    friend void PrintTo(const SpeedCase& c, std::ostream* out) { *out << c.what; }
};

class BySpeed : public DroneFeedback, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(BySpeed, PropellersSpinAndTheMotorRisesWithTheSpeed) {
    const SpeedCase& c = GetParam();
    build(c.velocity, static_cast<int>(c.spins.size()));
    // Lets the drone get through its first frame, so that what follows is measured in steady
    // motion.
    engine.runFrame(kFrame);
    // Equal turns in three frames running show that the spin depends on the speed alone and
    // doesn't build up from frame to frame.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(near(spinOfOneFrame()), c.spins) << "frame " << frame;
    }
    EXPECT_NEAR(motor->volume(), c.volume, 1e-5f);
    EXPECT_NEAR(motor->pitch(), c.pitch, 1e-5f);
}

// The length of (6, 0, -8) is sqrt(36 + 64) = 10, the same speed as climbing at 10, so both rows
// expect the same figures. Between rest and 10 the spin goes from 3 to 6 degrees, the volume from
// 0.1 to 0.15 and the pitch from 1 to 1.035. The signs run + - - + and start again at the fifth
// propeller.
const SpeedCase kSpeedCases[] = {
    {"at rest", {0.0f, 0.0f, 0.0f}, {3.0f, -3.0f, -3.0f, 3.0f}, 0.1f, 1.0f},
    {"at 10, vertical part included", {6.0f, 0.0f, -8.0f}, {6.0f, -6.0f, -6.0f, 6.0f}, 0.15f, 1.035f},
    {"at 10 climbing", {0.0f, 10.0f, 0.0f}, {6.0f, -6.0f, -6.0f, 6.0f}, 0.15f, 1.035f},
    {"six propellers carry the sign on",
     {0.0f, 0.0f, 0.0f},
     {3.0f, -3.0f, -3.0f, 3.0f, 3.0f, -3.0f},
     0.1f,
     1.0f},
};

INSTANTIATE_TEST_SUITE_P(DroneFeedback, BySpeed, ::testing::ValuesIn(kSpeedCases));

TEST_F(DroneFeedback, AMissingPropellerKeepsTheSignSequenceOfTheOthers) {
    build({0.0f, 0.0f, 0.0f});
    propellers->_propellers[1]->destroy();
    // Completes the destruction before the measuring starts, so the reference is already empty in
    // both readings of spinOfOneFrame.
    engine.runFrame(kFrame);
    // The sign belongs to the place in the list, not to the count of living propellers. The last
    // value tells the two apart: if the empty place were skipped, the fourth propeller would take
    // the third sign and turn by -3.
    EXPECT_EQ(near(spinOfOneFrame()), (std::vector<float>{3.0f, 0.0f, -3.0f, 3.0f}));
}

TEST_F(DroneFeedback, PropellersKeepTurningDuringAPauseAtTheSpeedTheBodyHad) {
    build({0.0f, 0.0f, 10.0f});
    engine.runFrame(kFrame);
    engine.setTimeScale(0.0f);
    const glm::vec3 pausedAt = drone->transform().position();
    for (int frame = 0; frame < 5; ++frame) {
        // The turn is per frame and not scaled by game time, so it stays at 6 degrees for a speed
        // of 10 even with a time scale of 0.
        EXPECT_EQ(near(spinOfOneFrame()), (std::vector<float>{6.0f, -6.0f, -6.0f, 6.0f}));
    }
    EXPECT_EQ(drone->transform().position(), pausedAt) << "no physics step while paused";
}

// Bit for bit what turning by quatFromEuler of the frame's yaw gives, for either sign: the replays and
// their state digests count every bit of a propeller's rotation.
TEST_F(DroneFeedback, PropellersTurnExactlyByTheEulerYawOfTheFrame) {
    build({0.0f, 0.0f, 0.0f}, 2);
    // Compares the bytes because == on floats treats 0.0 and -0.0 as equal, which would hide a
    // difference that a digest sees.
    const auto sameBits = [](glm::quat a, glm::quat b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    std::vector<float> degrees{0.0f, 3.0f, 6.0f, 179.9f, 180.0f, 250.0f, -3.0f, -200.0f};
    // Steps grow with the angle: 0.01, then 0.0237, and so on past 180 and 360, so small turns are
    // sampled densely and full turns are covered too.
    for (float d = 0.01f; d < 400.0f; d = d * 1.07f + 0.013f) {
        degrees.push_back(d);
    }
    for (const float d : degrees) {
        SCOPED_TRACE(testing::Message() << d << " degrees a frame");
        // At rest this field is the whole turn of a frame in degrees, so d can be compared
        // directly with a yaw of d.
        propellers->_rotationSpeed = d;
        // Read anew in each round, since the propellers keep the rotation from the rounds before.
        const glm::quat first = propellers->_propellers[0]->transform().localRotation();
        const glm::quat second = propellers->_propellers[1]->transform().localRotation();
        engine.runFrame(kFrame);
        EXPECT_TRUE(sameBits(propellers->_propellers[0]->transform().localRotation(),
                             first * engine::quatFromEuler({0.0f, d, 0.0f})));
        EXPECT_TRUE(sameBits(propellers->_propellers[1]->transform().localRotation(),
                             second * engine::quatFromEuler({0.0f, -d, 0.0f})));
    }
}

// A spark manager with a template (a child and a grandchild with scales of their own), and a ball
// with the contact reporter that the tests drop on, or hold against, a floor.
class DroneSparks : public ::testing::Test {
protected:
    // The template is inactive, so a spark that is active must have been switched on by the
    // manager. The floor is 1 high and centred at -0.5, which puts its top at y = 0. The ball
    // waits at y = 10 without gravity, so contacts happen only when a test moves it.
    DroneSparks() {
        engine::Engine::BuildScope scope(engine);
        sparkTemplate = &engine.createObject("CollisionSpark");
        engine::GameObject& flash = engine.createObject("Flash", sparkTemplate);
        flash.transform().setLocalScale(glm::vec3(0.5f));
        engine.createObject("Glow", &flash).transform().setLocalScale(glm::vec3(3.0f));
        sparkTemplate->setActive(false);

        managerObject = &engine.createObject("SparkManager");
        manager = &managerObject->addComponent<SparkManager>();
        manager->_collisionSparkTemplate = *sparkTemplate;

        engine::GameObject& floor = engine.createObject("Floor");
        floor.transform().setPosition({0.0f, -0.5f, 0.0f});
        floor.addComponent<engine::BoxCollider>().setSize({50.0f, 1.0f, 50.0f});

        ball = &engine.createObject("DroneCollider");
        ball->transform().setPosition({0.0f, 10.0f, 0.0f});
        ballBody = &ball->addComponent<engine::Rigidbody>();
        ballBody->setUseGravity(false);
        ball->addComponent<engine::SphereCollider>();
        ball->addComponent<SparkCollisionDetection>();
    }
    std::size_t sparkCount() const { return managerObject->childCount(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.runFrame(kFrame);
        }
    }
    // Touches the floor for exactly one physics step.
    void briefContact() {
        // A centre at 0.499 sinks the ball slightly into the floor for the step that follows.
        // Moving it away right after the frame keeps the next step from reporting another contact.
        ballBody->setPosition({0.0f, 0.499f, 0.0f});
        engine.runFrame(kFrame);
        ballBody->setPosition({0.0f, 10.0f, 0.0f});
    }
    engine::ContactPoint contactAt(glm::vec3 point, glm::vec3 normal) const {
        engine::ContactPoint contact;
        contact.point = point;
        contact.normal = normal;
        return contact;
    }

    engine::Engine engine;
    engine::GameObject* sparkTemplate = nullptr;
    engine::GameObject* managerObject = nullptr;
    SparkManager* manager = nullptr;
    engine::GameObject* ball = nullptr;
    engine::Rigidbody* ballBody = nullptr;
};

TEST_F(DroneSparks, ABriefContactMakesOneSparkRemovedAfterItsLifetimeAndNotBefore) {
    briefContact();
    ASSERT_EQ(sparkCount(), 1u);
    const engine::GameObject& spark = managerObject->child(0);
    EXPECT_TRUE(spark.activeInHierarchy());
    expectNear(spark.transform().position(), {0.0f, 0.0f, 0.0f}, 0.02f);
    // The floor's contact normal points up, and a spark looks along the normal.
    expectNear(spark.transform().forward(), engine::kUp, 1e-4f);
    frames(48); // 0.98 s after the contact
    EXPECT_EQ(sparkCount(), 1u);
    // The contact's own frame and the 48 after it leave the spark alive; two more frames carry it
    // past its one second.
    frames(2);
    EXPECT_EQ(sparkCount(), 0u);
}

TEST_F(DroneSparks, ASustainedScrapeMakesOneSparkPerStepEachLivingItsLifetime) {
    // Gravity keeps the ball pressed on the floor, so every step reports a contact.
    ballBody->setUseGravity(true);
    ballBody->setPosition({0.0f, 0.5f, 0.0f});
    std::vector<std::size_t> counts;
    for (int frame = 0; frame < 60; ++frame) {
        engine.runFrame(kFrame);
        counts.push_back(sparkCount());
    }
    EXPECT_EQ(counts[0], 1u);
    EXPECT_EQ(counts[9], 10u);
    EXPECT_EQ(counts[48], 49u);
    // The count stops growing once removals match arrivals: after frame 59 the sparks of frames 10
    // to 59 are alive and those of frames 0 to 9 are gone.
    EXPECT_EQ(counts[59], 50u) << "50 steps per second, 1 s each";
}

TEST_F(DroneSparks, SparksWaitOutAPause) {
    briefContact();
    frames(25);
    engine.setTimeScale(0.0f);
    // These frames would be 5 seconds at normal speed, several lifetimes, yet they must not age
    // the spark.
    frames(250);
    EXPECT_EQ(sparkCount(), 1u);
    engine.setTimeScale(1.0f);
    // With the contact frame and the 25 before the pause this makes 49 running frames, the same
    // point at which the test without a pause still finds its spark.
    frames(23);
    EXPECT_EQ(sparkCount(), 1u);
    frames(2);
    EXPECT_EQ(sparkCount(), 0u);
}

struct PlacementCase {
    const char* what;
    glm::vec3 managerScale;
    float sparkSize;
    glm::vec3 normal;
    glm::vec3 scale; // of the copy and of each direct child
    friend void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.what; }
};

class SparkPlacement : public DroneSparks, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(SparkPlacement, FacesTheNormalAndScalesTheCopyAndItsChildrenButNotGrandchildren) {
    const PlacementCase& c = GetParam();
    managerObject->transform().setLocalScale(c.managerScale);
    manager->_sparkSize = c.sparkSize;
    // Raising the event directly skips the physics, so the point and normal are exact and can be
    // any values a case needs.
    SparkCollisionDetection::CollisionDetected.invoke(contactAt({4.0f, 2.0f, -1.0f}, c.normal));
    ASSERT_EQ(sparkCount(), 1u);
    const engine::GameObject& spark = managerObject->child(0);
    EXPECT_EQ(spark.parent(), managerObject);
    expectNear(spark.transform().position(), {4.0f, 2.0f, -1.0f}, 1e-4f);
    expectNear(spark.transform().forward(), c.normal, 1e-4f);
    expectNear(spark.transform().localScale(), c.scale, 1e-6f);
    ASSERT_EQ(spark.childCount(), 1u);
    // The child was authored at 0.5 and now has the copy's scale, so the scale is replaced, not
    // multiplied. The grandchild below it keeps its 3.
    expectNear(spark.child(0).transform().localScale(), c.scale, 1e-6f);
    expectNear(spark.child(0).child(0).transform().localScale(), glm::vec3(3.0f), 1e-6f);
    SCOPED_TRACE("the template keeps its own scales");
    expectNear(sparkTemplate->child(0).transform().localScale(), glm::vec3(0.5f), 1e-6f);
}

const PlacementCase kPlacementCases[] = {
    {"unit manager, size 2, floor", glm::vec3(1.0f), 2.0f, {0.0f, 1.0f, 0.0f}, glm::vec3(2.0f)},
    {"half-size manager, size 3, wall", glm::vec3(0.5f), 3.0f, {1.0f, 0.0f, 0.0f}, glm::vec3(1.5f)},
    {"uneven manager, ceiling", {1.0f, 2.0f, 0.5f}, 2.0f, {0.0f, -1.0f, 0.0f}, {2.0f, 4.0f, 1.0f}},
    {"slanted normal", glm::vec3(1.0f), 1.0f, {0.0f, 0.6f, -0.8f}, glm::vec3(1.0f)},
};

INSTANTIATE_TEST_SUITE_P(DroneFeedback, SparkPlacement, ::testing::ValuesIn(kPlacementCases));

TEST_F(DroneSparks, WithoutATemplateContactsMakeNothing) {
    manager->_collisionSparkTemplate.reset();
    briefContact();
    EXPECT_EQ(sparkCount(), 0u);
}

// Calls `look` from every frame update, after the frame's physics steps.
class FrameProbe : public engine::Component {
public:
    explicit FrameProbe(std::function<void()> look) : look_(std::move(look)) {}
    void onFrame() override { look_(); }

private:
    std::function<void()> look_;
};

TEST_F(DroneSparks, ASecondManagerDestroysItsOwnObjectAndSparksKeepGoingToTheFirst) {
    engine::GameObject& second = engine.createObject("SecondSparkManager");
    {
        engine::Engine::BuildScope scope(engine);
        second.addComponent<SparkManager>()._collisionSparkTemplate = *sparkTemplate;
    }
    EXPECT_EQ(SparkManager::Instance.get(), manager);
    std::size_t sparksOfTheSecond = 0;
    // Turns false once the object is destroyed, so it can be asked after the frame, when the plain
    // reference can't be used any more.
    engine::Ref<engine::GameObject> secondRef = second;
    // The second manager's children have to be counted during the frame, because its object no
    // longer exists when briefContact returns.
    engine.createObject("Probe").addComponent<FrameProbe>([&] {
        if (secondRef) {
            sparksOfTheSecond = secondRef->childCount();
        }
    });
    briefContact(); // in the frame at whose end the second one goes
    EXPECT_EQ(sparksOfTheSecond, 0u);
    EXPECT_EQ(sparkCount(), 1u);
    EXPECT_FALSE(secondRef);
}

TEST_F(DroneSparks, ADisabledManagerListensToNothing) {
    manager->setEnabled(false);
    // The event is static, so being empty means that the manager has removed its handler and that
    // no other listener is left in it.
    EXPECT_TRUE(SparkCollisionDetection::CollisionDetected.empty());
    briefContact();
    EXPECT_EQ(sparkCount(), 0u);
    manager->setEnabled(true);
    briefContact();
    // One spark for one contact also shows that enabling again adds the handler once, not twice.
    EXPECT_EQ(sparkCount(), 1u);
}

// An empty component that only serves as the owner of a handler.
class Listener : public engine::Component {};

TEST(DroneSparkEvent, HandlersOfDestroyedOwnersAreNeverCalled) {
    engine::Engine engine;
    engine::GameObject& owner = engine.createObject("Listener");
    auto& component = owner.addComponent<Listener>();
    // A separate event object, so the handlers of the static one play no part here.
    SparkCollisionEvent event;
    int calls = 0;
    event.add(component, [&calls](const engine::ContactPoint&) { ++calls; });
    event.invoke({});
    owner.destroy();
    // The frame carries out the destruction; after it the event reports no handlers, and the
    // second invoke leaves the count at 1.
    engine.runFrame(kFrame);
    EXPECT_TRUE(event.empty());
    event.invoke({});
    EXPECT_EQ(calls, 1);
}

} // namespace
