#pragma once
// Small navigation scenes built in code, and geometry checks on the paths found in them.
#include "engine/nav/nav_mesh.hpp"

#include <optional>

namespace engine::nav::testing {

// An axis-aligned rectangle on the ground, in x and z.
struct Rect {
    float x0, z0, x1, z1;
};

void addFloor(NavMeshGeometry& geometry, Rect rect, float y, std::int8_t area);

// 30 m x 30 m of floor with a 10 m square hole in the middle (the hole's Rect is kMiddle).
NavMeshGeometry floorWithHole();
// 30 m x 30 m of floor with a 3 m tall solid block standing on it over kMiddle.
NavMeshGeometry floorWithBlock();
inline constexpr Rect kMiddle{10.0f, 10.0f, 20.0f, 20.0f};

// 30 m x 30 m: Walkable on the left (x < 10) and right (x > 20); between them "Grass" for z < 20 and
// "Road" for z > 20. The sides meet only across the grass or across the road.
NavMeshGeometry stripsFixture();
inline constexpr int kRoadArea = 1;
inline constexpr int kGrassArea = 2;
inline constexpr Rect kGrass{10.0f, 0.0f, 20.0f, 20.0f};

// Square city of `blocks` x `blocks` buildings (30 m) between 10 m streets, streets on every side.
NavMeshGeometry cityGrid(int blocks);
// The footprint of building (bx, bz) of cityGrid.
Rect cityBuilding(int bx, int bz);

// Bakes with `settings`, failing the test (with Recast's reason) when the bake fails.
std::optional<NavMesh> bakeOrFail(const NavMeshGeometry& geometry, const BuildSettings& settings = {});

// True when the segment a-b, seen from above, passes through the inside of `rect` shrunk by `margin`.
bool crossesRect(glm::vec3 a, glm::vec3 b, Rect rect, float margin);
// True when any leg of the path crosses `rect` shrunk by `margin`.
bool pathCrossesRect(const NavPath& path, Rect rect, float margin);

// Length of the path along its corners (m).
float pathLength(const NavPath& path);

} // namespace engine::nav::testing
