/*
 * The first tests cover what a minimap keeps: the camera it shows, and an ordered set of
 * highlighted items. Both must cope with objects that are destroyed later and with null, which
 * logs a warning. The last test covers the projection, where a camera looking straight down turns
 * world points into map coordinates from 0 to 1.
 */
#include "engine/core/engine.hpp"
#include "engine/effects/minimap.hpp"
#include "engine/log/log.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

class Minimaps : public ::testing::Test {
protected:
    engine::MinimapItem& addItem(const char* name) {
        return engine.createObject(name).addComponent<engine::MinimapItem>();
    }

    engine::Engine engine;
    engine::Minimap& minimap = engine.createObject("Minimap").addComponent<engine::Minimap>();
};

TEST_F(Minimaps, ShowsTheChosenCamera) {
    std::vector<engine::Ref<engine::MinimapCamera>> cameras;
    for (const char* name : {"Drone0 Map", "Drone1 Map", "Drone2 Map"}) {
        cameras.emplace_back(engine.createObject(name).addComponent<engine::MinimapCamera>());
    }
    // Nothing is shown until a camera has been chosen.
    EXPECT_EQ(minimap.shownCamera(), nullptr);
    minimap.showCamera(cameras[2]);
    EXPECT_EQ(minimap.shownCamera(), cameras[2].get());
    minimap.showCamera(cameras[0]);
    EXPECT_EQ(minimap.shownCamera(), cameras[0].get());
}

TEST_F(Minimaps, DestroyedOrMissingCameraShowsNothing) {
    engine::log::CaptureSink log;
    auto& camera = engine.createObject("Map").addComponent<engine::MinimapCamera>();
    minimap.showCamera(camera);
    camera.gameObject().destroy();
    // Lets a frame pass after destroy before the minimap is asked again.
    engine.runFrame(0.02);
    EXPECT_EQ(minimap.shownCamera(), nullptr);
    minimap.showCamera(nullptr);
    EXPECT_EQ(minimap.shownCamera(), nullptr);
    // Exactly one warning, from showCamera(nullptr). Asking for the shown camera after its object
    // was destroyed gives null without a warning.
    EXPECT_EQ(log.count(engine::log::Level::Warning, "no minimap camera to show"), 1);
}

TEST_F(Minimaps, HighlightedSetKeepsEachItemOnceInTheOrderAdded) {
    auto& thief = addItem("Thief");
    auto& fake = addItem("Fake");
    auto& other = addItem("Other");
    minimap.addHighlightedItem(thief);
    minimap.addHighlightedItem(fake);
    // Adding the thief again neither duplicates it nor moves it behind the fake.
    minimap.addHighlightedItem(thief);
    EXPECT_EQ(minimap.highlightedItems(), (std::vector<engine::MinimapItem*>{&thief, &fake}));
    EXPECT_TRUE(minimap.isHighlighted(fake));
    EXPECT_FALSE(minimap.isHighlighted(other));
}

TEST_F(Minimaps, DestroyedItemsLeaveTheSetAndInactiveOnesStay) {
    auto& first = addItem("First");
    auto& second = addItem("Second");
    auto& hidden = addItem("Hidden");
    minimap.addHighlightedItem(first);
    minimap.addHighlightedItem(second);
    minimap.addHighlightedItem(hidden);
    // Only destruction takes an item out of the set; an inactive one keeps its place, so the
    // result is second, then hidden.
    hidden.gameObject().setActive(false);
    first.gameObject().destroy();
    engine.runFrame(0.02);
    EXPECT_EQ(minimap.highlightedItems(), (std::vector<engine::MinimapItem*>{&second, &hidden}));
}

TEST_F(Minimaps, MissingItemWarnsAndIsNotAdded) {
    engine::log::CaptureSink log;
    minimap.addHighlightedItem(nullptr);
    EXPECT_TRUE(minimap.highlightedItems().empty());
    EXPECT_EQ(log.count(engine::log::Level::Warning, "no minimap item to highlight"), 1);
}

struct MapPointCase {
    const char* what;
    glm::vec3 point;
    glm::vec2 expected;
};

TEST(MinimapCamera, WorldPointsFallOnTheMapSeenFromAbove) {
    engine::Engine engine;
    engine::GameObject& object = engine.createObject("Map Camera");
    object.transform().setPosition({10, 100, 20});
    // A pitch of 90 degrees turns the view straight down, with +z towards the top of the map and
    // +x to the right. The camera stands over (10, 20) in x and z.
    object.transform().setEulerAngles({90, 0, 0});
    auto& camera = object.addComponent<engine::MinimapCamera>();
    // Half the height of the view, so the map spans 80 m. For x = 30: (30 - 10) / 80 + 0.5 = 0.75.
    // The height of a point does not matter, as its y of 5 shows.
    camera.orthographicSize = 40.0f;
    const MapPointCase cases[] = {
        {"right below: the centre", {10, 0, 20}, {0.5f, 0.5f}},
        {"40 m north (+z): the top edge", {10, 0, 60}, {0.5f, 1.0f}},
        {"20 m east (+x): three quarters across", {30, 5, 20}, {0.75f, 0.5f}},
        {"40 m south-west: the lower-left corner", {-30, 0, -20}, {0.0f, 0.0f}},
    };
    for (const MapPointCase& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec2 map = camera.worldToMapPoint(c.point);
        EXPECT_NEAR(map.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(map.y, c.expected.y, 1e-4f);
        // A frame's points through one matrix land on the same bits.
        EXPECT_EQ(engine::MinimapCamera::mapPoint(camera.worldToClip(), c.point), map);
    }
    // An aspect of 2 doubles the half width to 80 m, so a point 80 m east of the camera falls on
    // the right edge.
    const glm::vec2 wide = camera.worldToMapPoint({90, 0, 20}, 2.0f);
    EXPECT_NEAR(wide.x, 1.0f, 1e-4f);
    EXPECT_EQ(engine::MinimapCamera::mapPoint(camera.worldToClip(2.0f), {90, 0, 20}), wide);
}

} // namespace
