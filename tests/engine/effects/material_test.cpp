/*
 * Renderers hold their material by shared pointer, and these tests check that a colour change made
 * through one handle shows in each renderer that shares it, copies included. The fixture builds a
 * car whose parts share one white body material. The last test covers the conditions under which a
 * renderer is drawn.
 */
#include "engine/core/engine.hpp"
#include "engine/effects/mesh_renderer.hpp"

#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace {

class Materials : public ::testing::Test {
protected:
    // Makes the part a child of the car, so that copying or deactivating the car takes the part
    // with it.
    engine::MeshRenderer& addPart(const char* name, engine::MeshShape shape) {
        auto& renderer = engine.createObject(name, &car).addComponent<engine::MeshRenderer>();
        renderer.shape = shape;
        renderer.material = body;
        return renderer;
    }

    engine::Engine engine;
    engine::GameObject& car = engine.createObject("Thief Car");
    std::shared_ptr<engine::Material> body =
        std::make_shared<engine::Material>(engine::Material{"Body", {1, 1, 1, 1}});
};

TEST_F(Materials, RenderersSharingAMaterialAllTakeItsNewColour) {
    auto& hull = addPart("Hull", engine::MeshShape::Box);
    auto& cabin = addPart("Cabin", engine::MeshShape::Box);
    // Created without addPart and so without a material; it must fall back to the default colour
    // and ignore the body's change.
    auto& wheel = engine.createObject("Wheel", &car).addComponent<engine::MeshRenderer>();
    wheel.shape = engine::MeshShape::Cylinder;

    // A random colour drawn from a list, as the thief's car gets one at start.
    const std::array<glm::vec4, 3> colors{glm::vec4(1, 0, 0, 1), glm::vec4(0, 1, 0, 1),
                                          glm::vec4(0, 0, 1, 1)};
    // The range has to leave out its upper bound: with three colours the index may be 0 to 2, and
    // 3 would lie past the end.
    const glm::vec4 drawn = colors[static_cast<std::size_t>(engine.random().range(0, int(colors.size())))];
    body->mainColor = drawn;

    EXPECT_EQ(hull.color(), drawn);
    EXPECT_EQ(cabin.color(), drawn);
    EXPECT_EQ(wheel.color(), engine::MeshRenderer::kDefaultColor);
}

TEST_F(Materials, CopiedObjectsKeepSharingTheMaterial) {
    addPart("Hull", engine::MeshShape::Box);
    engine::GameObject& copy = engine.instantiate(car);
    // Changed only after the copy was made. A copy with a material of its own would still be
    // white.
    body->mainColor = {0, 1, 1, 1};
    auto* copiedHull = copy.findChild("Hull")->getComponent<engine::MeshRenderer>();
    ASSERT_NE(copiedHull, nullptr);
    EXPECT_EQ(copiedHull->color(), glm::vec4(0, 1, 1, 1));
}

TEST_F(Materials, DrawnOnlyWhenVisibleEnabledAndActive) {
    auto& hull = addPart("Hull", engine::MeshShape::Box);
    EXPECT_TRUE(hull.drawn());
    hull.visible = false;
    EXPECT_FALSE(hull.drawn());
    hull.visible = true;
    hull.setEnabled(false);
    EXPECT_FALSE(hull.drawn());
    hull.setEnabled(true);
    // The hull itself stays active and enabled; its parent's state alone must stop the drawing.
    car.setActive(false);
    EXPECT_FALSE(hull.drawn());
}

} // namespace
