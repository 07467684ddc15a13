/*
 * Builds the scene from plain arithmetic with no random input, so the same car count gives the
 * same numbers on each call. The ground grid comes first, then the buildings and the four walls in
 * one list, then the cars, which are placed in the gaps the block spacing leaves.
 */
#include "physics/city_layout.hpp"

namespace physics_bench {

CityLayout makeCityLayout(int carCount) {
    CityLayout city;
    constexpr int kCells = 100;
    constexpr float kCell = 2.0f;
    constexpr float kHalf = 0.5f * kCells * kCell;
    for (int z = 0; z <= kCells; ++z) {
        for (int x = 0; x <= kCells; ++x) {
            city.groundVertices.push_back(
                {-kHalf + kCell * static_cast<float>(x), 0.0f, -kHalf + kCell * static_cast<float>(z)});
        }
    }
    for (int z = 0; z < kCells; ++z) {
        for (int x = 0; x < kCells; ++x) {
            // Vertices lie row by row, kCells + 1 to a row. Cell x = 2, z = 1 has corner 103,
            // right 104 and up 204. Both triangles wind so that their normals point to +y.
            const auto corner = static_cast<std::uint32_t>(z * (kCells + 1) + x);
            const std::uint32_t right = corner + 1;
            const auto up = static_cast<std::uint32_t>(corner + kCells + 1);
            city.groundIndices.insert(city.groundIndices.end(), {corner, up, right, right, up, up + 1});
        }
    }
    // Blocks every 25 m, 17 m wide, 10 to 38 m tall.
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 8; ++j) {
            // The remainder runs from 0 to 7: i = 1, j = 1 gives 20 % 8 = 4, so 26 m.
            const float height = 10.0f + static_cast<float>((i * 7 + j * 13) % 8) * 4.0f;
            city.buildings.push_back({{-87.5f + 25.0f * static_cast<float>(i), 0.5f * height,
                                       -87.5f + 25.0f * static_cast<float>(j)},
                                      {17.0f, height, 17.0f}});
        }
    }
    // Centred half a thickness outside the ground, so the inner face sits on its edge.
    city.buildings.push_back({{0.0f, 1.5f, kHalf + 0.5f}, {2.0f * kHalf, 3.0f, 1.0f}});
    city.buildings.push_back({{0.0f, 1.5f, -kHalf - 0.5f}, {2.0f * kHalf, 3.0f, 1.0f}});
    city.buildings.push_back({{kHalf + 0.5f, 1.5f, 0.0f}, {1.0f, 3.0f, 2.0f * kHalf}});
    city.buildings.push_back({{-kHalf - 0.5f, 1.5f, 0.0f}, {1.0f, 3.0f, 2.0f * kHalf}});
    // Seven streets along z, two lanes each, cars 30 m apart in a lane, each with at least 60 m of
    // street ahead.
    for (int n = 0; n < carCount; ++n) {
        // Streets fill first, then lanes, then slots: car 17 gets street 3, lane 0, slot 1, so x =
        // 2 and z = -60.
        const int street = n % 7;
        const int lane = (n / 7) % 2;
        const auto slot = static_cast<float>(n / 14);
        const float x = -75.0f + 25.0f * static_cast<float>(street) + (lane ? -2.0f : 2.0f);
        const float z = lane ? 90.0f - 30.0f * slot : -90.0f + 30.0f * slot;
        city.cars.push_back({{x, kCarHeight, z}, lane ? 180.0f : 0.0f});
    }
    return city;
}

} // namespace physics_bench
