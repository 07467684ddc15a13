#pragma once
// A 200 m x 200 m city for the benchmarks: 10 m streets between 30 m blocks; each block is a raised
// sidewalk ring around a building, or a park.
#include "engine/nav/nav_geometry.hpp"

#include <random>

namespace bench_nav {

inline constexpr float kCitySize = 200.0f;
inline constexpr float kStreetWidth = 10.0f;
inline constexpr float kBlockPitch = 40.0f; // street + block
inline constexpr float kSidewalkWidth = 2.0f;
inline constexpr float kKerbHeight = 0.15f;

inline constexpr std::int8_t kRoad = 1;
inline constexpr std::int8_t kSidewalk = 2;
inline constexpr std::int8_t kPark = 3;

inline void addFloor(engine::nav::NavMeshGeometry& g, float x0, float z0, float x1, float z1, float y,
                     std::int8_t area) {
    g.addQuad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}, area);
}

inline engine::nav::NavMeshGeometry makeCity() {
    engine::nav::NavMeshGeometry g;
    g.names.add("Road", kRoad);
    g.names.add("Sidewalk", kSidewalk);
    g.names.add("Park", kPark);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> height(8.0f, 30.0f);
    const int blocks = static_cast<int>(kCitySize / kBlockPitch);
    for (int i = 0; i < blocks; ++i) {
        const float s = i * kBlockPitch;
        // One street along x and one along z per block row; they overlap at crossings.
        addFloor(g, 0.0f, s, kCitySize, s + kStreetWidth, 0.0f, kRoad);
        addFloor(g, s, 0.0f, s + kStreetWidth, kCitySize, 0.0f, kRoad);
    }
    for (int bx = 0; bx < blocks; ++bx) {
        for (int bz = 0; bz < blocks; ++bz) {
            const float x0 = bx * kBlockPitch + kStreetWidth;
            const float z0 = bz * kBlockPitch + kStreetWidth;
            const float x1 = x0 + kBlockPitch - kStreetWidth;
            const float z1 = z0 + kBlockPitch - kStreetWidth;
            if ((bx + 2 * bz) % 7 == 3) {
                addFloor(g, x0, z0, x1, z1, 0.0f, kPark);
                continue;
            }
            const float w = kSidewalkWidth;
            addFloor(g, x0, z0, x1, z0 + w, kKerbHeight, kSidewalk);
            addFloor(g, x0, z1 - w, x1, z1, kKerbHeight, kSidewalk);
            addFloor(g, x0, z0 + w, x0 + w, z1 - w, kKerbHeight, kSidewalk);
            addFloor(g, x1 - w, z0 + w, x1, z1 - w, kKerbHeight, kSidewalk);
            g.addBox({x0 + w, kKerbHeight, z0 + w}, {x1 - w, kKerbHeight + height(random), z1 - w});
        }
    }
    return g;
}

} // namespace bench_nav
