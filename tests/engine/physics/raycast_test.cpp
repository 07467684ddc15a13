/*
 * Casts rays at small scenes and compares the collider, body, distance and normal of the hit with
 * values worked out from the box sizes. SetUp leaves two 1 m boxes on the z axis, and many tests
 * shoot along it from the origin, so what they add competes with `near`, whose front face is at z
 * = 4.5. Queries read the physics world and not the transforms, so a changed scene needs
 * syncTransforms() or step() before rays see it. The last tests pass a zero direction and a broken
 * mesh and read the log.
 */
#include "engine/log/log.hpp"
#include "physics_fixture.hpp"

namespace {

using namespace physics_test;

class PhysicsRaycast : public PhysicsTest {
protected:
    void SetUp() override {
        // No mass, so this box has a collider and no Rigidbody, while `far` gets one. The tests
        // use the pair to tell hits with and without a body apart.
        near = &box("near", {0.0f, 0.0f, 5.0f}, glm::vec3(1.0f));
        far = &box("far", {0.0f, 0.0f, 10.0f}, glm::vec3(1.0f), 2.0f);
        // Keeps the box on the z axis in the tests that run steps.
        far->getComponent<engine::Rigidbody>()->setUseGravity(false);
        world.syncTransforms();
    }
    engine::GameObject* near = nullptr;
    engine::GameObject* far = nullptr;
    engine::RaycastHit hit;
};

TEST_F(PhysicsRaycast, HitsTheFirstColliderAlongTheRay) {
    // The direction is 2 long on purpose: the distance still has to come out in metres, 5 - 0.5 =
    // 4.5, not halved.
    ASSERT_TRUE(world.raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, 100.0f, hit));
    EXPECT_EQ(hit.collider.get(), near->getComponent<engine::Collider>());
    EXPECT_FALSE(hit.rigidbody);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // From the other side the ray meets the back face of `far` at z = 10.5, so the distance is 20
    // - 10.5 = 9.5.
    ASSERT_TRUE(world.raycast({0.0f, 0.0f, 20.0f}, {0.0f, 0.0f, -1.0f}, 100.0f, hit));
    EXPECT_EQ(hit.collider.get(), far->getComponent<engine::Collider>());
    EXPECT_EQ(hit.rigidbody.get(), far->getComponent<engine::Rigidbody>());
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsRaycast, StopsAtMaxDistance) {
    // The front face is at 4.5, so 4.4 falls just short of it and 4.6 just reaches it.
    EXPECT_FALSE(world.raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 4.4f, hit));
    EXPECT_TRUE(world.raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 4.6f, hit));
}

TEST_F(PhysicsRaycast, RespectsTheLayerMask) {
    near->setLayer(3);
    // The new layer reaches queries through the sync, as a moved pose does.
    world.syncTransforms();
    ASSERT_TRUE(world.raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, ~(1u << 3), hit));
    EXPECT_EQ(hit.collider.get()->gameObject().name(), "far");
    ASSERT_TRUE(world.raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, 1u << 3, hit));
    EXPECT_EQ(hit.collider.get()->gameObject().name(), "near");
    EXPECT_FALSE(world.raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, 1u << 5, hit));
}

TEST_F(PhysicsRaycast, SkipsTriggersUnlessAsked) {
    // Its front face is at z = 1.5, ahead of `near`, so a query that includes triggers has to meet
    // it first.
    trigger("veil", {0.0f, 0.0f, 2.0f}, glm::vec3(1.0f));
    world.syncTransforms();
    ASSERT_TRUE(world.raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, hit));
    EXPECT_EQ(hit.collider.get()->gameObject().name(), "near");
    ASSERT_TRUE(world.raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, engine::kAllLayers, hit,
                              engine::QueryTriggers::Collide));
    EXPECT_EQ(hit.collider.get()->gameObject().name(), "veil");
}

