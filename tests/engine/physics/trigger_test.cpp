/*
 * Records trigger events in a shared log and compares their number, order and timing with what the
 * scene's geometry predicts. Each scene starts with a recording trigger box at the origin, and the
 * tests add balls that slide through it or start inside it. An EventRecorder writes its own
 * prefix, the event and the other object's name, so one list shows which side was told and when.
 * Entries are found while stepping, whereas deactivating or disabling something inside sends the
 * exit straight away, and several tests depend on that difference.
 */
#include "physics_fixture.hpp"

namespace {

using namespace physics_test;
using Entries = std::vector<std::string>;

// A ball sliding along +x without gravity through a 2 m trigger box at the origin.
class PhysicsTriggers : public PhysicsTest {
protected:
    void SetUp() override {
        // The cube spans -1 to 1 on each axis; the distances and times in the tests follow from
        // that and the balls' radius of 0.25.
        volume = &trigger("volume", {0.0f, 0.0f, 0.0f}, glm::vec3(2.0f));
        volume->addComponent<EventRecorder>(log, "volume ");
    }
    engine::GameObject& slider(const std::string& name, glm::vec3 position, glm::vec3 velocity) {
        engine::GameObject& object = sphere(name, position, 0.25f, 1.0f);
        auto& body = *object.getComponent<engine::Rigidbody>();
        body.setUseGravity(false);
        body.setVelocity(velocity);
        // Recorders share one log, so entries from different objects keep their relative order.
        object.addComponent<EventRecorder>(log, name + " ");
        return object;
    }

