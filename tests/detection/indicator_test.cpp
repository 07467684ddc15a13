// The target indicator's three looks: marker near the centre, nothing away from it, arrow at the edge.
#include "detection/dynamic_ui.hpp"
#include "engine/camera/camera_view_system.hpp"
#include "engine/core/engine.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Drives a DynamicUI through whole engine frames and reads back the image it controls: enabled or
// not, sprite, position, rotation and scale. A table of cases feeds one parameterised test, whose
// fixture builds a camera, an indicator and a target. The single tests further down use a smaller
// scene for exact boundaries and for a target that goes away. The target and the threshold have to
// be set before runFrame, because the look is refreshed by the frame.
constexpr double kFrame = 1.0 / 60.0;

enum class Look { Marker, Hidden, Arrow };

// A Hidden case leaves position empty, since the test returns before comparing it, and
// arrowDegrees is read for Arrow alone.
struct IndicatorCase {
    const char* name;
    glm::vec3 target; // world point; the camera sits at the origin looking along +z
    engine::ScreenSize screen;
    Look look;
    glm::vec2 position;     // expected marker or arrow position, pixels
    float arrowDegrees = 0; // expected rotation about the screen's normal
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name on
// failure instead of its raw bytes, so it has to stay in the namespace of IndicatorCase.
void PrintTo(const IndicatorCase& c, std::ostream* out) {
    *out << c.name;
}

// Half the view's width at depth 10 on a 16:9 screen with the default 60 degree field of view.
const float kHalfWidthAt10 = 10.0f * std::tan(glm::radians(30.0f)) * (1920.0f / 1080.0f);

// Offsets are shares of the half width: 0.7 gives a viewport x of 0.85, which is 0.35 from the
// centre and so outside the circle. Arrows are expected 50 pixels inside the edge (1920 - 50 =
// 1870) and point up at 0 degrees, hence -90 for one pointing right. On the 80 pixel wide screen
// the two margins cross (50 from the left, 30 from the right), and the left one is expected to
// win.
const IndicatorCase kCases[] = {
    {"Centre", {0.0f, 0.0f, 10.0f}, {1920, 1080}, Look::Marker, {960.0f, 540.0f}},
    {"OffCentreOnScreen", {0.7f * kHalfWidthAt10, 0.0f, 10.0f}, {1920, 1080}, Look::Hidden, {}},
    // The marker shows within 0.3 viewport units of the centre: x = 0.5 + 0.5 * (offset / half width).
    {"JustInsideTheCentreCircle",
     {0.58f * kHalfWidthAt10, 0.0f, 10.0f},
     {1920, 1080},
     Look::Marker,
     {960.0f * 1.58f, 540.0f}},
    {"JustOutsideTheCentreCircle", {0.62f * kHalfWidthAt10, 0.0f, 10.0f}, {1920, 1080}, Look::Hidden, {}},
    {"JustOffTheRightEdge",
     {1.1f * kHalfWidthAt10, 0.0f, 10.0f},
     {1920, 1080},
     Look::Arrow,
     {1870.0f, 540.0f},
     -90.0f},
    {"StraightBehind",
     {0.0f, 0.0f, -10.0f},
     {1920, 1080},
     Look::Arrow,
     {50.0f, 50.0f},
     glm::degrees(std::atan2(-1080.0f, -1920.0f)) - 90.0f},
    {"DepthExactlyZero", {3.0f, 0.0f, 0.0f}, {1920, 1080}, Look::Arrow, {1870.0f, 540.0f}, -90.0f},
    {"NarrowScreen", {20.0f, 0.0f, 10.0f}, {80, 600}, Look::Arrow, {50.0f, 300.0f}, -90.0f},
};

class IndicatorTest : public ::testing::TestWithParam<IndicatorCase> {
protected:
    engine::Engine engine;
    DynamicUI* indicator = nullptr;
    engine::Image* image = nullptr;

