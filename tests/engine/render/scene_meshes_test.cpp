// The scene's meshes in chunks: what stands still is rebuilt only when it changes, what moves is
// gathered every frame and settles back into its chunk.
#include "engine/core/engine.hpp"
#include "engine/effects/mesh_renderer.hpp"
#include "engine/render/scene_meshes.hpp"
#include "support/offscreen_window.hpp"

#include <gtest/gtest.h>

namespace {

using engine::render::SceneMeshes;

// Runs SceneMeshes through successive collect() calls, each standing for one frame, and checks
// after them how many chunks were rebuilt, what counts as moving and which batches hold the
// triangles. The fixture's meshes object carries its state from one collect to the next, so the
// number and order of those calls decide each result. A window is opened only where triangles are
// counted.
struct SceneMeshesTest : ::testing::Test {
    engine::Engine engine;
    SceneMeshes meshes;

    engine::GameObject& box(const char* name, glm::vec3 at) {
        engine::GameObject& object = engine.createObject(name);
        object.transform().setPosition(at);
        object.addComponent<engine::MeshRenderer>();
        return object;
    }

    // Looks at the solid batch alone, so a chunk holding nothing but facades or roofs counts as
    // unfilled.
    int filledChunks() {
        int filled = 0;
        for (const engine::render::MeshChunk& chunk : meshes.chunks()) {
            filled += chunk.solid.empty() ? 0 : 1;
        }
        return filled;
    }
};

TEST_F(SceneMeshesTest, StillMeshesAreNotRebuiltAndAMovedOneSettlesBackAfterStandingStill) {
    box("a", {0, 0, 0});
    engine::GameObject& moved = box("b", {100, 0, 0});
    meshes.collect(engine);
    EXPECT_EQ(meshes.chunksRebuilt(), 2);
    meshes.collect(engine);
    EXPECT_EQ(meshes.chunksRebuilt(), 0);
    EXPECT_TRUE(meshes.moving().empty());

    moved.transform().setPosition({101, 0, 0});
    meshes.collect(engine);
    EXPECT_EQ(meshes.chunksRebuilt(), 1) << "only the chunk it left";
    EXPECT_FALSE(meshes.moving().empty());
    // The collect that saw the move does not count towards settling. If kFramesToSettle were 3,
    // two still collects would pass here without a rebuild and the third, after the loop, would
    // put the box back.
    for (int frame = 1; frame < SceneMeshes::kFramesToSettle; ++frame) {
        meshes.collect(engine);
        EXPECT_EQ(meshes.chunksRebuilt(), 0) << frame;
    }
    meshes.collect(engine);
    EXPECT_EQ(meshes.chunksRebuilt(), 1);
    EXPECT_TRUE(meshes.moving().empty());
}

TEST_F(SceneMeshesTest, AParentsMoveMovesItsChildrenAndAHiddenMeshLeavesItsChunk) {
    engine::GameObject& parent = engine.createObject("parent");
    engine::GameObject& child = engine.createObject("child", &parent);
    child.addComponent<engine::MeshRenderer>();
    meshes.collect(engine);
    meshes.collect(engine);
    parent.transform().setPosition({0, 5, 0});
    meshes.collect(engine);
    EXPECT_FALSE(meshes.moving().empty());

    // The child is still among the moving meshes, so the one filled chunk is this box's. The
    // counts below need kFramesToSettle above 2, or the child would settle in the collect that
    // hides the box.
    engine::GameObject& hidden = box("hidden", {-200, 0, -200});
    meshes.collect(engine);
    EXPECT_EQ(filledChunks(), 1);
    hidden.getComponent<engine::MeshRenderer>()->visible = false;
    meshes.collect(engine);
    EXPECT_EQ(meshes.chunksRebuilt(), 1);
    EXPECT_EQ(filledChunks(), 0);
}

TEST_F(SceneMeshesTest, AFacadesWallsAndItsRoofAndFloorGoToBatchesOfTheirOwnWithEveryTriangleOnce) {
    engine::GameObject& building = box("building", {0, 0, 0});
    auto facade = std::make_shared<engine::Material>();
    facade->pattern = engine::SurfacePattern::Facade;
    building.getComponent<engine::MeshRenderer>()->material = facade;
    box("plain", {100, 0, 0});
    meshes.collect(engine);
    const auto window = test::openOffscreenWindow(engine, 64, 64);
    ASSERT_TRUE(window);
    // Declared after the window, so it is destroyed while the window still exists.
    const engine::render::ShapeMeshes shapes;
    long long facades = 0;
    long long roofs = 0;
    long long solid = 0;
    for (const engine::render::MeshChunk& chunk : meshes.chunks()) {
        facades += chunk.facades.triangles(shapes);
        roofs += chunk.roofs.triangles(shapes);
        solid += chunk.solid.triangles(shapes);
    }
    // A box has 12 triangles: the facade's 8 and 4 plus the plain box's 12 make the scene's 24, so
    // none is lost or counted twice.
    const long long boxTriangles = shapes.trianglesOf(engine::render::PrimitiveShape::Box);
    EXPECT_EQ(facades, 8) << "four walls";
    EXPECT_EQ(roofs, 4) << "the roof and the floor";
    EXPECT_EQ(solid, boxTriangles) << "the plain box whole";
    EXPECT_EQ(meshes.sceneTriangles(shapes), 2 * boxTriangles);
}

} // namespace
