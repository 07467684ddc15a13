// Rigidbody::moveKinematic: the body takes the handed pose, its object agrees, only moved bodies are
// written, and whatever else changed around the move is still synced.
#include "engine/math/math.hpp"
#include "physics_fixture.hpp"

#include <functional>

namespace physics_test {
namespace {

// LayerChangedThenMoved puts its car on this layer; as a query mask it is the bit 1u << 3.
constexpr int kCarLayer = 3;

// Kinematic 2 m boxes on a moved and turned street.
class KinematicHandoff : public PhysicsTest {
public:
    // The street is placed and turned before the cars are made, so each car has a parent that is
    // neither at the origin nor straight. A hand-off gives a world pose, and a mix-up of world and
    // local space would then show as a wrong position or turn.
    KinematicHandoff() {
        street.transform().setPosition({10.0f, 0.0f, -4.0f});
        street.transform().setRotation(engine::quatFromEuler({0.0f, 30.0f, 0.0f}));
        for (int i = 0; i < 4; ++i) {
            // box() sets a world position, so the cars stand at x = 10, 16, 22 and 28 whatever the
            // pose of the street. The 6 m spacing keeps the 2 m boxes apart even when turned.
            engine::GameObject& car =
                box("car " + std::to_string(i), {10.0f + 6.0f * static_cast<float>(i), 1.0f, 0.0f},
                    glm::vec3(2.0f), 1.0f, &street);
            car.getComponent<engine::Rigidbody>()->setIsKinematic(true);
            cars.push_back(&car);
        }
        // Takes the new bodies into the physics world, so that the steps inside the tests deal
        // only with the changes those tests make.
        step();
    }

    // `car` must be 0 to 3: the index is not checked.
    engine::Rigidbody& body(int car) {
        return *cars[static_cast<std::size_t>(car)]->getComponent<engine::Rigidbody>();
    }

    // The collider a ray straight down onto `at` meets first, if any, among layers `mask`.
    const engine::GameObject* below(glm::vec3 at, std::uint32_t mask = engine::kAllLayers,
                                    engine::QueryTriggers triggers = engine::QueryTriggers::Ignore) {
        engine::RaycastHit hit;
        // The ray starts 10 m above `at` and ends 10 m below it: for y = 1 it runs from 11 down to
        // -9.
        if (!world.raycast(at + glm::vec3(0.0f, 10.0f, 0.0f), {0.0f, -1.0f, 0.0f}, 20.0f, mask, hit,
                           triggers)) {
            return nullptr;
        }
        // The collider's own object, not that of its body, so a trigger parented to a car is told
        // apart from the car.
        return &hit.collider->gameObject();
    }