    // The centre threshold is not set here, so the table's 0.3 rests on the component's default.
    void SetUp() override {
        engine.system<engine::CameraViewSystem>().setScreenSize(GetParam().screen);
        engine::Engine::BuildScope scope(engine);
        engine.createObject("Main Camera").addComponent<engine::Camera>().isMain = true;
        auto& marker = engine.createObject("Indicator");
        indicator = &marker.addComponent<DynamicUI>();
        image = &engine.createObject("Marker", &marker).addComponent<engine::Image>();
        indicator->uiImage = image;
        indicator->onScreenSprite = "Marker";
        indicator->offScreenSprite = "Arrow";
        indicator->onScreenScale = {1.5f, 1.5f};
        indicator->offScreenScale = {0.5f, 0.5f};
        indicator->targetTransform = engine.createObject("Target");
    }
};

TEST_P(IndicatorTest, ShowsTheRightLookInTheRightPlace) {
    const IndicatorCase& c = GetParam();
    EXPECT_FALSE(image->enabled()); // disabled when created
    indicator->targetTransform->transform().setPosition(c.target);
    engine.runFrame(kFrame);
    const engine::Transform& placed = image->transform();
    switch (c.look) {
    case Look::Hidden:
        EXPECT_FALSE(image->enabled());
        // Where a hidden image was last placed does not matter, so the position checks after the
        // switch are skipped.
        return;
    case Look::Marker:
        EXPECT_TRUE(image->enabled());
        EXPECT_EQ(image->sprite, "Marker");
        // A quaternion and its negative are the same rotation, so a w of 1 or -1 means an upright
        // marker.
        EXPECT_NEAR(std::abs(placed.rotation().w), 1.0f, 1e-6f);
        EXPECT_EQ(placed.localScale(), glm::vec3(1.5f, 1.5f, 0.0f));
        break;
    case Look::Arrow: {
        EXPECT_TRUE(image->enabled());
        EXPECT_EQ(image->sprite, "Arrow");
        const glm::quat expected = glm::angleAxis(glm::radians(c.arrowDegrees), glm::vec3(0.0f, 0.0f, 1.0f));
        // The dot product of two unit quaternions is the cosine of half the angle between them,
        // with either sign allowed. The tolerance of 1e-5 lets about half a degree through.
        EXPECT_NEAR(std::abs(glm::dot(placed.rotation(), expected)), 1.0f, 1e-5f);
        EXPECT_EQ(placed.localScale(), glm::vec3(0.5f, 0.5f, 0.0f));
        break;
    }
    }
    EXPECT_NEAR(placed.position().x, c.position.x, 0.01f);
    EXPECT_NEAR(placed.position().y, c.position.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, IndicatorTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<IndicatorCase>& info) { return info.param.name; });

// A main camera at the origin looking along +z, an indicator with its marker image and a target.
struct IndicatorScene {
    IndicatorScene() {
        camera.isMain = true;
        indicator.uiImage = image;
        indicator.targetTransform = target;
    }

    // The engine comes first because members are initialised in the order of declaration and those
    // below are made from it. The constructor's body then only links them.
    engine::Engine engine;
    engine::Camera& camera = engine.createObject("Main Camera").addComponent<engine::Camera>();
    engine::GameObject& marker = engine.createObject("Indicator");
    DynamicUI& indicator = marker.addComponent<DynamicUI>();
    engine::Image& image = engine.createObject("Marker", &marker).addComponent<engine::Image>();
    engine::GameObject& target = engine.createObject("Target");
};

TEST(Indicator, AViewportEdgeCountsAsOffScreen) {
    IndicatorScene scene;
    scene.indicator.offScreenSprite = "Arrow";
    scene.indicator.centerThreshold = 10.0f; // any on-screen point would show the marker
    const engine::Camera& camera = scene.camera;
    // Walk float by float to the world point whose viewport x is exactly 1.
    float x = kHalfWidthAt10;
    // The projection rounds, so an x worked out by hand could miss 1 by a float step. The cap ends
    // the walk if no float lands on 1, and the assertion after it then stops the test.
    for (int i = 0; i < 10000 && camera.worldToViewportPoint({x, 0.0f, 10.0f}).x != 1.0f; ++i) {
        x = std::nextafter(x, camera.worldToViewportPoint({x, 0.0f, 10.0f}).x < 1.0f ? 1e9f : -1e9f);
    }
    ASSERT_EQ(camera.worldToViewportPoint({x, 0.0f, 10.0f}).x, 1.0f);
    scene.target.transform().setPosition({x, 0.0f, 10.0f});
    scene.engine.runFrame(kFrame);
    EXPECT_TRUE(scene.image.enabled());
    EXPECT_EQ(scene.image.sprite, "Arrow");
}

TEST(Indicator, ATargetExactlyAtTheThresholdIsHiddenAndJustInsideItShowsTheMarker) {
    IndicatorScene scene;
    scene.target.transform().setPosition({0.4f * kHalfWidthAt10, 0.0f, 10.0f});
    const glm::vec3 viewport = scene.camera.worldToViewportPoint(scene.target.transform().position());
    const float fromCentre = glm::length(glm::vec2(viewport.x, viewport.y) - glm::vec2(0.5f));
    // At 0.4 of the half width the viewport x is 0.7, about 0.2 from the centre. Taking the
    // measured distance itself as the threshold makes the two equal, which must still hide the
    // marker.
    scene.indicator.centerThreshold = fromCentre;
    scene.engine.runFrame(kFrame);
    EXPECT_FALSE(scene.image.enabled());
    // The next float above the distance is the smallest threshold that has to show the marker.
    scene.indicator.centerThreshold = std::nextafter(fromCentre, 1.0f);
    scene.engine.runFrame(kFrame);
    EXPECT_TRUE(scene.image.enabled());
}

TEST(Indicator, WithoutATargetKeepsItsLastLook) {
    IndicatorScene scene;
    scene.target.transform().setPosition({0.0f, 0.0f, 10.0f});
    scene.engine.runFrame(kFrame);
    ASSERT_TRUE(scene.image.enabled());
    const glm::vec3 shownAt = scene.image.transform().position();
    // With nothing left to follow, the next frame must neither hide the image nor move it.
    scene.indicator.targetTransform.reset();
    scene.engine.runFrame(kFrame);
    EXPECT_TRUE(scene.image.enabled());
    EXPECT_EQ(scene.image.transform().position(), shownAt);
}

} // namespace
