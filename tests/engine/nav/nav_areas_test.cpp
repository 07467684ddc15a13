/*
 * Tests the table that maps area names to numbers, first on its own and then as carried by a baked
 * mesh. Lookups work in both directions and report a miss through their return value. Registration
 * either succeeds or leaves the table as it was.
 */
#include "engine/nav/nav_fixtures.hpp"

#include <gtest/gtest.h>
#include <string>

namespace engine::nav {
namespace {

TEST(NavAreas, NumbersByName) {
    NavAreas areas;
    ASSERT_TRUE(areas.add("Road", 3));
    ASSERT_TRUE(areas.add("Park", 15));
    const struct {
        const char* name;
        int area;
    } cases[] = {
        {"Walkable", 0},  // always there
        {"Road", 3},      //
        {"Park", 15},     // the highest number a mask can filter
        {"Sidewalk", -1}, // never registered
        {"road", -1},     // names are case-sensitive
        {"AllAreas", -1}, // a mask name of the car AI, not an area
        {"", -1},         //
    };
    for (const auto& c : cases) {
        // A miss has to be -1, because 0 is a real area.
        EXPECT_EQ(areas.areaFromName(c.name), c.area) << c.name;
    }
    EXPECT_EQ(areas.nameOf(3), "Road");
    // A free number and one outside the table both read as an empty name.
    EXPECT_EQ(areas.nameOf(4), "");
    EXPECT_EQ(areas.nameOf(16), "");
    EXPECT_EQ(areas.nameOf(-1), "");
}

TEST(NavAreas, RefusesBadRegistrationsAndKeepsTheTable) {
    NavAreas areas;
    ASSERT_TRUE(areas.add("Road", 1));
    const struct {
        std::string name;
        int area;
    } refused[] = {
        {"Road", 2},                                   // name taken
        {"Grass", 1},                                  // number taken
        {"Grass", 0},                                  // Walkable's number
        {"Grass", kMaxAreas},                          // Detour filters 16 flag bits only
        {"Grass", -1},                                 //
        {"", 2},                                       //
        {std::string(kMaxAreaNameLength + 1, 'x'), 2}, //
    };
    // Compared as a whole after the loop, so a refused call that changed part of the table would
    // show up.
    const NavAreas before = areas;
    for (const auto& r : refused) {
        EXPECT_FALSE(areas.add(r.name, r.area)) << r.name << " " << r.area;
    }
    EXPECT_EQ(areas, before);
    // The longest permitted name fits, and number 2 is still free because the refused calls did
    // not claim it.
    EXPECT_TRUE(areas.add(std::string(kMaxAreaNameLength, 'x'), 2));
}

// The names are registered on the geometry, and the bake has to copy them into the mesh.
TEST(NavAreas, BakedMeshKnowsTheGeometrysNames) {
    const auto mesh = testing::bakeOrFail(testing::stripsFixture());
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->areaFromName("Walkable"), 0);
    EXPECT_EQ(mesh->areaFromName("Road"), testing::kRoadArea);
    EXPECT_EQ(mesh->areaFromName("Grass"), testing::kGrassArea);
    EXPECT_EQ(mesh->areaFromName("Water"), -1);
}

} // namespace
} // namespace engine::nav
