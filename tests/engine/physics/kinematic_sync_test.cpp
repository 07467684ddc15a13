// Bullet sees a kinematic body where its object is after every kind of change up its chain, and cached
// world poses stay right after the physics writes a body back.
#include "engine/math/math.hpp"
#include "physics_fixture.hpp"

#include <functional>

namespace physics_test {
namespace {

// A kinematic 2 m box two levels down: street / lane / car.
struct Street {
    engine::GameObject* street;
    engine::GameObject* lane;
    engine::GameObject* car;
    // Stands outside the chain and serves as the new parent in the two cases that move the car or
    // the lane.
    engine::GameObject* otherStreet;
};

struct Move {
    const char* name;
    // Called once the scene has settled, with one step after it. It has to leave the car more than
    // 4 m from where it was.
    std::function<void(Street&)> apply;
};

class KinematicSync : public PhysicsTest, public ::testing::WithParamInterface<Move> {
protected:
    Street build() {
        Street s{};
        s.street = &engine.createObject("street");
        s.lane = &engine.createObject("lane", s.street);
        s.lane->transform().setLocalPosition({0.0f, 0.0f, 5.0f});
        // The position is in world space, straight above the lane's origin, so the car's local
        // position is (0, 1, 0).
        s.car = &box("car", {0.0f, 1.0f, 5.0f}, glm::vec3(2.0f), 1.0f, s.lane);
        s.car->getComponent<engine::Rigidbody>()->setIsKinematic(true);
        s.otherStreet = &engine.createObject("other street");
        // Away from the origin and turned, so a change of parent alters both the position and the
        // rotation of what hangs below it.
        s.otherStreet->transform().setPosition({40.0f, 0.0f, -20.0f});
        s.otherStreet->transform().setRotation(engine::quatFromEuler({0.0f, 90.0f, 0.0f}));
        return s;
    }

