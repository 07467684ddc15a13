/*
 * Checks how the four drone axes get their values and which source wins when several write. Keys
 * and controller sticks write through the action map as soon as they change, setters write
 * directly, the InputManager polls its joysticks each frame, and a held UIButtonInput writes after
 * that poll. The axes keep the last value written, so whether a test runs a frame between acting
 * and reading decides what it sees. Other tests cover the idle check, the single shared
 * InputManager::Instance, enabling and disabling, and the default bindings.
 */
#include "engine/log/log.hpp"
#include "input_scene.hpp"

#include <functional>
#include <limits>
#include <memory>
#include <ostream>

namespace {

using engine::ControllerAxis;
using engine::Key;
using test::Axes;
using test::InputScene;

// What writes the axes within a frame, and who wins.
struct SourceCase {
    const char* what;
    bool joysticks; // both joysticks assigned to the manager
    // Runs after one complete frame and decides for itself whether further frames follow, which is
    // what separates a direct write from one that a poll has replaced.
    std::function<void(InputScene&)> act;
    Axes expected; // right after `act`
    friend void PrintTo(const SourceCase& c, std::ostream* out) { *out << c.what; }
};

// Each case builds its own InputScene in the test body, because the joystick choice is a
// constructor argument.
class AxisSources : public ::testing::TestWithParam<SourceCase> {};

TEST_P(AxisSources, LastWriteBeforeTheReaderWins) {
    const SourceCase& c = GetParam();
    InputScene scene(c.joysticks);
    scene.frame();
    c.act(scene);
    test::expectAxesNear(scene.axes(), c.expected);
}

// Expected axes are listed as pitch, roll, yaw, throttle; a braced pair of nothing means all four
// are 0.
const SourceCase kSourceCases[] = {
    {"a key reaches its axis at once, before any frame",
     true,
     [](InputScene& s) { s.input().setKey(Key::W, true); },
     {1.0f, 0.0f, 0.0f, 0.0f}},
    {"untouched joysticks overwrite a held key with 0 at the next poll",
     true,
     [](InputScene& s) {
         // Both keys set their axes to 1 at once. A held key doesn't write again in the next
         // frame, so the zeros of the poll stay.
         s.input().setKey(Key::W, true);
         s.input().setKey(Key::RightArrow, true);
         s.frame();
     },
     {}},
    {"without joysticks a held key keeps its axis across frames",
     false,
     [](InputScene& s) {
         // With no joystick to poll, nothing replaces the 1 over the two frames.
         s.input().setKey(Key::W, true);
         s.frame();
         s.frame();
     },
     {1.0f, 0.0f, 0.0f, 0.0f}},
    {"releasing a key returns its axis to 0",
     false,
     [](InputScene& s) {
         s.input().setKey(Key::D, true);
         s.frame();
         s.input().setKey(Key::D, false);
     },
     {}},
    {"releasing a hold button leaves its axis at its value",
     false,
     [](InputScene& s) {
         // The negative type turns the button's 0.5 into -0.5. Releasing only stops the writing
         // and doesn't write a 0.
         UIButtonInput& button = s.addButton(InputType::PitchNegative, 0.5f);
         button.ButtonPressed();
         s.frame();
         button.ButtonReleased();
         s.frame();
     },
     {-0.5f, 0.0f, 0.0f, 0.0f}},
    {"a hold button that steps after the poll beats an untouched joystick",
     true,
     [](InputScene& s) {
         // Within the frame the poll writes 0 first and the button 1 after it, so the button has
         // the last word.
         s.addButton(InputType::ThrottlePositive).ButtonPressed();
         s.frame();
     },
     {0.0f, 0.0f, 0.0f, 1.0f}},
    {"a button's value lasts only until the next poll once it is released",
     true,
     [](InputScene& s) {
         // The first frame ends at -1. In the second the poll writes 0 and the released button no
         // longer follows it.
         UIButtonInput& button = s.addButton(InputType::YawNegative);
         button.ButtonPressed();
         s.frame();
         button.ButtonReleased();
         s.frame();
     },
     {}},
    {"a setter holds until the next poll",
     true,
     [](InputScene& s) { s.manager->SetYaw(0.7f); },
     {0.0f, 0.0f, 0.7f, 0.0f}},
    {"the poll overwrites a setter",
     true,
     [](InputScene& s) {
         s.manager->SetYaw(0.7f);
         s.frame();
     },
     {}},
    {"without joysticks a setter holds across frames",
     false,
     [](InputScene& s) {
         s.manager->SetThrottle(-0.25f);
         s.frame();
     },
     {0.0f, 0.0f, 0.0f, -0.25f}},
    {"deflected joysticks drive pitch and roll, yaw and throttle",
     true,
     [](InputScene& s) {
         // The x of a deflection goes to roll or yaw and the y to pitch or throttle, with 100
         // units for a full axis: (60, -80) gives roll 0.6 and pitch -0.8, and (-30, 40) gives yaw
         // -0.3 and throttle 0.4.
         s.deflect(*s.movementJoystick, 1, {60.0f, -80.0f});
         s.deflect(*s.rotationJoystick, 2, {-30.0f, 40.0f});
         s.frame();
     },
     {-0.8f, 0.6f, -0.3f, 0.4f}},
    {"the poll reads the snapped deflection when the joystick snaps",
     true,
     [](InputScene& s) {
         // Snapping applies to the vertical axis alone here: 60 would be a pitch of 0.6 but
         // becomes a full 1, while the 20 stays a roll of 0.2.
         s.movementJoystick->snapVertical = true;
         s.deflect(*s.movementJoystick, 1, {20.0f, 60.0f});
         s.frame();
     },
     {1.0f, 0.2f, 0.0f, 0.0f}},
    {"a controller stick reaches its axis unscaled",
     false,
     [](InputScene& s) { s.input().setControllerAxis(ControllerAxis::LeftStickX, 0.35f); },
     {0.0f, 0.35f, 0.0f, 0.0f}},
    {"an InputType outside 0..7 writes nothing",
     false,
     [](InputScene& s) {
         // A roll that is not 0 makes the check stronger: the two buttons must neither change it
         // nor write to an axis at 0.
         s.manager->SetRoll(0.25f);
         s.addButton(static_cast<InputType>(8)).ButtonPressed();
         s.addButton(static_cast<InputType>(-1)).ButtonPressed();
         s.frame();
     },
     {0.0f, 0.25f, 0.0f, 0.0f}},
};

INSTANTIATE_TEST_SUITE_P(DroneInput, AxisSources, ::testing::ValuesIn(kSourceCases));

// Covers the eight input types one by one, each in a new scene so that no axis value carries over
// to the next.
TEST(DroneInput, EachInputTypeWritesItsAxisWithItsSignEveryFrameWhileHeld) {
    struct Row {
        InputType type;
        Axes expected; // with value 0.5
    };
    // The value 0.5 is exact in binary, so the axes can be compared with == and need no tolerance.
    const Row rows[] = {
        {InputType::PitchPositive, {0.5f, 0.0f, 0.0f, 0.0f}},
        {InputType::PitchNegative, {-0.5f, 0.0f, 0.0f, 0.0f}},
        {InputType::RollPositive, {0.0f, 0.5f, 0.0f, 0.0f}},
        {InputType::RollNegative, {0.0f, -0.5f, 0.0f, 0.0f}},
        {InputType::YawPositive, {0.0f, 0.0f, 0.5f, 0.0f}},
        {InputType::YawNegative, {0.0f, 0.0f, -0.5f, 0.0f}},
        {InputType::ThrottlePositive, {0.0f, 0.0f, 0.0f, 0.5f}},
        {InputType::ThrottleNegative, {0.0f, 0.0f, 0.0f, -0.5f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        InputScene scene;
        UIButtonInput& button = scene.addButton(row.type, 0.5f);
        scene.frame();
        EXPECT_EQ(scene.axes(), Axes{}) << "not pressed yet";
        ASSERT_TRUE(button.callOperation("ButtonPressed"));
        EXPECT_TRUE(button.isPressed);
        for (int frame = 0; frame < 3; ++frame) {
            // Clearing all four axes before each frame proves that the button writes again every
            // time; otherwise the value of the first frame would pass the later checks. It also
            // shows that the other three axes are left alone.
            scene.manager->SetPitch(0.0f);
            scene.manager->SetRoll(0.0f);
            scene.manager->SetYaw(0.0f);
            scene.manager->SetThrottle(0.0f);
            scene.frame();
            EXPECT_EQ(scene.axes(), row.expected) << "frame " << frame;
        }
        ASSERT_TRUE(button.callOperation("ButtonReleased"));
        EXPECT_FALSE(button.isPressed);
    }
}

struct IdleCase {
    const char* what;
    Axes axes;
    bool idle;
    friend void PrintTo(const IdleCase& c, std::ostream* out) { *out << c.what; }
};

class InputIdle : public ::testing::TestWithParam<IdleCase> {};

// Sets the axes through the setters and asks at once, with no frame in between that could change
// them.
TEST_P(InputIdle, OnlyPitchRollAndThrottleCount) {
    const IdleCase& c = GetParam();
    InputScene scene;
    scene.manager->SetPitch(c.axes.pitch);
    scene.manager->SetRoll(c.axes.roll);
    scene.manager->SetYaw(c.axes.yaw);
    scene.manager->SetThrottle(c.axes.throttle);
    EXPECT_EQ(scene.manager->IsInputIdle(), c.idle);
}

// The smallest positive float, a denormal of about 1.4e-45.
constexpr float kDenormMin = std::numeric_limits<float>::denorm_min();

// Yaw is left out of the idle check, so turning on the spot still counts as idle. There is no dead
// zone to speak of: 1e-6 is already input, and the limit lies above one smallest float and not
// above eight. The last row needs denormals to be kept, since a processor mode that flushes them
// to zero would make it idle.
const IdleCase kIdleCases[] = {
    {"all at rest", {}, true},
    {"yaw alone turning", {0.0f, 0.0f, 1.0f, 0.0f}, true},
    {"throttle 0.001", {0.0f, 0.0f, 0.0f, 0.001f}, false},
    {"pitch back", {-1.0f, 0.0f, 0.0f, 0.0f}, false},
    {"roll barely", {0.0f, 1e-6f, 0.0f, 0.0f}, false},
    {"negative zero throttle", {0.0f, 0.0f, 0.0f, -0.0f}, true},
    {"the smallest float counts as zero", {kDenormMin, 0.0f, 0.0f, 0.0f}, true},
    {"eight smallest floats do not", {0.0f, 8.0f * kDenormMin, 0.0f, 0.0f}, false},
};

INSTANTIATE_TEST_SUITE_P(DroneInput, InputIdle, ::testing::ValuesIn(kIdleCases));

TEST(DroneInput, ASecondManagerDestroysItsOwnObjectAndLeavesTheSharedMapWorking) {
    InputScene scene;
    engine::GameObject& second = scene.engine.createObject("SecondInputManager");
    InputManager& duplicate = scene.addManager(second, false);
    // The first manager keeps the instance both before and after the frame that removes the second
    // one.
    EXPECT_EQ(InputManager::Instance.get(), scene.manager);
    scene.frame();
    EXPECT_FALSE(scene.engine.findObject("SecondInputManager"));
    EXPECT_EQ(scene.engine.findComponents<InputManager>().size(), 1u);
    EXPECT_EQ(InputManager::Instance.get(), scene.manager);
    (void)duplicate;

    // Both managers use the same action map. If the second one switched it off while going away,
    // keys would no longer reach the first, so the map is checked and then a key is sent through
    // it.
    ASSERT_TRUE(scene.map->enabled());
    scene.input().setKey(Key::UpArrow, true);
    EXPECT_EQ(scene.manager->ThrottleInput(), 1.0f);
}

// Instance has to become empty when its manager is destroyed. If it didn't, the new manager would
// find it taken and remove its own object as a duplicate does.
TEST(DroneInput, AfterTheSceneIsRebuiltTheNewManagerRegisters) {
    InputScene scene;
    scene.managerObject->destroy();
    // The destruction takes effect in this frame; the new manager is added only after Instance is
    // empty.
    scene.frame();
    EXPECT_FALSE(InputManager::Instance);
    engine::GameObject& next = scene.engine.createObject("InputManager");
    InputManager& rebuilt = scene.addManager(next, false);
    EXPECT_EQ(InputManager::Instance.get(), &rebuilt);
    scene.input().setKey(Key::S, true);
    EXPECT_EQ(rebuilt.PitchInput(), -1.0f);
}

TEST(DroneInput, DisablingAndEnablingKeepsTheAxesAndIgnoresActionsMeanwhile) {
    InputScene scene;
    // Leaves roll at -1 and yaw at 0.5, one value from a key and one from a setter, to see both
    // survive the switch.
    scene.input().setKey(Key::A, true);
    scene.manager->SetYaw(0.5f);
    scene.manager->setEnabled(false);
    EXPECT_FALSE(scene.map->enabled());
    // With the map disabled neither the release of A nor the press of W is seen, so roll stays at
    // -1 and pitch at 0.
    scene.input().setKey(Key::A, false);
    scene.input().setKey(Key::W, true);
    EXPECT_EQ(scene.axes(), (Axes{0.0f, -1.0f, 0.5f, 0.0f}));

    // W must be up before enabling, because a key that is held at that moment would set its axis.
    scene.input().setKey(Key::W, false);
    scene.manager->setEnabled(true);
    EXPECT_TRUE(scene.map->enabled());
    EXPECT_EQ(scene.axes(), (Axes{0.0f, -1.0f, 0.5f, 0.0f}));
    // Enabling doesn't reset the stale roll of -1. A new press and release of A does, since a
    // release writes 0.
    scene.input().setKey(Key::A, true);
    scene.input().setKey(Key::A, false);
    EXPECT_EQ(scene.manager->RollInput(), 0.0f);
}

TEST(DroneInput, AKeyHeldWhileTheManagerIsEnabledReachesItsAxis) {
    InputScene scene;
    scene.manager->setEnabled(false);
    // The press itself goes unseen; enabling the manager picks up the held key at once, without a
    // new key event or a frame.
    scene.input().setKey(Key::DownArrow, true);
    scene.manager->setEnabled(true);
    EXPECT_EQ(scene.manager->ThrottleInput(), -1.0f);
}

// Feeds each key or stick to a scene of its own and reads the axes without running a frame, so
// only the bindings can have written them.
TEST(DroneInput, DefaultBindingsDriveTheirAxes) {
    struct Row {
        const char* what;
        std::function<void(engine::InputSystem&)> feed;
        Axes expected;
    };
    const Row rows[] = {
        {"W", [](auto& in) { in.setKey(Key::W, true); }, {1.0f, 0.0f, 0.0f, 0.0f}},
        {"S", [](auto& in) { in.setKey(Key::S, true); }, {-1.0f, 0.0f, 0.0f, 0.0f}},
        {"D", [](auto& in) { in.setKey(Key::D, true); }, {0.0f, 1.0f, 0.0f, 0.0f}},
        {"A", [](auto& in) { in.setKey(Key::A, true); }, {0.0f, -1.0f, 0.0f, 0.0f}},
        {"Right", [](auto& in) { in.setKey(Key::RightArrow, true); }, {0.0f, 0.0f, 1.0f, 0.0f}},
        {"Left", [](auto& in) { in.setKey(Key::LeftArrow, true); }, {0.0f, 0.0f, -1.0f, 0.0f}},
        {"Up", [](auto& in) { in.setKey(Key::UpArrow, true); }, {0.0f, 0.0f, 0.0f, 1.0f}},
        {"Down", [](auto& in) { in.setKey(Key::DownArrow, true); }, {0.0f, 0.0f, 0.0f, -1.0f}},
        {"W and S together",
         [](auto& in) {
             // Opposite keys of one axis add up to 1 - 1 = 0, so neither wins by being pressed
             // later.
             in.setKey(Key::W, true);
             in.setKey(Key::S, true);
         },
         {}},
        {"left stick",
         [](auto& in) {
             // Both directions are set together to show that x and y go to different axes and
             // don't disturb each other.
             in.setControllerAxis(ControllerAxis::LeftStickX, -0.5f);
             in.setControllerAxis(ControllerAxis::LeftStickY, 0.75f);
         },
         {0.75f, -0.5f, 0.0f, 0.0f}},
        {"right stick",
         [](auto& in) {
             in.setControllerAxis(ControllerAxis::RightStickX, 0.25f);
             in.setControllerAxis(ControllerAxis::RightStickY, -1.0f);
         },
         {0.0f, 0.0f, 0.25f, -1.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        InputScene scene;
        row.feed(scene.input());
        EXPECT_EQ(scene.axes(), row.expected);
    }
}

// Calling the defaults on a map that already has them must be harmless: four actions, the same
// action object, and two bindings on pitch. A version that appended would leave more than two, and
// the pointers kept in scene.actions would no longer match if the actions were replaced.
TEST(DroneInput, DefaultBindingsRebindInsteadOfAddingActions) {
    InputScene scene;
    const DroneActions again = defaultDroneBindings(*scene.map);
    EXPECT_EQ(scene.map->actionCount(), 4u);
    EXPECT_EQ(again.pitch, scene.actions.pitch);
    EXPECT_EQ(again.pitch->bindings().size(), 2u);
}

// A true result shows that the name was found; the axes read at the end show that each argument
// reached its own setter.
TEST(DroneInput, SettersAreOperationsByName) {
    InputScene scene;
    EXPECT_TRUE(scene.manager->callOperation("SetPitch", 0.5f));
    EXPECT_TRUE(scene.manager->callOperation("SetRoll", -0.5f));
    EXPECT_TRUE(scene.manager->callOperation("SetYaw", 0.25f));
    EXPECT_TRUE(scene.manager->callOperation("SetThrottle", 1.0f));
    EXPECT_EQ(scene.axes(), (Axes{0.5f, -0.5f, 0.25f, 1.0f}));
}

TEST(UIButtonInputTest, AHeldButtonWithoutAnInputManagerWarnsOnce) {
    // Keeps the expected warning out of the test output, while the capture sink still counts it.
    // Both stand before the scene, so they outlive it.
    engine::log::StderrSilence quiet;
    engine::log::CaptureSink log;
    InputScene scene;
    UIButtonInput& button = scene.addButton(InputType::ThrottlePositive);
    scene.managerObject->destroy();
    // Completes the destruction, so that the button is pressed when there is no manager left.
    scene.frame();
    ASSERT_TRUE(button.callOperation("ButtonPressed"));
    for (int frame = 0; frame < 3; ++frame) {
        scene.frame();
    }
    // Three held frames each look for a manager in vain, but only the first may warn, or a held
    // button would flood the log.
    EXPECT_EQ(log.count(engine::log::Level::Warning, "UIButtonInput on \"HoldButton\" found no InputManager"),
              1);
}

} // namespace
