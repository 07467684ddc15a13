// The offender on the minimap: a blip where it lies on the map, a pointer on the map's rim towards it
// when it lies beyond, the distance beside it, the drone's heading, and nothing while the indicator is
// hidden.
#include "detection/minimap_offender_marker.hpp"
#include "engine/core/engine.hpp"
#include "engine/effects/minimap_camera.hpp"
#include "engine/math/math.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Builds a canvas with a square map, a drone with a camera looking down, and an offender, then
// runs frames and reads the marker's pieces back as screen rectangles, angles and text. The
// fixture links the marker to the map, which is given the camera to show, and to the indicator,
// whose target is the offender. The tests change the world first and run a frame after, as the
// pieces catch up during the frame. The constants here give both the scene and most of the
// expected places.
constexpr double kFrame = 1.0 / 60.0;
// Half of this, 150, is written out in the cases and in the heading test as the map's centre, so a
// change of the side has to be made there too.
constexpr float kMapUnits = 300.0f;  // the map's side on a canvas of one unit per pixel
constexpr float kHalfMetres = 45.0f; // the map's camera shows 90 m across
// 300 units over 90 m is 3.33 units a metre, so an offender 30 m ahead lies 100 units above the
// map's centre.
constexpr float kUnitsPerMetre = kMapUnits / (2.0f * kHalfMetres);
constexpr float kDroneHeight = 20.0f;
// Distance of the pointer's centre from the map's edge, which leaves 150 - 22 = 128 units between
// the map's centre and the rim.
constexpr float kRim = 22.0f;
const glm::vec2 kMapCorner{50.0f, 50.0f}; // the map's lower-left corner on the screen

enum class Shows { Blip, Pointer };

// The angle counts anticlockwise from straight up, so right is -90 and the upper left corner 45.
// It is compared for a pointer only.
struct MarkerCase {
    const char* name;
    glm::vec3 offender; // the drone hovers at (0, 20, 0) facing +z: the map's up is +z, its right +x
    Shows shows;
    glm::vec2 at; // the blip's or pointer's place, canvas units from the map's lower-left corner
    float pointerDegrees = 0.0f;
};

void PrintTo(const MarkerCase& c, std::ostream* out) {
    *out << c.name;
}

// For the offender at (100, 50) x covers the 128 units to the rim first, so y gets 128 * 0.5 = 64
// and the pointer sits at (278, 214). Towards the upper left corner both axes reach the rim
// together, at (22, 278).
const MarkerCase kCases[] = {
    {"AheadOnTheMap", {0.0f, 0.0f, 30.0f}, Shows::Blip, {150.0f, 150.0f + 30.0f * kUnitsPerMetre}},
    {"RightOnTheMap", {30.0f, 0.0f, 0.0f}, Shows::Blip, {150.0f + 30.0f * kUnitsPerMetre, 150.0f}},
    {"FarEastOnTheRightRim", {200.0f, 0.0f, 0.0f}, Shows::Pointer, {kMapUnits - kRim, 150.0f}, -90.0f},
    {"FarBehindOnTheLowerRim", {0.0f, 0.0f, -300.0f}, Shows::Pointer, {150.0f, kRim}, 180.0f},
    {"FarAheadLeftOnTheUpperLeftCorner",
     {-100.0f, 0.0f, 100.0f},
     Shows::Pointer,
     {kRim, kMapUnits - kRim},
     45.0f},
    // Scaled back onto the rim along its own direction: x reaches the rim first.
    {"FarEastALittleAhead",
     {100.0f, 0.0f, 50.0f},
     Shows::Pointer,
     {kMapUnits - kRim, 150.0f + (150.0f - kRim) * 0.5f},
     glm::degrees(std::atan2(0.5f, 1.0f)) - 90.0f},
};