    // Whether a ray straight down onto `at` meets the car first.
    bool carAt(const Street& s, glm::vec3 at) {
        engine::RaycastHit hit;
        // The ray covers 10 m above and below `at`. A hit on another object counts as no, just
        // like a miss.
        return world.raycast(at + glm::vec3(0.0f, 10.0f, 0.0f), {0.0f, -1.0f, 0.0f}, 20.0f, hit) &&
               &hit.collider->gameObject() == s.car;
    }
};

TEST_P(KinematicSync, BulletFindsTheBodyWhereItsObjectIsNow) {
    Street s = build();
    step(3);
    const glm::vec3 before = s.car->transform().position();
    // Without this check a car that rays could not find at all would make the last expectation
    // pass for the wrong reason.
    ASSERT_TRUE(carAt(s, before));
    GetParam().apply(s);
    step();
    const glm::vec3 now = s.car->transform().position();
    // Centres 4 m apart keep a 2 m box, which reaches at most 1.41 m sideways, off the old spot.
    ASSERT_GT(glm::distance(now, before), 4.0f) << "the change must move the car";
    EXPECT_TRUE(carAt(s, now));
    EXPECT_FALSE(carAt(s, before));
}

INSTANTIATE_TEST_SUITE_P(
    Chain, KinematicSync,
    testing::Values(
        Move{"StreetMoved",
             [](Street& s) {
                 // Only the top of the chain is written. The car's own local values stay the same,
                 // so its body has to learn of the move through two parents.
                 s.street->transform().setPosition({-12.0f, 0.0f, 3.0f});
             }},
        Move{"StreetTurned",
             [](Street& s) {
                 // The car is 5 m from the street's origin, so a turn of 120° carries it about 8.7
                 // m.
                 s.street->transform().setRotation(engine::quatFromEuler({0.0f, 120.0f, 0.0f}));
             }},
        Move{"LaneMovedTwiceInOneStep",
             [](Street& s) {
                 s.lane->transform().setLocalPosition({3.0f, 0.0f, 5.0f});
                 // The last value counts: the car has to be found at x = -9, not at the 3 written
                 // just before.
                 s.lane->transform().setLocalPosition({-9.0f, 0.0f, 5.0f});
             }},
        Move{"CarMovedToAnotherStreet", [](Street& s) { s.car->setParent(s.otherStreet, false); }},
        Move{"LaneMovedToAnotherStreet", [](Street& s) { s.lane->setParent(s.otherStreet, false); }},
        Move{"StreetMovedWhileTheLaneWasInactive",
             [](Street& s) {
                 // The car is inactive through its parent when the street moves, so the new place
                 // has to be picked up when the lane comes back. The car then stands at z = 35.
                 s.lane->setActive(false);
                 s.street->transform().setPosition({0.0f, 0.0f, 30.0f});
                 s.lane->setActive(true);
             }},
        Move{"StreetMovedWhileItWasInactive",
             [](Street& s) {
                 // Here the object that moves is itself the inactive one, and the whole chain
                 // below it returns at the new place, x = 25.
                 s.street->setActive(false);
                 s.street->transform().setPosition({25.0f, 0.0f, 0.0f});
                 s.street->setActive(true);
             }}),
    [](const testing::TestParamInfo<Move>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ObjectsBelowAFallingBodyReadTheWrittenBackPose) {
    engine::GameObject& crate = box("crate", {0.0f, 30.0f, 0.0f}, glm::vec3(1.0f), 1.0f);
    engine::GameObject& label = engine.createObject("label", &crate);
    label.transform().setLocalPosition({0.0f, 0.5f, 0.2f});
    engine::GameObject& corner = engine.createObject("corner", &label);
    corner.transform().setLocalPosition({0.3f, 0.0f, 0.0f});
    // Read before the fall, so that every step finds the values cached.
    EXPECT_NEAR(corner.transform().position().y, 30.5f, 1e-5f);
    for (int i = 0; i < 25; ++i) {
        step();
        // The physics has just written a new crate pose. A corner still answering from its cached
        // value would lag by the distance fallen in this step. The crate touches nothing and does
        // not turn, so the offset stays (0.3, 0.5, 0.2).
        const glm::vec3 crateAt = crate.transform().position();
        EXPECT_LT(glm::distance(corner.transform().position(), crateAt + glm::vec3(0.3f, 0.5f, 0.2f)), 1e-4f)
            << "step " << i;
    }
    // 25 steps are 0.5 s and a fall of about 1.2 m, which proves that the loop compared moving
    // objects.
    EXPECT_LT(crate.transform().position().y, 29.0f);
}

} // namespace
} // namespace physics_test

namespace physics_test {
namespace {

TEST_F(PhysicsTest, ARayCastRightAfterASyncFindsATriggerMovedOnItsBody) {
    engine::GameObject& car = box("car", {0.0f, 1.0f, 0.0f}, glm::vec3(2.0f), 1.0f);
    car.getComponent<engine::Rigidbody>()->setIsKinematic(true);
    engine::GameObject& sensor = trigger("sensor", {0.0f, 1.0f, 3.0f}, glm::vec3(1.0f));
    // `true` keeps the world position, so the sensor stays at z = 3, which is its local offset
    // from the car as well.
    sensor.setParent(&car, true);
    step();
    engine::RaycastHit hit;
    const auto sensorBelow = [&](glm::vec3 at) {
        // The car's box ends at z = 1 and -1, so it does not hide the sensor at either spot. The
        // query has to ask for triggers.
        return world.raycast(at + glm::vec3(0.0f, 5.0f, 0.0f), {0.0f, -1.0f, 0.0f}, 10.0f, engine::kAllLayers,
                             hit, engine::QueryTriggers::Collide) &&
               &hit.collider->gameObject() == &sensor;
    };
    ASSERT_TRUE(sensorBelow({0.0f, 1.0f, 3.0f}));
    // The body stays; only the trigger moves on it.
    sensor.transform().setLocalPosition({0.0f, 0.0f, -6.0f});
    // The car's own transform is unchanged, so the sync must not skip the shapes below a body that
    // stayed where it was.
    world.syncTransforms();
    EXPECT_TRUE(sensorBelow({0.0f, 1.0f, -6.0f}));
    EXPECT_FALSE(sensorBelow({0.0f, 1.0f, 3.0f}));
}

} // namespace
} // namespace physics_test
