#include "engine/ui/portrait_placement.hpp"
#include "ui_fixture.hpp"

#include <cctype>
#include <cmath>
#include <ostream>

namespace {

using UiLayout = test::UiFixture;

void expectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A test name from a case's description: letters and digits kept, the rest '_'.
std::string caseName(std::string name) {
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return name;
}

struct ScalingCase {
    const char* what;
    int width;
    int height;
    float match;
    float expectedScale;
    // Test names stay stable: print the case by its name, not its bytes.
    friend void PrintTo(const ScalingCase& c, std::ostream* out) { *out << c.what; }
};

class UiCanvasScaling : public test::UiFixture, public ::testing::WithParamInterface<ScalingCase> {};

// A 200x100 box pinned to the upper-right corner, 100 units in from the right and 50 down.
TEST_P(UiCanvasScaling, CornerPinnedRectFollowsTheScreenAtAnyResolution) {
    const ScalingCase& c = GetParam();
    engine.system<engine::Screen>().setSize(c.width, c.height);
    canvas->setMatchWidthOrHeight(c.match);
    engine::GameObject& box = engine.createObject("box", canvasObject);
    auto& rect = box.addComponent<engine::RectTransform>();
    rect.setAnchors(glm::vec2(1.0f), glm::vec2(1.0f));
    rect.setPivot(glm::vec2(1.0f));
    rect.setSizeDelta({200.0f, 100.0f});
    rect.setAnchoredPosition({-100.0f, -50.0f});

    EXPECT_NEAR(canvas->scaleFactor(), c.expectedScale, 1e-4f);
    const float s = c.expectedScale;
    const engine::UiRect screen = rect.screenRect();
    expectNear(screen.max, {c.width - 100.0f * s, c.height - 50.0f * s});
    expectNear(screen.min, {c.width - 300.0f * s, c.height - 150.0f * s});
    // The Transform's world position is the pivot's screen point.
    expectNear(glm::vec2(box.transform().position()), screen.max);
}

INSTANTIATE_TEST_SUITE_P(
    Ui, UiCanvasScaling,
    ::testing::Values(ScalingCase{"reference", 1920, 1080, 0.5f, 1.0f},
                      ScalingCase{"same aspect, two thirds", 1280, 720, 0.5f, 2.0f / 3.0f},
                      ScalingCase{"same aspect, double", 3840, 2160, 0.0f, 2.0f},
                      // Wider than the reference: width, height or their geometric middle rules.
                      ScalingCase{"wide, match width", 2560, 1080, 0.0f, 4.0f / 3.0f},
                      ScalingCase{"wide, match height", 2560, 1080, 1.0f, 1.0f},
                      ScalingCase{"wide, match half", 2560, 1080, 0.5f, 1.1547005f},
                      ScalingCase{"portrait, match width", 1080, 1920, 0.0f, 0.5625f}),
    [](const ::testing::TestParamInfo<ScalingCase>& info) { return caseName(info.param.what); });

TEST_F(UiLayout, ResizingTheScreenMovesPinnedRectsWithoutAnyCallFromTheGame) {
    engine::RectTransform& rect = rectAt("box", {0.0f, 0.0f}, {100.0f, 100.0f});
    rect.setAnchors(glm::vec2(1.0f), glm::vec2(1.0f));
    expectNear(glm::vec2(rect.transform().position()), {1920.0f, 1080.0f});
    engine.system<engine::Screen>().setSize(1280, 720);
    engine.runFrame(0.02);
    expectNear(glm::vec2(rect.transform().position()), {1280.0f, 720.0f});
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0.0f));
}

// Each setting changes the canvas's size at once, the screen's size staying the same.
TEST_F(UiLayout, CanvasSizeFollowsEverySettingChange) {
    engine.system<engine::Screen>().setSize(2560, 1080);
    canvas->setMatchWidthOrHeight(0.0f);
    expectNear(canvas->size(), {1920.0f, 810.0f});
    canvas->setMatchWidthOrHeight(1.0f);
    expectNear(canvas->size(), {2560.0f, 1080.0f});
    canvas->setReferenceResolution({1280.0f, 720.0f});
    expectNear(canvas->size(), {2560.0f / 1.5f, 720.0f});
    canvas->setScaleMode(engine::CanvasScaleMode::ConstantPixelSize);
    expectNear(canvas->size(), {2560.0f, 1080.0f});
    canvas->setConstantScaleFactor(2.0f);
    expectNear(canvas->size(), {1280.0f, 540.0f});
    canvas->setScaleMode(engine::CanvasScaleMode::Expand);
    expectNear(canvas->size(), {2560.0f / 1.5f, 720.0f});
    canvas->setPortraitReferenceResolution({720.0f, 1280.0f});
    engine.system<engine::Screen>().setSize(1080, 2560);
    expectNear(canvas->size(), {720.0f, 2560.0f / 1.5f});
}

TEST_F(UiLayout, StretchedAnchorsSizeTheRectFromItsParent) {
    engine::RectTransform& panel = rectAt("panel", {960.0f, 540.0f}, {800.0f, 400.0f});
    engine::GameObject& bar = engine.createObject("bar", &panel.gameObject());
    auto& rect = bar.addComponent<engine::RectTransform>();
    // The lower quarter of the panel, inset by 10 units on each side.
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 0.25f});
    rect.setSizeDelta({-20.0f, -20.0f});
    expectNear(rect.size(), {780.0f, 80.0f});
    const engine::UiRect screen = rect.screenRect();
    expectNear(screen.min, {570.0f, 350.0f});
    expectNear(screen.max, {1350.0f, 430.0f});
}

