/*
 * Drives an on-screen joystick through the UI system's pointer calls and checks its axis values
 * and where its knob sits. The fixture builds a canvas, a joystick area and a knob; each test then
 * presses, moves or lifts numbered pointers and reads the result without running a frame. A press
 * inside the area starts the hold, later moves of that same pointer steer it, and lifting it or
 * hiding the object brings everything back to rest. A derived fixture repeats the layout on a
 * smaller screen to tell pixels from canvas units.
 */
#include "engine/core/engine.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen.hpp"
#include "engine/ui/ui_system.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Used both as the area's anchored position in canvas units and as a pointer position in pixels.
// The two agree only while the canvas scale is 1.
constexpr glm::vec2 kCenter{300.0f, 300.0f};

// A 200x200 joystick centred at (300, 300) on a reference-size screen, with an 80x80 knob.
class InputJoystick : public ::testing::Test {
protected:
    // The screen size is a parameter so that a derived fixture can build the same layout at
    // another canvas scale.
    explicit InputJoystick(glm::ivec2 screenSize = {1920, 1080}) {
        engine.system<engine::Screen>().setSize(screenSize.x, screenSize.y);
        engine::GameObject& canvasObject = engine.createObject("Canvas");
        canvasObject.addComponent<engine::Canvas>().setMatchWidthOrHeight(0.0f);
        engine::GameObject& area = engine.createObject("Joystick", &canvasObject);
        auto& areaRect = area.addComponent<engine::RectTransform>();
        // With both anchors on one corner, the size delta is the full size and the position counts
        // from that corner.
        areaRect.setAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
        areaRect.setSizeDelta({200.0f, 200.0f});
        areaRect.setAnchoredPosition(kCenter);
        area.addComponent<engine::Image>();
        joystick = &area.addComponent<engine::OnScreenJoystick>();
        engine::GameObject& knobObject = engine.createObject("Knob", &area);
        knob = &knobObject.addComponent<engine::RectTransform>();
        knob->setSizeDelta({80.0f, 80.0f});
        // The knob lies over the middle of the area, where the tests press. Its image must not
        // catch the pointer, or the press would hit the knob instead of the joystick beneath it.
        knobObject.addComponent<engine::Image>().raycastTarget = false;
        joystick->knob = *knob;
    }
    engine::UiSystem& ui() { return engine.system<engine::UiSystem>(); }

    engine::Engine engine;
    engine::OnScreenJoystick* joystick = nullptr;
    engine::RectTransform* knob = nullptr;
};

// `expected` is what the axes read after snapping, while `knobAt` follows the pointer and is not
// snapped: in snap_diagonal the axes read 1 and the knob stays at (30, 30).
struct DeflectCase {
    const char* what;
    glm::vec2 offset; // pixels from the centre
    bool snapHorizontal;
    bool snapVertical;
    glm::vec2 expected;
    glm::vec2 knobAt; // the knob's anchored position
    // Test names stay stable: print the case by its name, not its bytes.
    friend void PrintTo(const DeflectCase& c, std::ostream* out) { *out << c.what; }
};

// Sine gives x and cosine y because the angle starts at up and grows to the right: -30 degrees at
// length 40 is about (-20, 34.64).
glm::vec2 atDegreesFromUp(float degrees, float length) {
    const float r = glm::radians(degrees);
    return {std::sin(r) * length, std::cos(r) * length};
}

constexpr float kHalfDiagonal = 0.70710678f;

class InputJoystickDeflection : public InputJoystick, public ::testing::WithParamInterface<DeflectCase> {};

TEST_P(InputJoystickDeflection, PointerOffsetOverRadiusClampedToOneAndSnappedPerAxis) {
    const DeflectCase& c = GetParam();
    joystick->snapHorizontal = c.snapHorizontal;
    joystick->snapVertical = c.snapVertical;
    // The press lands near the centre because a case's own offset may lie outside the area, where
    // no press is taken. The expected values count from the centre, so these 10 pixels must leave
    // no trace.
    ui().pointerDown(1, kCenter + glm::vec2(10.0f, 0.0f));
    ui().pointerMove(1, kCenter + c.offset);
    EXPECT_NEAR(joystick->horizontal(), c.expected.x, 1e-4f);
    EXPECT_NEAR(joystick->vertical(), c.expected.y, 1e-4f);
    // Only the per-axis reads snap. With both at 1 their length would be 1.41, yet the deflection
    // itself stays within the unit circle.
    EXPECT_LE(glm::length(joystick->deflection()), 1.0f + 1e-6f);
    EXPECT_NEAR(knob->anchoredPosition().x, c.knobAt.x, 1e-2f);
    EXPECT_NEAR(knob->anchoredPosition().y, c.knobAt.y, 1e-2f);

    ui().pointerUp(1, kCenter + c.offset);
    EXPECT_EQ(joystick->horizontal(), 0.0f);
    EXPECT_EQ(joystick->vertical(), 0.0f);
    EXPECT_EQ(knob->anchoredPosition(), glm::vec2(0.0f));
    EXPECT_FALSE(joystick->held());
}