    engine::GameObject* volume = nullptr;
};

TEST_F(PhysicsTriggers, EnterAndExitFireOnceEachOnBothSidesWithTheOtherCollider) {
    // The ball's edge reaches the box at t = 0.35 s and leaves it at t = 0.85 s.
    slider("ball", {-3.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f});
    // The four runs end at 0.34, 0.40, 0.84 and 0.90 s, just before and just after the entry and
    // the exit. The size check at 0.84 s also shows that staying inside logs nothing further.
    simulate(0.34f);
    EXPECT_TRUE(log.entries.empty());
    simulate(0.06f);
    EXPECT_EQ(log.entries, (Entries{"volume trigger enter ball", "ball trigger enter volume"}));
    simulate(0.44f);
    EXPECT_EQ(log.entries.size(), 2u);
    simulate(0.06f);
    EXPECT_EQ(log.entries, (Entries{"volume trigger enter ball", "ball trigger enter volume",
                                    "volume trigger exit ball", "ball trigger exit volume"}));
}

TEST_F(PhysicsTriggers, EnterComesWhenTheShapesOverlapNotWhenTheirBoundsDo) {
    // Passing the box's corner: the bounds overlap, the shapes never do.
    slider("ball", {-3.0f, 1.2f, 1.2f}, {5.0f, 0.0f, 0.0f});
    simulate(1.5f);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(PhysicsTriggers, DeactivatingAnObjectInsideSendsTheExitAtOnceAndReactivatingEntersAgain) {
    engine::GameObject& ball = slider("ball", {0.0f, 0.0f, 0.0f}, glm::vec3(0.0f));
    step();
    ASSERT_EQ(log.count("volume trigger enter ball"), 1);
    ball.setActive(false);
    // No step has run since setActive, so the exit was sent from within that call. The simulation
    // that follows must not send it again.
    EXPECT_EQ(log.count("volume trigger exit ball"), 1);
    // The deactivated side's own components are not told.
    EXPECT_EQ(log.count("ball trigger exit volume"), 0);
    simulate(0.2f);
    EXPECT_EQ(log.count("volume trigger exit ball"), 1);
    ball.setActive(true);
    step();
    EXPECT_EQ(log.count("volume trigger enter ball"), 2);
}

TEST_F(PhysicsTriggers, DeactivatingTheTriggerTellsTheObjectsInsideOnce) {
    slider("ball", {0.0f, 0.0f, 0.0f}, glm::vec3(0.0f));
    step();
    volume->setActive(false);
    simulate(0.2f);
    EXPECT_EQ(log.count("ball trigger exit volume"), 1);
    EXPECT_EQ(log.count("volume trigger exit ball"), 0);
}

TEST_F(PhysicsTriggers, DestroyingAnObjectInsideSendsTheExitWithTheDyingCollider) {
    engine::GameObject& ball = slider("ball", {0.0f, 0.0f, 0.0f}, glm::vec3(0.0f));
    step();
    ball.destroy();
    step();
    // The entry contains the name ball, so the collider handed to the handler could still be asked
    // for its object while being destroyed.
    EXPECT_EQ(log.count("volume trigger exit ball"), 1);
    simulate(0.2f);
    EXPECT_EQ(log.count("volume trigger exit ball"), 1);
}

TEST_F(PhysicsTriggers, DisablingTheColliderAloneSendsExitsToBothSides) {
    engine::GameObject& ball = slider("ball", {0.0f, 0.0f, 0.0f}, glm::vec3(0.0f));
    step();
    // Both objects stay active here, so both recorders hear the exit, unlike when a whole object
    // is deactivated.
    ball.getComponent<engine::SphereCollider>()->setEnabled(false);
    EXPECT_EQ(log.count("volume trigger exit ball"), 1);
    EXPECT_EQ(log.count("ball trigger exit volume"), 1);
}

TEST_F(PhysicsTriggers, TwoCollidersEnteringInOneStepGiveTwoEntersInCreationOrder) {
    // Created in this order, each placed so Bullet would meet the later one first.
    slider("first", {3.0f, 0.0f, 0.0f}, {-100.0f, 0.0f, 0.0f});
    slider("second", {-3.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f});
    step();
    // At 100 m/s a step covers 2 m, so the balls now stand at x = 1 and x = -1, already
    // overlapping the box. The entries come only with the next step.
    ASSERT_TRUE(log.entries.empty());
    step();
    EXPECT_EQ(log.entries, (Entries{"volume trigger enter first", "first trigger enter volume",
                                    "volume trigger enter second", "second trigger enter volume"}));
}

TEST_F(PhysicsTriggers, StaticCollidersNeverTriggerEachOther) {
    // No mass is given, so the crate is static like the trigger itself, and their full overlap
    // must stay silent.
    box("crate", {0.0f, 0.0f, 0.0f}, glm::vec3(0.5f)).addComponent<EventRecorder>(log, "crate ");
    simulate(0.2f);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(PhysicsTriggers, LayersThatDoNotCollideDoNotTrigger) {
    world.setLayerCollision(0, 7, false);
    engine::GameObject& ball = slider("ball", {0.0f, 0.0f, 0.0f}, glm::vec3(0.0f));
    ball.setLayer(7);
    simulate(0.2f);
    EXPECT_TRUE(log.entries.empty());
    // The ball has been inside all along; allowing the layer pair is enough to make the next step
    // report an entry.
    world.setLayerCollision(0, 7, true);
    step();
    EXPECT_EQ(log.count("volume trigger enter ball"), 1);
    ball.setLayer(7);
    // The layers are named in the opposite order to show that the setting holds for the pair
    // whichever comes first.
    world.setLayerCollision(7, 0, false);
    step();
    EXPECT_EQ(log.count("volume trigger exit ball"), 1);
}

TEST_F(PhysicsTriggers, TriggerBelowAKinematicBodyFollowsItAndMeetsStaticColliders) {
    engine::GameObject& carrier = engine.createObject("carrier");
    carrier.transform().setPosition({0.0f, 10.0f, 0.0f});
    carrier.addComponent<engine::Rigidbody>().setIsKinematic(true);
    engine::GameObject& sensor = trigger("sensor", {0.0f, 10.0f, 2.0f}, glm::vec3(1.0f));
    // Parenting keeps the world pose. Were (0, 10, 2) taken as local, the sensor would end up at y
    // = 20 and miss the pillar.
    sensor.setParent(&carrier);
    sensor.addComponent<EventRecorder>(log, "sensor ");
    box("pillar", {0.0f, 10.0f, 6.0f}, glm::vec3(1.0f));
    step();
    EXPECT_EQ(sensor.getComponent<engine::Collider>()->attachedRigidbody(),
              carrier.getComponent<engine::Rigidbody>());
    // Moves 0.25 m per step and stops at the first entry; the limit of 20 keeps a missing event
    // from looping forever.
    for (int i = 1; i <= 20 && log.entries.empty(); ++i) {
        carrier.transform().setPosition({0.0f, 10.0f, 0.25f * static_cast<float>(i)});
        step();
    }
    // The pillar's near face is at z = 5.5, the sensor's far face one metre ahead of the carrier + 2.
    EXPECT_EQ(log.entries, (Entries{"sensor trigger enter pillar"}));
    EXPECT_NEAR(carrier.transform().position().z, 3.25f, 0.26f);
}

TEST_F(PhysicsTriggers, TriggerOnAMovedObjectWithoutBodyFollowsItsWorldPose) {
    slider("ball", {0.0f, 20.0f, 0.0f}, glm::vec3(0.0f));
    engine::GameObject& holder = engine.createObject("holder");
    engine::GameObject& probe = trigger("probe", glm::vec3(0.0f, 0.0f, 5.0f), glm::vec3(1.0f));
    probe.setParent(&holder);
    probe.addComponent<EventRecorder>(log, "probe ");
    step();
    EXPECT_EQ(log.count("probe trigger enter ball"), 0);
    // Takes the probe to (0, 20, -5 + 5), right onto the resting ball. Only the parent moves, so
    // the trigger must follow its world pose, not its local one.
    holder.transform().setPosition({0.0f, 20.0f, -5.0f});
    step();
    EXPECT_EQ(log.count("probe trigger enter ball"), 1);
    EXPECT_EQ(log.count("ball trigger enter probe"), 1);
}

// Deactivates what enters, and itself when asked to, while being told of the entry.
class Bouncer : public engine::Component {
public:
    bool leaveToo = false;
    void onTriggerEnter(engine::Collider& other) override {
        other.gameObject().setActive(false);
        // The engine must cope with both the other object and this one going away while it is
        // still delivering events.
        other.gameObject().destroy();
        if (leaveToo) {
            gameObject().setActive(false);
        }
    }
};

// The balls' own enter entries are missing from the expected list: each ball is inactive before
// its side's turn comes.
TEST_F(PhysicsTriggers, ObjectsDeactivatedWhileHandlingAnEnterLeaveRightAfterIt) {
    volume->addComponent<Bouncer>();
    slider("first", {3.0f, 0.0f, 0.0f}, {-100.0f, 0.0f, 0.0f});
    slider("second", {-3.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f});
    simulate(0.2f);
    // The recorder comes before the bouncer on the volume, so it hears each enter before the exit.
    EXPECT_EQ(log.entries, (Entries{"volume trigger enter first", "volume trigger exit first",
                                    "volume trigger enter second", "volume trigger exit second"}));
    EXPECT_EQ(engine.findObject("first"), nullptr);
}

TEST_F(PhysicsTriggers, ATriggerThatDeactivatesItselfWhileHandlingAnEnterHearsNoMore) {
    volume->addComponent<Bouncer>().leaveToo = true;
    slider("second", {-3.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f});
    slider("first", {3.0f, 0.0f, 0.0f}, {-100.0f, 0.0f, 0.0f});
    simulate(0.2f);
    // No exit for second appears although it was deactivated first. The exit waits until the
    // handler returns, and by then the volume is inactive too.
    EXPECT_EQ(log.entries, (Entries{"volume trigger enter second"}));
    EXPECT_EQ(engine.findObject("second"), nullptr);
    // The volume was gone before first had its turn, so the bouncer never touched it.
    EXPECT_TRUE(engine.findObject("first")->activeSelf());
}

} // namespace