TEST_F(UiLayout, ScreenPointWrittenThroughTheTransformBecomesTheAnchoredPosition) {
    engine.system<engine::Screen>().setSize(1280, 720); // scale 2/3
    engine::RectTransform& marker = rectAt("marker", {0.0f, 0.0f}, {60.0f, 60.0f});
    marker.setAnchors(glm::vec2(0.5f), glm::vec2(0.5f));

    // Game code places the marker at a screen point, with the depth of the target in z.
    marker.transform().setPosition({1000.0f, 300.0f, 42.0f});
    expectNear(marker.anchoredPosition(), {(1000.0f - 640.0f) * 1.5f, (300.0f - 360.0f) * 1.5f});
    expectNear(marker.screenRect().center(), {1000.0f, 300.0f});
    EXPECT_NEAR(marker.transform().position().z, 42.0f, 1e-3f);

    // A later layout keeps the point instead of snapping back to the old anchored position.
    marker.setSizeDelta({90.0f, 90.0f});
    expectNear(glm::vec2(marker.transform().position()), {1000.0f, 300.0f});
    expectNear(marker.screenRect().size(), {60.0f, 60.0f});

    // And the other way round.
    marker.setAnchoredPosition({0.0f, 0.0f});
    expectNear(glm::vec2(marker.transform().position()), {640.0f, 360.0f});
}

TEST_F(UiLayout, MoveThroughTheTransformSurvivesAResize) {
    engine::RectTransform& marker = rectAt("marker", {0.0f, 0.0f}, {50.0f, 50.0f});
    marker.setAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    marker.transform().setPosition({1060.0f, 540.0f, 0.0f}); // 100 units right of the centre
    engine.system<engine::Screen>().setSize(960, 540);       // scale 1/2
    engine.runFrame(0.02);
    expectNear(glm::vec2(marker.transform().position()), {480.0f + 50.0f, 270.0f});
    expectNear(marker.anchoredPosition(), {100.0f, 0.0f});
}

TEST_F(UiLayout, RotationAndScaleOfTheTransformApplyAboutThePivot) {
    engine::RectTransform& arrow = rectAt("arrow", {960.0f, 540.0f}, {40.0f, 100.0f});
    arrow.transform().setRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    arrow.transform().setLocalScale({2.0f, 1.0f, 0.0f}); // a flat marker: zero z scale
    // Pointing up before the turn, it now points right: 100 long across x, 80 wide across y.
    const engine::UiRect screen = arrow.screenRect();
    expectNear(screen.min, {910.0f, 500.0f});
    expectNear(screen.max, {1010.0f, 580.0f});
    EXPECT_TRUE(arrow.containsScreenPoint({1005.0f, 575.0f}));
    EXPECT_FALSE(arrow.containsScreenPoint({965.0f, 600.0f}));
}

TEST_F(UiLayout, RectUnderAPlainObjectIsPlacedAgainstThatObjectsOrigin) {
    engine::RectTransform& panel = rectAt("panel", {400.0f, 300.0f}, {200.0f, 200.0f});
    engine::GameObject& group = engine.createObject("group", &panel.gameObject());
    engine::GameObject& item = engine.createObject("item", &group);
    auto& rect = item.addComponent<engine::RectTransform>();
    rect.setAnchoredPosition({10.0f, 20.0f});
    expectNear(glm::vec2(rect.transform().position()), {410.0f, 320.0f});
}

} // namespace

namespace {

struct ExpandCase {
    const char* what;
    int width;
    int height;
    glm::vec2 canvasSize; // canvas units: never smaller than the reference for the orientation
};

class UiCanvasExpand : public test::UiFixture, public ::testing::WithParamInterface<ExpandCase> {};

// Expand keeps the whole reference on screen and swaps to the portrait reference on a tall screen, where
// a PortraitPlacement moves its rect; turned back to landscape it takes its first placement again.
TEST_P(UiCanvasExpand, TheReferenceFitsAndPortraitPlacementsFollowTheOrientation) {
    const ExpandCase& c = GetParam();
    canvas->setScaleMode(engine::CanvasScaleMode::Expand);
    canvas->setPortraitReferenceResolution({1080.0f, 1920.0f});
    engine::RectTransform& rect = rectAt("box", {300.0f, 200.0f}, {100.0f, 50.0f});
    auto& placement = rect.gameObject().addComponent<engine::PortraitPlacement>();
    placement.landscape = engine::Placement::of(rect);
    placement.portrait = engine::Placement::of(rect);
    placement.portrait.anchoredPosition = {500.0f, 1500.0f};
    placement.portrait.sizeDelta = {200.0f, 80.0f};
    engine.system<engine::Screen>().setSize(c.width, c.height);
    canvas->ensureLayout();

    EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 0.5f) << c.what;
    EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 0.5f) << c.what;
    const bool portrait = c.height > c.width;
    EXPECT_EQ(canvas->portrait(), portrait);
    expectNear(rect.anchoredPosition(), portrait ? glm::vec2(500.0f, 1500.0f) : glm::vec2(300.0f, 200.0f));
    expectNear(rect.sizeDelta(), portrait ? glm::vec2(200.0f, 80.0f) : glm::vec2(100.0f, 50.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Ui, UiCanvasExpand,
    ::testing::Values(ExpandCase{"16:9", 1280, 720, {1920.0f, 1080.0f}},
                      ExpandCase{"4:3 grows taller", 800, 600, {1920.0f, 1440.0f}},
                      ExpandCase{"21:9 grows wider", 2520, 1080, {2520.0f, 1080.0f}},
                      ExpandCase{"9:16 portrait", 540, 960, {1080.0f, 1920.0f}},
                      ExpandCase{"3:4 portrait grows wider", 900, 1200, {1440.0f, 1920.0f}}),
    [](const ::testing::TestParamInfo<ExpandCase>& info) { return caseName(info.param.what); });

} // namespace