// The radius is 100, so 50 pixels read 0.5. The offset (200, 200) is 282.8 long and is scaled back
// to length 1 in the same direction. At 30 degrees off vertical the pointer is beyond 22.5 degrees
// from either axis, so both axes snap to full. With only horizontal snapping, vertical keeps
// cos(10 degrees) * 0.5, about 0.492.
INSTANTIATE_TEST_SUITE_P(
    Input, InputJoystickDeflection,
    ::testing::Values(
        DeflectCase{"half_right", {50.0f, 0.0f}, false, false, {0.5f, 0.0f}, {50.0f, 0.0f}},
        DeflectCase{"down_left", {-30.0f, -40.0f}, false, false, {-0.3f, -0.4f}, {-30.0f, -40.0f}},
        // Dragged outside the area: clamped to the rim, and the drag keeps working off the image.
        DeflectCase{"far_right", {300.0f, 0.0f}, false, false, {1.0f, 0.0f}, {100.0f, 0.0f}},
        DeflectCase{
            "far_diagonal", {200.0f, 200.0f}, false, false, {kHalfDiagonal, kHalfDiagonal}, {70.71f, 70.71f}},
        DeflectCase{"snap_diagonal", {30.0f, 30.0f}, true, true, {1.0f, 1.0f}, {30.0f, 30.0f}},
        // 10 degrees off vertical is within 22.5: horizontal snaps to 0, vertical to 1.
        DeflectCase{"snap_near_vertical",
                    atDegreesFromUp(10.0f, 50.0f),
                    true,
                    true,
                    {0.0f, 1.0f},
                    atDegreesFromUp(10.0f, 50.0f)},
        DeflectCase{"snap_only_horizontal",
                    atDegreesFromUp(10.0f, 50.0f),
                    true,
                    false,
                    {0.0f, atDegreesFromUp(10.0f, 0.5f).y},
                    atDegreesFromUp(10.0f, 50.0f)},
        DeflectCase{"snap_at_30_degrees",
                    atDegreesFromUp(-30.0f, 40.0f),
                    true,
                    true,
                    {-1.0f, 1.0f},
                    atDegreesFromUp(-30.0f, 40.0f)}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(InputJoystick, PressOutsideTheAreaDoesNotGrabIt) {
    // 150 pixels is past the area's half width of 100. Moving inside afterwards must not start a
    // hold either.
    ui().pointerDown(0, kCenter + glm::vec2(150.0f, 0.0f));
    EXPECT_FALSE(joystick->held());
    ui().pointerMove(0, kCenter + glm::vec2(50.0f, 0.0f));
    EXPECT_EQ(joystick->horizontal(), 0.0f);
}

TEST_F(InputJoystick, DeadZoneReadsSmallDeflectionsAsZero) {
    joystick->deadZone = 0.2f;
    ui().pointerDown(0, kCenter + glm::vec2(15.0f, 0.0f));
    EXPECT_EQ(joystick->horizontal(), 0.0f);
    // 0.25 is read as it is: past the dead zone the value is not rescaled, which would give (0.25
    // - 0.2) / 0.8 = 0.0625.
    ui().pointerMove(0, kCenter + glm::vec2(25.0f, 0.0f));
    EXPECT_NEAR(joystick->horizontal(), 0.25f, 1e-5f);
}

TEST_F(InputJoystick, HiddenWhileHeldReturnsToRest) {
    ui().pointerDown(0, kCenter + glm::vec2(0.0f, 60.0f));
    ASSERT_NEAR(joystick->vertical(), 0.6f, 1e-5f);
    // No pointerUp follows, so hiding the object has to end the deflection by itself.
    joystick->gameObject().setActive(false);
    EXPECT_EQ(joystick->vertical(), 0.0f);
    EXPECT_EQ(knob->anchoredPosition(), glm::vec2(0.0f));
}

TEST_F(InputJoystick, OnlyTheGrabbingFingerMovesIt) {
    ui().pointerDown(4, kCenter + glm::vec2(50.0f, 0.0f));
    // Finger 5 presses, drags and lifts inside the area while finger 4 holds it; none of this may
    // change the 0.5 or end the hold.
    ui().pointerDown(5, kCenter + glm::vec2(-50.0f, 0.0f));
    ui().pointerMove(5, kCenter + glm::vec2(-90.0f, 0.0f));
    EXPECT_NEAR(joystick->horizontal(), 0.5f, 1e-5f);
    ui().pointerUp(5, kCenter);
    EXPECT_TRUE(joystick->held());
}

// Half the reference width: the 200-unit area is 100 pixels across.
class InputScaledJoystick : public InputJoystick {
protected:
    InputScaledJoystick() : InputJoystick({960, 540}) {}
};

TEST_F(InputScaledJoystick, RadiusFollowsTheCanvasScale) {
    // At scale 0.5 the centre lies at pixel (150, 150) and the radius is 50 pixels.
    const glm::vec2 center = kCenter * 0.5f;
    // 25 and 50 pixels are a quarter and a half of the radius: (0.5, -1), clamped to length 1.
    ui().pointerDown(0, center + glm::vec2(25.0f, -50.0f));
    // (0.5, -1) has length 1.118, and dividing by it gives 0.447 and -0.894.
    EXPECT_NEAR(joystick->horizontal(), 0.447214f, 1e-4f);
    EXPECT_NEAR(joystick->vertical(), -0.894427f, 1e-4f);
    // Knob travel is in canvas units.
    EXPECT_NEAR(knob->anchoredPosition().y, -89.4427f, 1e-2f);
}

} // namespace