TEST_F(PhysicsRaycast, NamesTheChildColliderOfABodyAndUsesItsOwnLayer) {
    engine::GameObject& robot = engine.createObject("robot");
    robot.transform().setPosition({0.0f, 10.0f, 0.0f});
    robot.addComponent<engine::Rigidbody>().setUseGravity(false);
    robot.addComponent<engine::SphereCollider>();
    // Without a mass the arm gets no Rigidbody of its own, so its collider belongs to the robot's
    // body: the hit names the arm as collider and the robot as body.
    engine::GameObject& arm = box("arm", {3.0f, 10.0f, 0.0f}, glm::vec3(1.0f), 0.0f, &robot);
    arm.setLayer(6);
    world.syncTransforms();
    ASSERT_TRUE(world.raycast({10.0f, 10.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 100.0f, hit));
    EXPECT_EQ(hit.collider.get(), arm.getComponent<engine::Collider>());
    EXPECT_EQ(hit.rigidbody.get(), robot.getComponent<engine::Rigidbody>());
    // The arm's right face is at x = 3.5, and 10 - 3.5 = 6.5.
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    // Without layer 6 the ray passes the arm and meets the sphere on the robot itself.
    ASSERT_TRUE(world.raycast({10.0f, 10.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 100.0f, ~(1u << 6), hit));
    EXPECT_EQ(hit.collider.get(), robot.getComponent<engine::Collider>());
    // The sphere was left at its default size; 9.5 from x = 10 means a radius of 0.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsRaycast, MeetsTheWorldOfTheLastStepUntilTheNextStepOrASync) {
    const auto nameAlongZ = [&] {
        engine::RaycastHit h;
        return world.raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, h)
                   ? h.collider->gameObject().name()
                   : std::string("nothing");
    };
    box("new", {0.0f, 0.0f, 3.0f}, glm::vec3(1.0f));
    // The new box would be hit at 2.5, but no step or sync has run since it was made.
    EXPECT_EQ(nameAlongZ(), "near");
    step();
    EXPECT_EQ(nameAlongZ(), "new");
    engine.findObject("new")->transform().setPosition({0.0f, 0.0f, 1.5f});
    ASSERT_TRUE(world.raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, hit));
    // Still the old front face, 3 - 0.5. After the sync it is 1.5 - 0.5 = 1.0.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    world.syncTransforms();
    ASSERT_TRUE(world.raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, hit));
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
    far->transform().setPosition({0.0f, 0.0f, 0.8f});
    EXPECT_EQ(nameAlongZ(), "new");
    step();
    // Only the name is checked, because `far` now covers z 0.3 to 1.3 and overlaps the new box, so
    // the step may push it.
    EXPECT_EQ(nameAlongZ(), "far");
}

TEST_F(PhysicsRaycast, SeesAStaticColliderCarriedByANewParentOrAMovedAncestor) {
    auto distanceAlongZ = [&] {
        engine::RaycastHit h;
        return world.raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, h) ? h.distance : -1.0f;
    };
    // Clears the axis between the origin and `far`, so that the post is the first thing on the
    // ray.
    near->setActive(false);
    engine::GameObject& holderA = engine.createObject("holder A");
    holderA.transform().setPosition({0.0f, 0.0f, 3.0f});
    engine::GameObject& holderB = engine.createObject("holder B");
    holderB.transform().setPosition({0.0f, 0.0f, 6.0f});
    engine::GameObject& grip = engine.createObject("grip", &holderA);
    // Placed at the same point as its parents, so its local position is zero and it lands exactly
    // on whichever holder carries it.
    engine::GameObject& post = box("post", {0.0f, 0.0f, 3.0f}, glm::vec3(1.0f), 0.0f, &grip);
    step();
    EXPECT_NEAR(distanceAlongZ(), 2.5f, 1e-3f);
    // Only the chain changes: every transform keeps its local values and its change count.
    grip.setParent(&holderB, false);
    world.syncTransforms();
    // The post now hangs from holder B at z = 6, which puts its front face at 5.5. The step after
    // this must not bring the old place back.
    EXPECT_NEAR(distanceAlongZ(), 5.5f, 1e-3f);
    step();
    EXPECT_NEAR(distanceAlongZ(), 5.5f, 1e-3f);
    holderB.transform().setPosition({0.0f, 0.0f, 2.0f});
    step();
    EXPECT_NEAR(distanceAlongZ(), 1.5f, 1e-3f);
    // Skips the grip, which stays on holder B, and returns the post to z = 3.
    post.setParent(&holderA, false);
    world.syncTransforms();
    EXPECT_NEAR(distanceAlongZ(), 2.5f, 1e-3f);
}