class MinimapMarkerTest : public ::testing::Test {
protected:
    MinimapMarkerTest() {
        engine.system<engine::Screen>().setSize(1920, 1080);
        engine::GameObject& canvas = engine.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        // The rectangle is placed by its centre, so half the side is added to the corner: it sits
        // at (200, 200) and covers 50 to 350 on both axes.
        map = &rect("Minimap", canvas, kMapCorner + glm::vec2(kMapUnits * 0.5f), glm::vec2(kMapUnits));
        minimap = &map->addComponent<engine::Minimap>();
        marker = &map->addComponent<MinimapOffenderMarker>();
        marker->minimap = *minimap;
        marker->rimInset = kRim;
        marker->blip = piece("Blip");
        marker->edgePointer = piece("Pointer");
        marker->droneHeading = piece("Heading");
        engine::GameObject& label = rect("Distance", *map, glm::vec2(kMapUnits * 0.5f), {110.0f, 40.0f});
        marker->distanceText = label.addComponent<engine::Text>();

        drone = &engine.createObject("Drone");
        drone->transform().setPosition({0.0f, kDroneHeight, 0.0f});
        // As a child of the drone the camera moves and turns with it. The pitch of 90 degrees
        // makes it look straight down, with the drone's forward direction up on the map.
        eye = &engine.createObject("MinimapCamera", drone);
        eye->transform().setLocalPosition({0.0f, 80.0f, 0.0f});
        eye->transform().setLocalRotation(engine::quatFromEuler({90.0f, 0.0f, 0.0f}));
        auto& camera = eye->addComponent<engine::MinimapCamera>();
        // The orthographic size is half the view's extent, so 45 shows 90 m.
        camera.orthographicSize = kHalfMetres;
        minimap->showCamera(camera);

        engine::GameObject& indicatorObject = engine.createObject("OnScreenIndicator");
        indicator = &indicatorObject.addComponent<DynamicUI>();
        offender = &engine.createObject("Offender");
        // The marker is never given the offender itself; it reaches it through the indicator's
        // target.
        indicator->targetTransform = *offender;
        marker->indicator = *indicator;
    }

    // With both anchors on the parent's lower-left corner, the size delta is the full size and the
    // anchored position is an offset from that corner.
    engine::GameObject& rect(const char* name, engine::GameObject& parent, glm::vec2 at, glm::vec2 size) {
        engine::GameObject& object = engine.createObject(name, &parent);
        auto& r = object.addComponent<engine::RectTransform>();
        r.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        r.setSizeDelta(size);
        r.setAnchoredPosition(at);
        return object;
    }
    engine::Image& piece(const char* name) {
        return rect(name, *map, glm::vec2(kMapUnits * 0.5f), {34.0f, 34.0f}).addComponent<engine::Image>();
    }
    static glm::vec2 centreOf(const engine::Image& image) {
        return image.gameObject().getComponent<engine::RectTransform>()->screenRect().center();
    }
    // The pieces turn about z alone, where q.z is the sine and q.w the cosine of half the angle.
    // As q and -q are the same rotation, the result may be a full turn off, so compare it through
    // angleBetween.
    static float degreesOf(const engine::Image& image) {
        const glm::quat q = image.transform().localRotation();
        return glm::degrees(2.0f * std::atan2(q.z, q.w));
    }
    // Takes the shorter way round: 170 and -170 are 340 apart, which becomes 20, and 180 and -180
    // are 360 apart, which becomes 0.
    static float angleBetween(float a, float b) {
        const float d = std::fmod(std::abs(a - b), 360.0f);
        return std::min(d, 360.0f - d);
    }

    // The pointers below lead to objects created in this engine, are filled in by the constructor
    // and are valid only while it lives.
    engine::Engine engine;
    engine::GameObject* map = nullptr;
    engine::Minimap* minimap = nullptr;
    MinimapOffenderMarker* marker = nullptr;
    engine::GameObject* drone = nullptr;
    engine::GameObject* eye = nullptr;
    DynamicUI* indicator = nullptr;
    engine::GameObject* offender = nullptr;
};

// Adds the parameter to the plain fixture, so the table's cases and the TEST_F tests share one
// setup.
class MinimapMarkerCases : public MinimapMarkerTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MinimapMarkerCases, MarksTheOffenderOnTheMapOrOnItsRim) {
    const MarkerCase& c = GetParam();
    offender->transform().setPosition(c.offender);
    engine.runFrame(kFrame);
    const bool blip = c.shows == Shows::Blip;
    EXPECT_EQ(marker->blip->gameObject().activeSelf(), blip);
    EXPECT_EQ(marker->edgePointer->gameObject().activeSelf(), !blip);
    EXPECT_EQ(marker->offenderOnMap(), blip);
    const engine::Image& shown = blip ? *marker->blip : *marker->edgePointer;
    const glm::vec2 centre = centreOf(shown);
    // The rectangle is in screen pixels while the case counts from the map's corner, so the corner
    // is added.
    EXPECT_NEAR(centre.x, kMapCorner.x + c.at.x, 0.5f);
    EXPECT_NEAR(centre.y, kMapCorner.y + c.at.y, 0.5f);
    if (!blip) {
        EXPECT_LT(angleBetween(degreesOf(shown), c.pointerDegrees), 0.1f) << degreesOf(shown);
    }
    // The distance from the drone in whole metres, on the map beside the marker.
    const float metres = glm::distance(glm::vec3(0.0f, kDroneHeight, 0.0f), c.offender);
    // The height counts too: 30 m ahead and 20 m below is sqrt(900 + 400) = 36.06, shown as 36 m.
    EXPECT_EQ(marker->distanceText->text, std::to_string(std::lround(metres)) + " m");
    EXPECT_TRUE(marker->distanceText->gameObject().activeSelf());
    const engine::UiRect label =
        marker->distanceText->gameObject().getComponent<engine::RectTransform>()->screenRect();
    const engine::UiRect mapRect = map->getComponent<engine::RectTransform>()->screenRect();
    // The label has to stay wholly on the map even when the marker sits on the rim or in a corner;
    // half a unit is left for rounding.
    EXPECT_GE(label.min.x, mapRect.min.x - 0.5f);
    EXPECT_GE(label.min.y, mapRect.min.y - 0.5f);
    EXPECT_LE(label.max.x, mapRect.max.x + 0.5f);
    EXPECT_LE(label.max.y, mapRect.max.y + 0.5f);
    EXPECT_FALSE(label.contains(centre)) << "the label covers the marker";
}

