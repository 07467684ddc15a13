/*
 * Checks the collision events that physics steps send to components: who receives them, how often,
 * in what order and with what contact data. EventRecorder components write each event as a line of
 * text into a log and keep the Collision objects, which the tests read after simulating. Further
 * tests cover layer rules, changes made while an event is handled, and pairs of static or
 * kinematic objects. The last one reads the counts of the Bullet world itself.
 */
#include "physics_fixture.hpp"

#include <array>

namespace {

using namespace physics_test;

class PhysicsCollisions : public PhysicsTest {
protected:
    // Two names for the base fixture's logs, so the two sides of a contact can be recorded apart.
    EventLog& crateLog = log;
    EventLog& groundLog = otherLog;
};

TEST_F(PhysicsCollisions, RestingBoxGetsEnterOnceThenStayEveryStepWithContactsOnTheTouchedFace) {
    ground().addComponent<EventRecorder>(groundLog, "");
    // The crate's bottom starts 2 cm above the ground, so the enter event comes from a real
    // landing.
    engine::GameObject& crate = box("crate", {2.0f, 0.52f, 3.0f}, {1.0f, 1.0f, 1.0f}, 5.0f);
    crate.addComponent<EventRecorder>(crateLog, "");
    simulate(0.5f);
    EXPECT_EQ(crateLog.count("collision enter ground"), 1);
    EXPECT_EQ(groundLog.count("collision enter crate"), 1);
    ASSERT_GE(crateLog.entries.size(), 20u);
    EXPECT_EQ(crateLog.entries.front(), "collision enter ground");
    // One enter and nothing but stays after it: a contact that flickered would add exits and break
    // the sum.
    EXPECT_EQ(crateLog.count("collision stay ground"), static_cast<int>(crateLog.entries.size()) - 1);

    const engine::Collision& last = crateLog.collisions.back();
    EXPECT_EQ(last.gameObject.get()->name(), "ground");
    EXPECT_FALSE(last.rigidbody);
    ASSERT_FALSE(last.contacts.empty());
    for (const engine::ContactPoint& contact : last.contacts) {
        EXPECT_NEAR(contact.point.y, 0.0f, 0.02f);
        // The crate is 1 m wide, so its contacts lie at most half a metre from its centre, here
        // with 1 cm of slack.
        EXPECT_NEAR(contact.point.x, 2.0f, 0.51f);
        EXPECT_NEAR(contact.point.z, 3.0f, 0.51f);
        // The normal points from the other collider towards the receiver: up for the crate, and
        // down in the ground's view of the same contact below.
        EXPECT_NEAR(contact.normal.y, 1.0f, 1e-3f);
        EXPECT_LE(contact.separation, 0.01f);
        EXPECT_EQ(contact.thisCollider.get(), crate.getComponent<engine::Collider>());
        EXPECT_EQ(contact.otherCollider.get()->gameObject().name(), "ground");
    }
    // Resting: the contacts carry the crate's weight over the step.
    EXPECT_NEAR(last.impulse.y, 5.0f * kGravity * kStep, 0.1f);

    const engine::Collision& groundSide = groundLog.collisions.back();
    EXPECT_EQ(groundSide.gameObject.get(), &crate);
    EXPECT_EQ(groundSide.rigidbody.get(), crate.getComponent<engine::Rigidbody>());
    EXPECT_NEAR(groundSide.contacts.front().normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(groundSide.contacts.front().point.y, 0.0f, 0.02f);

    // Moving the crate by its transform ends the contact without any bounce, and the next step
    // still has to report the exit to both sides, with no contact points left.
    crate.transform().setPosition({2.0f, 5.0f, 3.0f});
    step();
    EXPECT_EQ(crateLog.entries.back(), "collision exit ground");
    EXPECT_TRUE(crateLog.collisions.back().contacts.empty());
    EXPECT_EQ(groundLog.entries.back(), "collision exit crate");
}

TEST_F(PhysicsCollisions, ContactOfAChildColliderGoesToTheChildAndToTheBodysObject) {
    ground();
    engine::GameObject& drone = engine.createObject("drone");
    drone.transform().setPosition({0.0f, 1.0f, 0.0f});
    drone.addComponent<engine::Rigidbody>();
    // The drone has the body but no collider of its own, and the hull has the collider. Both
    // record into one log, told apart by their prefixes, and each must hear of the landing once.
    drone.addComponent<EventRecorder>(crateLog, "drone ");
    engine::GameObject& hull = box("hull", {0.0f, 0.3f, 0.0f}, {1.0f, 0.2f, 1.0f}, 0.0f, &drone);
    hull.addComponent<EventRecorder>(crateLog, "hull ");
    simulate(1.0f);
    EXPECT_EQ(crateLog.count("hull collision enter ground"), 1);
    EXPECT_EQ(crateLog.count("drone collision enter ground"), 1);
    EXPECT_EQ(hull.getComponent<engine::Collider>()->attachedRigidbody(),
              drone.getComponent<engine::Rigidbody>());
    const engine::Collision& seen = crateLog.collisions.back();
    EXPECT_EQ(seen.contacts.front().thisCollider.get(), hull.getComponent<engine::Collider>());
    // The hull's bottom rests on the ground, and the drone's origin stays 0.7 m above the hull.
    EXPECT_NEAR(hull.transform().position().y, 0.1f, 0.02f);
    EXPECT_NEAR(drone.transform().position().y, 0.8f, 0.02f);
}

TEST_F(PhysicsCollisions, BodiesOnLayersThatDoNotCollidePassThroughEachOther) {
    world.setLayerCollision(3, 4, false);
    engine::GameObject& floor = box("floor", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
    floor.setLayer(3);
    engine::GameObject& crate = box("crate", {0.0f, 2.0f, 0.0f}, glm::vec3(1.0f), 1.0f);
    crate.setLayer(4);
    crate.addComponent<EventRecorder>(crateLog, "");
    simulate(1.0f);
    EXPECT_TRUE(crateLog.entries.empty());
    // The floor spans y from -0.5 to 0.5, so a crate below -1 has gone right through it.
    EXPECT_LT(crate.transform().position().y, -1.0f);
    // Only the pair 3 and 4 was switched off: layer 3 still collides with itself, and the rule
    // holds in either order of the arguments.
    EXPECT_TRUE(world.layersCollide(3, 3));
    EXPECT_FALSE(world.layersCollide(4, 3));
}

TEST_F(PhysicsCollisions, ChangingALayerAtRunTimeTakesEffectAtTheNextStep) {
    world.setLayerCollision(0, 5, false);
    box("floor", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
    engine::GameObject& crate = box("crate", {0.0f, 1.2f, 0.0f}, glm::vec3(1.0f), 1.0f);
    simulate(0.5f);
    // Shows that the crate really rests on the floor first, half its height above the top at 0.5,
    // so the fall that follows is due to the layer change.
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.02f);
    // The pair is already in contact here, so the new layer has to end an existing contact and not
    // merely prevent a new one.
    crate.setLayer(5);
    simulate(0.5f);
    EXPECT_LT(crate.transform().position().y, 0.5f);
}

// Deactivates the other object as soon as they touch.
class Breaker : public engine::Component {
public:
    void onCollisionEnter(const engine::Collision& collision) override {
        if (engine::GameObject* other = collision.gameObject.get()) {
            other->setActive(false);
        }
    }
};

TEST_F(PhysicsCollisions, DeactivatingTheOtherObjectWhileHandlingEnterSendsItsExitAtOnce) {
    engine::GameObject& floor = ground();
    floor.addComponent<Breaker>();
    floor.addComponent<EventRecorder>(groundLog, "");
    box("crate", {0.0f, 0.55f, 0.0f}, glm::vec3(1.0f), 1.0f);
    simulate(0.5f);
    // The whole log is compared: the enter still comes before the exit although the crate is
    // deactivated while the enter is being handled, and later steps add no stay and no second
    // exit.
    EXPECT_EQ(groundLog.entries, (std::vector<std::string>{"collision enter crate", "collision exit crate"}));
}

TEST_F(PhysicsCollisions, StaticCollidersReportNothingToEachOther) {
    box("a", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f)).addComponent<EventRecorder>(crateLog, "");
    // The boxes overlap by half a metre, so the silence comes from neither having a body and not
    // from a lack of touch.
    box("b", {0.5f, 0.0f, 0.0f}, glm::vec3(1.0f));
    simulate(0.2f);
    EXPECT_TRUE(crateLog.entries.empty());
}

TEST_F(PhysicsCollisions, KinematicBodyAgainstStaticColliderReportsContacts) {
    box("wall", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
    // The centres are 0.9 m apart, so the unit boxes overlap by 10 cm and one step is enough. The
    // normal then points along +x, from the wall to the pedestrian.
    engine::GameObject& pedestrian = box("pedestrian", {0.9f, 0.0f, 0.0f}, glm::vec3(1.0f), 1.0f);
    pedestrian.getComponent<engine::Rigidbody>()->setIsKinematic(true);
    pedestrian.addComponent<EventRecorder>(crateLog, "");
    step();
    EXPECT_EQ(crateLog.count("collision enter wall"), 1);
    EXPECT_NEAR(crateLog.collisions.back().contacts.front().normal.x, 1.0f, 1e-3f);
}

} // namespace

namespace {

using namespace physics_test;

// The tallies that matter here, in one comparable value.
std::array<int, 5> talliesOf(const engine::PhysicsWorld::BulletCounts& counts) {
    // The expected arrays in the test below rely on this order.
    return {counts.objects, counts.awake, counts.pairs, counts.manifolds, counts.contacts};
}

// Bullet's tallies (objects, awake, pairs, manifolds, contact points): a crate resting on the ground is
// one pair with one manifold of four corners, the ground asleep; a second crate high above adds an awake
// object and nothing else, its bounds meeting no other's.
TEST_F(PhysicsTest, BulletCountsShowTheObjectsPairsAndContactsOfTheWorld) {
    ground();
    box("crate", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, 5.0f);
    // Half a second lets the crate settle on its four corners, yet is shorter than the 2 s Bullet
    // by default lets a slow body idle before it sleeps, so the crate still counts as awake.
    simulate(0.5f);
    EXPECT_EQ(talliesOf(world.bulletCounts()), (std::array<int, 5>{2, 1, 1, 1, 4}));

    box("high crate", {50.0f, 20.0f, 50.0f}, {1.0f, 1.0f, 1.0f}, 5.0f);
    // One step brings the new crate into the counts, and from 20 m up it cannot reach the ground
    // in that time.
    step();
    EXPECT_EQ(talliesOf(world.bulletCounts()), (std::array<int, 5>{3, 2, 1, 1, 4}));
}

} // namespace