TEST_F(PhysicsRaycast, ShapesFollowTheirObjectsWorldScale) {
    auto distanceAlongX = [&](float y) {
        engine::RaycastHit h;
        return world.raycast({-20.0f, y, 0.0f}, {1.0f, 0.0f, 0.0f}, 100.0f, h) ? h.distance : -1.0f;
    };
    engine::GameObject& post = box("post", {0.0f, 20.0f, 0.0f}, glm::vec3(1.0f));
    post.transform().setLocalScale(glm::vec3(4.0f));
    world.syncTransforms();
    // The 1 m box is 4 m wide in the world, so it is met at 20 - 2 = 18.
    EXPECT_NEAR(distanceAlongX(20.0f), 18.0f, 1e-3f);

    // A body's child, and then the body itself, grown at run time.
    engine::GameObject& robot = engine.createObject("robot");
    robot.transform().setPosition({0.0f, 30.0f, 0.0f});
    robot.addComponent<engine::Rigidbody>().setUseGravity(false);
    // The arm shares the robot's position, so scaling the robot makes it larger without shifting
    // it.
    engine::GameObject& arm = box("arm", {0.0f, 30.0f, 0.0f}, glm::vec3(1.0f), 0.0f, &robot);
    world.syncTransforms();
    EXPECT_NEAR(distanceAlongX(30.0f), 19.5f, 1e-3f);
    arm.transform().setLocalScale(glm::vec3(2.0f));
    world.syncTransforms();
    EXPECT_NEAR(distanceAlongX(30.0f), 19.0f, 1e-3f);
    // The scales multiply: 2 * 3 gives a 6 m box, met at 20 - 3 = 17.
    robot.transform().setLocalScale(glm::vec3(3.0f));
    world.syncTransforms();
    EXPECT_NEAR(distanceAlongX(30.0f), 17.0f, 1e-3f);
    step();
    EXPECT_NEAR(distanceAlongX(30.0f), 17.0f, 1e-3f);
    // The new shape must not push or drop the body: it has no gravity and has to stay at its
    // height.
    EXPECT_NEAR(robot.transform().position().y, 30.0f, 1e-4f);
}

TEST_F(PhysicsRaycast, HitsAStaticTriangleMesh) {
    engine::GameObject& city = engine.createObject("city");
    // Two triangles form a 20 m square at y = -2 and share the diagonal x = z. The ray at (1, 1)
    // comes down exactly on that edge, so a gap between them would show as a miss.
    city.addComponent<engine::MeshCollider>().setMesh(
        {{-10.0f, -2.0f, -10.0f}, {10.0f, -2.0f, -10.0f}, {10.0f, -2.0f, 10.0f}, {-10.0f, -2.0f, 10.0f}},
        {0, 2, 1, 0, 3, 2});
    world.syncTransforms();
    ASSERT_TRUE(world.raycast({1.0f, 5.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, 100.0f, hit));
    EXPECT_EQ(hit.collider.get()->gameObject().name(), "city");
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
    // The sign is left open because it depends on the winding of the triangles.
    EXPECT_NEAR(std::abs(hit.normal.y), 1.0f, 1e-3f);
}

TEST_F(PhysicsRaycast, ZeroDirectionIsRefusedWithAWarning) {
    engine::log::CaptureSink capture;
    // A zero vector has no direction to normalise, so the call returns false and logs one warning.
    EXPECT_FALSE(world.raycast({0.0f, 0.0f, 0.0f}, glm::vec3(0.0f), 100.0f, hit));
    EXPECT_EQ(capture.count(engine::log::Level::Warning, "direction"), 1);
}

TEST_F(PhysicsRaycast, BadMeshIsReportedAndLeavesNoShape) {
    engine::log::CaptureSink capture;
    engine::GameObject& broken = engine.createObject("broken");
    // One vertex but indices up to 2. The vertex lies on the ray at z = 1, ahead of `near`, and
    // the ray still has to reach `near`.
    broken.addComponent<engine::MeshCollider>().setMesh({{0.0f, 0.0f, 1.0f}}, {0, 1, 2});
    world.syncTransforms();
    EXPECT_TRUE(world.raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f, hit));
    EXPECT_EQ(hit.collider.get()->gameObject().name(), "near");
    // The message has to name the object and appear once, although both setMesh and the sync have
    // run.
    EXPECT_EQ(capture.count(engine::log::Level::Error, "broken"), 1);
}

} // namespace