INSTANTIATE_TEST_SUITE_P(Cases, MinimapMarkerCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MarkerCase>& info) { return info.param.name; });

TEST_F(MinimapMarkerTest, NothingMarksTheOffenderWhileTheIndicatorIsHidden) {
    offender->transform().setPosition({0.0f, 0.0f, 30.0f});
    engine.runFrame(kFrame);
    ASSERT_TRUE(marker->blip->gameObject().activeSelf());
    indicator->gameObject().setActive(false); // a scan began
    engine.runFrame(kFrame);
    EXPECT_FALSE(marker->blip->gameObject().activeSelf());
    EXPECT_FALSE(marker->edgePointer->gameObject().activeSelf());
    EXPECT_FALSE(marker->distanceText->gameObject().activeSelf());
    // The heading belongs to the drone and not to the offender, so it stays while the indicator is
    // hidden.
    EXPECT_TRUE(marker->droneHeading->gameObject().activeSelf());
    // The indicator is shown again first, which leaves the missing target as the only reason for
    // the blip to stay away.
    indicator->gameObject().setActive(true);
    indicator->targetTransform = {};
    engine.runFrame(kFrame);
    EXPECT_FALSE(marker->blip->gameObject().activeSelf());
}

TEST_F(MinimapMarkerTest, TheHeadingArrowPointsWhereTheDroneFacesOnTheMap) {
    struct Heading {
        float droneYaw;
        float mapYaw; // the map camera's own turn in the world
        float arrowDegrees;
    };
    // The expected angle is the map's yaw minus the drone's: 0 - 90 = -90 points right. For the
    // drone facing south it is -180, the same direction as the 180 in the table.
    const Heading headings[] = {
        {0.0f, 0.0f, 0.0f},     // a map that turns with the drone: straight up
        {90.0f, 90.0f, 0.0f},   // the same, facing east
        {90.0f, 0.0f, -90.0f},  // a north-up map, the drone facing east: right
        {-90.0f, 0.0f, 90.0f},  // facing west: left
        {180.0f, 0.0f, 180.0f}, // facing south: down
    };
    for (const Heading& h : headings) {
        SCOPED_TRACE(testing::Message() << "drone " << h.droneYaw << ", map " << h.mapYaw);
        // The drone has to turn before its child: setting the camera's world rotation first would
        // let the drone's turn carry it round again.
        drone->transform().setRotation(engine::quatFromEuler({0.0f, h.droneYaw, 0.0f}));
        eye->transform().setRotation(engine::quatFromEuler({90.0f, h.mapYaw, 0.0f}));
        engine.runFrame(kFrame);
        ASSERT_TRUE(marker->droneHeading->gameObject().activeSelf());
        EXPECT_LT(angleBetween(degreesOf(*marker->droneHeading), h.arrowDegrees), 0.1f)
            << degreesOf(*marker->droneHeading);
        // The camera hangs straight above the drone, so the arrow stays at the map's centre
        // whatever the two yaws are.
        const glm::vec2 centre = centreOf(*marker->droneHeading);
        EXPECT_NEAR(centre.x, kMapCorner.x + 150.0f, 0.5f);
        EXPECT_NEAR(centre.y, kMapCorner.y + 150.0f, 0.5f);
    }
    // No camera shown: nothing on the map.
    minimap->showCamera({});
    engine.runFrame(kFrame);
    EXPECT_FALSE(marker->droneHeading->gameObject().activeSelf());
    EXPECT_FALSE(marker->blip->gameObject().activeSelf());
}