    // The base class is built first, so the engine exists when these initialisers call it, and the
    // constructor body finds both streets ready.
    engine::GameObject& street = engine.createObject("street");
    engine::GameObject& otherStreet = engine.createObject("other street");
    std::vector<engine::GameObject*> cars;
};

TEST_F(KinematicHandoff, TheBodyTakesTheHandedPoseAndItsObjectAgrees) {
    const glm::vec3 pose{-20.0f, 1.0f, 30.0f};
    const glm::quat turn = engine::quatFromEuler({0.0f, 75.0f, 0.0f});
    body(1).moveKinematic(pose, turn);
    // Checked before any step: moveKinematic itself has to bring the object's transform to the
    // handed world pose.
    EXPECT_LT(glm::distance(cars[1]->transform().position(), pose), 1e-4f);
    // Turned forward vectors are compared because q and -q are the same rotation, which a
    // comparison of components would report as different.
    EXPECT_LT(glm::distance(cars[1]->transform().rotation() * engine::kForward, turn * engine::kForward),
              1e-5f);
    step();
    EXPECT_LT(glm::distance(body(1).position(), cars[1]->transform().position()), 1e-5f);
    EXPECT_LT(glm::distance(body(1).rotation() * engine::kForward, turn * engine::kForward), 1e-5f);
    EXPECT_EQ(below(pose), cars[1]);
    // Near a corner of the 2 m box: inside it only when it is turned by 75°.
    EXPECT_EQ(below(pose + turn * glm::vec3(0.9f, 0.0f, 0.9f)), cars[1]);
}

TEST_F(KinematicHandoff, OnlyTheMovedBodiesAreWritten) {
    body(0).moveKinematic({0.0f, 1.0f, 40.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    body(2).moveKinematic({8.0f, 1.0f, 40.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Moved twice in one step: written once, at its last pose.
    body(2).moveKinematic({16.0f, 1.0f, 40.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    step();
    // Three calls on two bodies count as 2; cars 1 and 3 were not moved and add nothing.
    EXPECT_EQ(world.bodyPosesWritten(), 2u);
    EXPECT_EQ(below({16.0f, 1.0f, 40.0f}), cars[2]);
    // At its last pose the box spans x 15 to 17, so a hit at x = 8 would mean that the first of
    // its two poses had reached the world and stayed.
    EXPECT_EQ(below({8.0f, 1.0f, 40.0f}), nullptr);
    step();
    EXPECT_EQ(world.bodyPosesWritten(), 0u) << "nothing moved";
}

TEST_F(KinematicHandoff, ADynamicBodyIsOnlyMoved) {
    engine::GameObject& crate = box("crate", {0.0f, 30.0f, 50.0f}, glm::vec3(1.0f), 1.0f);
    crate.getComponent<engine::Rigidbody>()->moveKinematic({0.0f, 30.0f, 60.0f},
                                                           glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // One step of gravity lowers the crate by about 9.81 * 0.02 * 0.02 = 0.004 m. That is enough
    // for the strict comparison of y below, while z keeps the handed 60.
    step();
    EXPECT_NEAR(crate.transform().position().z, 60.0f, 1e-4f);
    EXPECT_LT(crate.transform().position().y, 30.0f) << "it falls from where it was moved";
}

TEST_F(KinematicHandoff, ABodyMadeDynamicFallsAndMadeKinematicAgainHolds) {
    engine::GameObject& crate = box("crate", {0.0f, 30.0f, 50.0f}, glm::vec3(1.0f), 1.0f);
    engine::Rigidbody& body = *crate.getComponent<engine::Rigidbody>();
    body.setIsKinematic(true);
    step(10);
    // Exact equality is meant: a kinematic body must not drift at all, not even by rounding.
    ASSERT_EQ(crate.transform().position().y, 30.0f);
    body.setIsKinematic(false);
    // Ten steps are 0.2 s, in which the crate falls about 0.2 m, clearly below the 29.9 checked
    // next.
    step(10);
    const float fallen = crate.transform().position().y;
    EXPECT_LT(fallen, 29.9f);
    EXPECT_LT(glm::distance(body.position(), crate.transform().position()), 1e-4f);
    body.setIsKinematic(true);
    // The crate was falling when it became kinematic, so this also shows that its speed no longer
    // moves it.
    step(10);
    EXPECT_EQ(crate.transform().position().y, fallen);
}

// Changes around a hand-off in the same step.
struct AroundTheMove {
    // Becomes the suffix of the test name, so it has to be unique in the table and made of letters
    // and digits.
    const char* name;
    // Runs between two steps with cars[1] as `car`. It has to leave that car more than 4 m from
    // where it stood, or the test stops at its assertion.
    std::function<void(KinematicHandoff&, engine::GameObject& car)> change;
};

class KinematicHandoffAround : public KinematicHandoff,
                               public ::testing::WithParamInterface<AroundTheMove> {};

TEST_P(KinematicHandoffAround, BulletFindsTheCarWhereItsObjectIs) {
    engine::GameObject& car = *cars[1];
    const glm::vec3 before = car.transform().position();
    GetParam().change(*this, car);
    step();
    const glm::vec3 now = car.transform().position();
    // A turned 2 m box reaches at most 1.41 m sideways from its centre, so after 4 m it can no
    // longer cover the old spot and the check there means something.
    ASSERT_GT(glm::distance(now, before), 4.0f) << "the change must move the car";
    EXPECT_LT(glm::distance(body(1).position(), now), 1e-4f);
    // The mask holds only the layer the object has now, so the ray misses if the body is still
    // filed under an older layer.
    EXPECT_EQ(below(now, 1u << car.layer()), &car);
    EXPECT_NE(below(before), &car);
    // The next hand-off, the only change of its step, is taken as well.
    const glm::vec3 next = now + glm::vec3(0.0f, 0.0f, 9.0f);
    // Shows that the change before it left nothing behind that would hold back or override a later
    // hand-off.
    body(1).moveKinematic(next, car.transform().rotation());
    step();
    EXPECT_EQ(below(next, 1u << car.layer()), &car);
    EXPECT_LT(glm::distance(body(1).position(), next), 1e-4f);
}

// glm's constructor takes w first, so this is the identity. As a world rotation it also undoes the
// street's 30° for the car.
const glm::quat kStraight{1.0f, 0.0f, 0.0f, 0.0f};

INSTANTIATE_TEST_SUITE_P(
    SameStep, KinematicHandoffAround,
    testing::Values(AroundTheMove{"MovedThenTeleportedFromCode",
                                  [](KinematicHandoff& t, engine::GameObject& car) {
                                      // The later write wins: the car has to end at (-30, 1, 0),
                                      // and the pending hand-off must not put the body back at z =
                                      // 30.
                                      t.body(1).moveKinematic({0.0f, 1.0f, 30.0f}, kStraight);
                                      car.transform().setPosition({-30.0f, 1.0f, 0.0f});
                                  }},
                    AroundTheMove{"TeleportedFromCodeThenMoved",
                                  [](KinematicHandoff& t, engine::GameObject& car) {
                                      // Same two writes in the other order, so now the handed pose
                                      // is the one to keep.
                                      car.transform().setPosition({-30.0f, 1.0f, 0.0f});
                                      t.body(1).moveKinematic({0.0f, 1.0f, 30.0f}, kStraight);
                                  }},
                    AroundTheMove{"MovedThenItsStreetMoved",
                                  [](KinematicHandoff& t, engine::GameObject&) {
                                      // The car is carried along as a child. The street shifts by
                                      // 24 m in z without turning, so the car ends at (0, 1, 54),
                                      // not at the handed pose.
                                      t.body(1).moveKinematic({0.0f, 1.0f, 30.0f}, kStraight);
                                      t.street.transform().setPosition({10.0f, 0.0f, 20.0f});
                                  }},
                    AroundTheMove{"ItsStreetMovedThenMoved",
                                  [](KinematicHandoff& t, engine::GameObject&) {
                                      // The handed pose is in world space, so the street's earlier
                                      // move must not be added to it: the car ends at z = 30.
                                      t.street.transform().setPosition({10.0f, 0.0f, 20.0f});
                                      t.body(1).moveKinematic({0.0f, 1.0f, 30.0f}, kStraight);
                                  }},
                    AroundTheMove{"MovedThenPutOnAnotherStreet",
                                  [](KinematicHandoff& t, engine::GameObject& car) {
                                      t.otherStreet.transform().setPosition({0.0f, 0.0f, -40.0f});
                                      t.body(1).moveKinematic({0.0f, 1.0f, 30.0f}, kStraight);
                                      // `false` keeps the local pose. The car therefore leaves the
                                      // handed world pose and takes the same offset from the other
                                      // street, and its body has to follow.
                                      car.setParent(&t.otherStreet, false);
                                  }},
                    AroundTheMove{"PutOnAnotherStreetThenMoved",
                                  [](KinematicHandoff& t, engine::GameObject& car) {
                                      t.otherStreet.transform().setPosition({0.0f, 0.0f, -40.0f});
                                      car.setParent(&t.otherStreet, false);
                                      // The handed world pose now has to be turned into a local
                                      // one under the new parent, not under the street the car
                                      // came from.
                                      t.body(1).moveKinematic({0.0f, 1.0f, 30.0f}, kStraight);
                                  }},
                    AroundTheMove{"LayerChangedThenMoved",
                                  [](KinematicHandoff& t, engine::GameObject& car) {
                                      // The hand-off must not swallow the layer change: the test
                                      // looks for the car with a mask of layer 3 alone.
                                      car.setLayer(kCarLayer);
                                      t.body(1).moveKinematic({0.0f, 1.0f, 30.0f}, kStraight);
                                  }},
                    AroundTheMove{"MovedWhileInactive",
                                  [](KinematicHandoff& t, engine::GameObject& car) {
                                      t.body(1).moveKinematic({0.0f, 1.0f, 30.0f}, kStraight);
                                      car.setActive(false);
                                      // Handed over while the car is inactive. The object holds
                                      // this last pose, z = -30, and the body has to be there once
                                      // the car is active again.
                                      t.body(1).moveKinematic({0.0f, 1.0f, -30.0f}, kStraight);
                                      car.setActive(true);
                                  }},
                    AroundTheMove{"MovedThenDeactivatedAndBack",
                                  [](KinematicHandoff& t, engine::GameObject& car) {
                                      t.body(1).moveKinematic({0.0f, 1.0f, 30.0f}, kStraight);
                                      // No step runs between the hand-off and this, so the pose is
                                      // still waiting to be synced and has to survive the round
                                      // trip.
                                      car.setActive(false);
                                      car.setActive(true);
                                  }},
                    AroundTheMove{"MovedThenMadeDynamicAndKinematicAgain",
                                  [](KinematicHandoff& t, engine::GameObject&) {
                                      t.body(1).moveKinematic({0.0f, 1.0f, 30.0f}, kStraight);
                                      // Both switches happen within one step, so gravity gets no
                                      // time to act and the handed pose has to hold.
                                      t.body(1).setIsKinematic(false);
                                      t.body(1).setIsKinematic(true);
                                  }},
                    AroundTheMove{"MovedThenGivenAnotherShape",
                                  [](KinematicHandoff& t, engine::GameObject& car) {
                                      // With its centre 0.5 m further on, the 2 m box covers z
                                      // 29.5 to 31.5, so a ray down onto the object's own position
                                      // at z = 30 still meets it.
                                      t.body(1).moveKinematic({0.0f, 1.0f, 30.0f}, kStraight);
                                      // The centre of mass moves with the shape: the handed pose must not be
                                      // taken with the old one.
                                      car.getComponent<engine::BoxCollider>()->setCenter({0.0f, 0.0f, 0.5f});
                                  }}),
    [](const testing::TestParamInfo<AroundTheMove>& info) { return std::string(info.param.name); });

TEST_F(KinematicHandoff, AScaleChangedBeforeTheMoveInTheSameStepIsTaken) {
    const glm::vec3 pose{-10.0f, 1.0f, 25.0f};
    // 1.6 m from the centre lies outside the original half width of 1 m and inside the scaled one
    // of 2 m.
    const glm::vec3 edge = pose + glm::vec3(1.6f, 0.0f, 0.0f);
    cars[2]->transform().setLocalScale(glm::vec3(2.0f));
    body(2).moveKinematic(pose, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    step();
    EXPECT_EQ(below(edge), cars[2]) << "the box is 4 m wide now";
}

TEST_F(KinematicHandoff, ATriggerOnTheCarFollowsTheHandedPose) {
    engine::GameObject& sensor = trigger("sensor", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
    sensor.setParent(cars[0], false);
    sensor.transform().setLocalPosition({0.0f, 0.0f, 3.0f});
    // Settles the new parent and offset first, so that the hand-off is the only change in the step
    // being checked.
    step();
    const glm::vec3 pose{-10.0f, 1.0f, 25.0f};
    body(0).moveKinematic(pose, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    step();
    // The sensor covers z 27.5 to 28.5 and the car z 24 to 26, so this ray cannot meet the car
    // instead. Triggers have to be asked for, as below() ignores them by default.
    EXPECT_EQ(below(pose + glm::vec3(0.0f, 0.0f, 3.0f), engine::kAllLayers, engine::QueryTriggers::Collide),
              &sensor);
}

TEST_F(KinematicHandoff, ARayCastAfterSyncTransformsFindsTheHandedPose) {
    const glm::vec3 pose{-10.0f, 1.0f, 25.0f};
    body(3).moveKinematic(pose, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // No step runs here: the sync alone has to bring a waiting hand-off into the world that rays
    // see.
    world.syncTransforms();
    EXPECT_EQ(below(pose), cars[3]);
}

} // namespace
} // namespace physics_test