TEST_F(MinimapMarkerTest, TheDistanceLabelKeepsOffTheDronesArrowAndTheBlip) {
    const auto rectOf = [](const engine::GameObject& object) {
        return object.getComponent<engine::RectTransform>()->screenRect();
    };
    // One axis that separates the rectangles is enough, and touching edges count as apart.
    const auto apart = [](const engine::UiRect& a, const engine::UiRect& b) {
        return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
    };
    // All four lie within 12 m of the drone on the ground, so the blip is at most 12 * 3.33 = 40
    // units from the centre, where the heading arrow leaves the label little room.
    for (const glm::vec3 at : {glm::vec3(0.0f, 0.0f, 12.0f), glm::vec3(0.0f, 0.0f, -12.0f),
                               glm::vec3(8.0f, 0.0f, 4.0f), glm::vec3(-3.0f, 0.0f, -9.0f)}) {
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.z);
        offender->transform().setPosition(at);
        engine.runFrame(kFrame);
        ASSERT_TRUE(marker->offenderOnMap());
        const engine::UiRect label = rectOf(marker->distanceText->gameObject());
        EXPECT_TRUE(apart(label, rectOf(marker->droneHeading->gameObject())));
        // Only the blip's centre has to stay clear; its rectangle may overlap the label's.
        EXPECT_FALSE(label.contains(centreOf(*marker->blip)));
    }
}

TEST_F(MinimapMarkerTest, AFrameWithNothingMovedLeavesThePiecesAlone) {
    // The change stamp serves as evidence of a write to a piece's transform: it must be equal
    // after an idle frame and greater after a real move.
    const auto stampOf = [](const engine::Component& piece) { return piece.transform().changeStamp(); };
    offender->transform().setPosition({200.0f, 0.0f, 0.0f}); // beyond the map: the pointer does not pulse
    engine.runFrame(kFrame);
    ASSERT_TRUE(marker->offenderBeyondMap());
    const std::uint64_t pointer = stampOf(*marker->edgePointer);
    const std::uint64_t heading = stampOf(*marker->droneHeading);
    const std::uint64_t label = stampOf(*marker->distanceText);
    // The first frame placed the pieces; this one sees the same input and must leave their
    // transforms unwritten.
    engine.runFrame(kFrame);
    EXPECT_EQ(stampOf(*marker->edgePointer), pointer);
    EXPECT_EQ(stampOf(*marker->droneHeading), heading);
    EXPECT_EQ(stampOf(*marker->distanceText), label);

    // A little further along the same bearing: the pointer stays, the label still reads 201 m.
    offender->transform().setPosition({200.3f, 0.0f, 0.0f});
    engine.runFrame(kFrame);
    // Due east the rim point and the angle do not depend on the distance, and sqrt(200.3² + 20²) =
    // 201.30 rounds to 201 just as 201.00 did.
    EXPECT_EQ(stampOf(*marker->edgePointer), pointer);
    EXPECT_EQ(marker->distanceText->text, "201 m");

    // Moved round the rim and away: the pointer, its turn and the label follow.
    offender->transform().setPosition({200.0f, 0.0f, 60.0f});
    engine.runFrame(kFrame);
    // The direction (200, 60) lifts the rim point by 128 * 0.3 = 38.4 units and turns the pointer
    // to 16.7 - 90 = -73.3 degrees. The distance becomes 209.8, shown as 210 m.
    EXPECT_GT(stampOf(*marker->edgePointer), pointer);
    EXPECT_LT(angleBetween(degreesOf(*marker->edgePointer), glm::degrees(std::atan2(60.0f, 200.0f)) - 90.0f),
              0.1f);
    EXPECT_EQ(marker->distanceText->text,
              std::to_string(std::lround(
                  glm::distance(glm::vec3(0.0f, kDroneHeight, 0.0f), glm::vec3(200.0f, 0.0f, 60.0f)))) +
                  " m");
    // The drone and the camera have not turned, so the heading still goes unwritten.
    EXPECT_EQ(stampOf(*marker->droneHeading), heading);
}

TEST(MinimapMarkerLabel, ReadsWholeMetres) {
    // Rounds to the nearest metre with halves going up: 85.5 is exact as a float, so it tests the
    // tie itself, and anything under half a metre reads 0 m.
    EXPECT_EQ(MinimapOffenderMarker::distanceLabel(85.4f), "85 m");
    EXPECT_EQ(MinimapOffenderMarker::distanceLabel(85.5f), "86 m");
    EXPECT_EQ(MinimapOffenderMarker::distanceLabel(0.2f), "0 m");
    EXPECT_EQ(MinimapOffenderMarker::distanceLabel(1234.0f), "1234 m");
}

} // namespace
