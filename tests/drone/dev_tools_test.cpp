/*
 * Exercises three developer aids: the on-screen display of sticks and keys, the walking viewer,
 * and the tool with the pause and screenshot keys. The display tests set axis values on the input
 * manager, run a frame and read knob positions and image colours. The walking tests hold keys or
 * add mouse movement, run frames and read the poses of the viewer and its camera. The screenshot
 * tests press keys under a clock that is set by hand, then take the pending capture requests and
 * complete them themselves, so the log can be checked before and after a file counts as written.
 */
#include "drone/character_control.hpp"
#include "drone/input_visualizer.hpp"
#include "drone/screenshot_tool.hpp"
#include "engine/log/log.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/screen_capture.hpp"
#include "input_scene.hpp"
#include "support/temp_dir.hpp"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <ostream>
#include <set>
#include <vector>

namespace {

using engine::Key;
using test::Axes;
using test::InputScene;

// --- Input visualizer -------------------------------------------------------------------------------

constexpr glm::vec4 kUntouched{1.0f, 0.0f, 0.0f, 1.0f};
// Both display colours differ from the red of kUntouched, so an image that is still red has not
// been coloured by the visualizer.
constexpr glm::vec4 kInactive{0.5f, 0.5f, 0.5f, 0.5f};
constexpr glm::vec4 kActive{1.0f, 1.0f, 1.0f, 1.0f};

// Adds the visualizer and its rectangles and images to the canvas that InputScene provides. The
// boxes and knobs differ in size, and the left ones are not square, so mixing up width and height
// or left and right changes the expected numbers.
class Visualizer : public InputScene {
public:
    Visualizer() {
        engine::GameObject& canvas = *engine.findObject("Canvas");
        engine::Engine::BuildScope scope(engine);
        visualizer = &engine.createObject("InputVisualizer", &canvas).addComponent<InputVisualizer>();
        visualizer->_leftAnalogStickBox = rect(canvas, {200.0f, 120.0f});
        visualizer->_leftAnalogStick = rect(canvas, {40.0f, 30.0f});
        visualizer->_rightAnalogStickBox = rect(canvas, {100.0f, 100.0f});
        visualizer->_rightAnalogStick = rect(canvas, {20.0f, 20.0f});
        for (KeyboardControlMap* pair : pairs()) {
            pair->ImagePositive = image(canvas);
            pair->ImageNegative = image(canvas);
        }
        visualizer->_activeButtonColor = kActive;
        visualizer->_inactiveButtonColor = kInactive;
    }
    // In the order pitch, roll, yaw, throttle.
    std::vector<KeyboardControlMap*> pairs() {
        // The order has to match the axis index in EachKeyPairLightsForItsOwnAxisAndSign, which
        // uses that index both to set an axis and to pick a pair.
        return {&visualizer->_keyboardPitch, &visualizer->_keyboardRoll, &visualizer->_keyboardYaw,
                &visualizer->_keyboardThrottle};
    }
    // Writes the axes straight to the manager, without keys, and then runs one frame so that the
    // visualizer shows them.
    void show(const Axes& axes) {
        manager->SetPitch(axes.pitch);
        manager->SetRoll(axes.roll);
        manager->SetYaw(axes.yaw);
        manager->SetThrottle(axes.throttle);
        frame();
    }

    InputVisualizer* visualizer = nullptr;

private:
    engine::RectTransform& rect(engine::GameObject& canvas, glm::vec2 size) {
        auto& added = engine.createObject("Rect", &canvas).addComponent<engine::RectTransform>();
        added.setSizeDelta(size);
        return added;
    }
    engine::Image& image(engine::GameObject& canvas) {
        auto& added = engine.createObject("Key", &canvas).addComponent<engine::Image>();
        added.color = kUntouched;
        return added;
    }
};

// A knob's position is the axis value times half the box, minus half the knob. On the left knob
// roll is x and pitch is y; on the right knob yaw is x and throttle is y.
struct KnobCase {
    const char* what;
    Axes axes;
    glm::vec2 left;  // box 200 x 120, knob 40 x 30
    glm::vec2 right; // box 100 x 100, knob 20 x 20
    friend void PrintTo(const KnobCase& c, std::ostream* out) { *out << c.what; }
};

class KnobPositions : public ::testing::TestWithParam<KnobCase> {};

TEST_P(KnobPositions, HalfTheBoxPerUnitOffsetByHalfTheKnob) {
    const KnobCase& c = GetParam();
    Visualizer scene;
    scene.show(c.axes);
    EXPECT_EQ(scene.visualizer->_leftAnalogStick->anchoredPosition(), c.left);
    EXPECT_EQ(scene.visualizer->_rightAnalogStick->anchoredPosition(), c.right);
}

// Traced for pitch 1: the left y is 1 x 60 - 15 = 45. For roll -1 the left x is -1 x 100 - 20 =
// -120. At rest the knob's own half size remains, as in (-20, -15).
const KnobCase kKnobCases[] = {
    {"at rest", {}, {-20.0f, -15.0f}, {-10.0f, -10.0f}},
    {"pitch 1 raises the left knob", {1.0f, 0.0f, 0.0f, 0.0f}, {-20.0f, 45.0f}, {-10.0f, -10.0f}},
    {"roll -1 and pitch 0.5", {0.5f, -1.0f, 0.0f, 0.0f}, {-120.0f, 15.0f}, {-10.0f, -10.0f}},
    {"yaw 1 and throttle -1 move the right knob",
     {0.0f, 0.0f, 1.0f, -1.0f},
     {-20.0f, -15.0f},
     {40.0f, -60.0f}},
};

INSTANTIATE_TEST_SUITE_P(DroneDevTools, KnobPositions, ::testing::ValuesIn(kKnobCases));

// A value above zero lights the positive image and leaves the negative one alone, a value below
// zero does the reverse, and zero greys both. The steps run in sequence on one scene, so a row's
// expected colours depend on the rows before it.
TEST(DroneDevTools, EachKeyPairLightsForItsOwnAxisAndSign) {
    struct Step {
        float value;
        glm::vec4 positive;
        glm::vec4 negative;
    };
    const Step steps[] = {
        {1.0f, kActive, kUntouched},  // the other image is left as it was
        {0.0f, kInactive, kInactive}, // at rest both go out
        {1.0f, kActive, kInactive},
        {-1.0f, kActive, kActive}, // from 1 to -1: both lit until the axis rests
        {0.0f, kInactive, kInactive},
        {-0.5f, kInactive, kActive},
    };
    for (int axis = 0; axis < 4; ++axis) {
        SCOPED_TRACE(axis);
        // Each axis needs a new scene, because the first step expects an image that still has its
        // starting colour.
        Visualizer scene;
        const std::vector<KeyboardControlMap*> pairs = scene.pairs();
        for (const Step& step : steps) {
            // Starts from zero in each step, so the three other axes are at rest. The conditional
            // below yields the chosen member itself, not a copy, which is why it can stand on the
            // left of the assignment.
            Axes axes;
            (axis == 0   ? axes.pitch
             : axis == 1 ? axes.roll
             : axis == 2 ? axes.yaw
                         : axes.throttle) = step.value;
            scene.show(axes);
            EXPECT_EQ(pairs[axis]->ImagePositive->color, step.positive) << "value " << step.value;
            EXPECT_EQ(pairs[axis]->ImageNegative->color, step.negative) << "value " << step.value;
            // The other pairs are at zero and so must be grey already after the first step; a pair
            // wired to the wrong axis would show up here.
            for (int other = 0; other < 4; ++other) {
                if (other != axis) {
                    EXPECT_EQ(pairs[other]->ImagePositive->color, kInactive) << "pair " << other;
                    EXPECT_EQ(pairs[other]->ImageNegative->color, kInactive) << "pair " << other;
                }
            }
        }
    }
}

// --- Character control -----------------------------------------------------------------------------

class DroneWalker : public ::testing::Test {
protected:
    void build(float heading = 0.0f) {
        engine::Engine::BuildScope scope(engine);
        engine::GameObject& floor = engine.createObject("Floor");
        // The box is 1 high and centred at -0.5, which puts the floor's top at y = 0.
        floor.transform().setPosition({0.0f, -0.5f, 0.0f});
        floor.addComponent<engine::BoxCollider>().setSize({200.0f, 1.0f, 200.0f});
        viewer = &engine.createObject("Viewer");
        viewer->transform().setPosition({0.0f, 1.05f, 0.0f});
        viewer->transform().setEulerAngles({0.0f, heading, 0.0f});
        viewer->addComponent<engine::CharacterController>();
        // The camera is a child of the viewer, so it turns with the viewer's heading while its own
        // local rotation carries the pitch alone.
        camera = &engine.createObject("Camera", viewer);
        control = &viewer->addComponent<CharacterControl>();
    }
    engine::InputSystem& input() { return engine.system<engine::InputSystem>(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.runFrame(test::kFrameSeconds);
        }
    }

    engine::Engine engine;
    engine::GameObject* viewer = nullptr;
    engine::GameObject* camera = nullptr;
    CharacterControl* control = nullptr;
};

// build assigns neither cam nor charController, so the control must find both by itself during its
// first frame.
TEST_F(DroneWalker, TheFirstRunLocksTheCursorAndFindsTheCameraAndTheController) {
    build();
    frames(1);
    EXPECT_EQ(input().cursorLockMode(), engine::CursorLockMode::Locked);
    EXPECT_EQ(control->cam.get(), camera);
    EXPECT_EQ(control->charController.get(), viewer->getComponent<engine::CharacterController>());
}

TEST_F(DroneWalker, TheViewStopsAt70DegreesWhileTheAccumulatorRunsOn) {
    build();
    frames(1);
    struct Step {
        float mouseYPixels; // 10 pixels are one degree; moving the mouse down looks down
        float xRotation;
        float view; // the camera's local pitch, degrees
    };
    // The rows build on each other. From 0, -1000 pixels add 100 degrees and the view stops at 70;
    // 200 pixels back give 80, still 70 in view; 200 more give 60, and the view moves again. Then
    // 1500 pixels lead to -90 and a view of -70.
    const Step steps[] = {
        {-1000.0f, 100.0f, 70.0f}, {200.0f, 80.0f, 70.0f}, // 30 degrees must come back before the view moves
        {200.0f, 60.0f, 60.0f},    {1500.0f, -90.0f, -70.0f}, {300.0f, -120.0f, -70.0f},
    };
    for (const Step& step : steps) {
        input().addMouseDelta({0.0f, step.mouseYPixels});
        frames(1);
        EXPECT_NEAR(control->xRotation, step.xRotation, 1e-3f);
        const glm::quat expected = engine::quatFromEuler({step.view, 0.0f, 0.0f});
        // A quaternion and its negative are the same rotation, hence the absolute value. A dot
        // product above 0.99999 means that the two rotations differ by less than about half a
        // degree.
        EXPECT_GT(std::abs(glm::dot(camera->transform().localRotation(), expected)), 0.99999f)
            << "xRotation " << step.xRotation;
    }
}

TEST_F(DroneWalker, MouseXTurnsTheViewerAboutItsUpAxis) {
    build(10.0f);
    frames(1);
    // At 10 pixels a degree, 50 pixels turn the viewer by 5 degrees, from 10 to 15.
    input().addMouseDelta({50.0f, 0.0f});
    frames(1);
    EXPECT_NEAR(viewer->transform().eulerAngles().y, 15.0f, 1e-3f);
    EXPECT_NEAR(viewer->transform().up().y, 1.0f, 1e-5f);
}

struct WalkCase {
    const char* what;
    float heading;
    std::vector<Key> keys;
    // The second component holds world z, so the test compares velocity.y with moved.z.
    glm::vec2 velocity; // world x and z, m/s
    friend void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.what; }
};

class Walking : public DroneWalker, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(Walking, WalksAtSpeedAlongItsOwnAxesNeverFasterDiagonally) {
    const WalkCase& c = GetParam();
    build(c.heading);
    frames(1);
    for (Key key : c.keys) {
        input().setKey(key, true);
    }
    frames(50); // the smoothed axes reach full deflection after 1/3 s
    // Measuring starts once the axes are at full deflection, so the slower first frames do not
    // lower the average.
    const glm::vec3 from = viewer->transform().position();
    frames(25);
    // Turns the distance into a speed. 25 frames make half a second only while kFrameSeconds is
    // 0.02, so a change there needs a new divisor here.
    const glm::vec3 moved = (viewer->transform().position() - from) / 0.5f;
    EXPECT_NEAR(moved.x, c.velocity.x, 0.02f);
    EXPECT_NEAR(moved.z, c.velocity.y, 0.02f);
    EXPECT_NEAR(moved.y, 0.0f, 0.02f) << "stays on the ground";
}

// The share of a speed of 6 on each of two axes: about 4.24, and 4.24 squared twice gives 36, the
// square of 6.
constexpr float kDiagonal = 6.0f * 0.70710678f;

// Expected velocities are in world axes while the keys act along the viewer's own. At heading 90
// forward is +x and right is -z. Left Shift raises the speed from 6 to 8.4, and the diagonal is
// again split evenly between x and z.
const WalkCase kWalkCases[] = {
    {"standing", 0.0f, {}, {0.0f, 0.0f}},
    {"forward", 0.0f, {Key::W}, {0.0f, 6.0f}},
    {"diagonally at 6, not 6 x 1.41", 0.0f, {Key::W, Key::D}, {kDiagonal, kDiagonal}},
    {"diagonally with Left Shift at 8.4",
     0.0f,
     {Key::W, Key::D, Key::LeftShift},
     {8.4f * 0.70710678f, 8.4f * 0.70710678f}},
    {"back and left", 0.0f, {Key::S, Key::A}, {-kDiagonal, -kDiagonal}},
    {"forward facing +x", 90.0f, {Key::UpArrow}, {6.0f, 0.0f}},
    {"right facing +x goes to -z", 90.0f, {Key::RightArrow}, {0.0f, -6.0f}},
};

INSTANTIATE_TEST_SUITE_P(DroneDevTools, Walking, ::testing::ValuesIn(kWalkCases));

// --- Screenshot tool -------------------------------------------------------------------------------

engine::platform::WallTime utc(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    using namespace std::chrono;
    // The parameter named year hides the chrono type, so the type is written with its full name.
    // Counting from sys_days keeps the result in UTC, whatever time zone the process is set to.
    return sys_days{std::chrono::year{year} / month / day} + hours{hour} + minutes{minute} + seconds{second};
}

class DroneScreenshots : public ::testing::Test {
protected:
    DroneScreenshots() {
        // File names use local time, so the zone is fixed to make the expected names equal the
        // times given to utc. The environment belongs to the process, not to the test; setting it
        // again for each fixture also undoes the zone change in the file name test.
        setenv("TZ", "UTC", 1);
        tzset();
        // Lets captures be requested although no window exists; without it a capture key ends in
        // an error, as WithoutAWindowACaptureIsAnError checks.
        capture().setRendererAttached(true);
        engine::GameObject& object = engine.createObject("ScreenshotTool");
        tool = &object.addComponent<ScreenshotTool>();
        tool->dataDirectory = dataDirectory.path();
        // The tool and the fixture share one clock, so advancing it in a test changes the time in
        // the next file name.
        tool->clock = clock;
    }
    engine::platform::ScreenCapture& capture() { return engine.system<engine::platform::ScreenCapture>(); }
    // The keys go down together before a single frame, so the order of the list does not reach the
    // tool. No frame follows the release, yet pressing the same key again must still count as a
    // new press: the pause test does this three times in a row.
    void press(std::initializer_list<Key> keys) {
        for (Key key : keys) {
            input().setKey(key, true);
        }
        engine.runFrame(test::kFrameSeconds);
        for (Key key : keys) {
            input().setKey(key, false);
        }
    }
    engine::InputSystem& input() { return engine.system<engine::InputSystem>(); }
    // Gives an empty string while nothing is logged, since calling back on an empty list is
    // undefined.
    std::string lastLine() const { return log.lines().empty() ? std::string() : log.lines().back().text; }

    test::TempDir dataDirectory;
    std::shared_ptr<engine::platform::ManualClock> clock =
        std::make_shared<engine::platform::ManualClock>(utc(2024, 5, 1, 14, 3, 9));
    // Declared ahead of the engine and so destroyed after it, which keeps the sink in place for as
    // long as the engine exists.
    engine::log::CaptureSink log;
    engine::Engine engine;
    ScreenshotTool* tool = nullptr;
};

TEST_F(DroneScreenshots, ThePauseKeyTogglesTheTimeScaleAndSaysSo) {
    struct Step {
        float before;
        float after;
        const char* line;
    };
    const Step steps[] = {
        {1.0f, 0.0f, "Game Paused"},
        {0.0f, 1.0f, "Game Resumed"},
        {0.5f, 0.0f, "Game Paused"}, // any running scale pauses
    };
    for (const Step& step : steps) {
        // Sets the scale for each row, so the rows do not depend on each other's result. The
        // second row also shows that the key still works while the scale is 0.
        engine.setTimeScale(step.before);
        press({Key::P});
        EXPECT_EQ(engine.timeScale(), step.after);
        EXPECT_EQ(lastLine(), step.line);
    }
    // Three presses must give exactly three lines, which rules out a toggle that logs twice.
    EXPECT_EQ(log.count(engine::log::Level::Information, "Game "), 3);
}

TEST_F(DroneScreenshots, FileNamesCarryTheTagAndTheLocalTimeInTwoDigitFields) {
    struct Row {
        const char* tag;
        engine::platform::WallTime time;
        const char* name;
    };
    const Row rows[] = {
        {"Android", utc(2024, 5, 1, 14, 3, 9), "Android_Screenshot_2024-05-01_14-03-09.png"},
        {"iOS", utc(2031, 12, 31, 23, 59, 59), "iOS_Screenshot_2031-12-31_23-59-59.png"},
        {"Android", utc(2025, 1, 2, 0, 0, 0), "Android_Screenshot_2025-01-02_00-00-00.png"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ScreenshotTool::screenshotFileName(row.tag, row.time), row.name);
    }
    // In this notation the sign counts hours west of UTC, so -2 lies east. 23:30 becomes 01:30 on
    // the next day, which checks that the date moves along with the hour.
    setenv("TZ", "UTC-2", 1); // two hours east of UTC
    tzset();
    EXPECT_EQ(ScreenshotTool::screenshotFileName("iOS", utc(2024, 5, 1, 23, 30, 0)),
              "iOS_Screenshot_2024-05-02_01-30-00.png");
}

// The files of the requests made since the last call; each is completed as written.
std::vector<std::filesystem::path> takeFiles(engine::platform::ScreenCapture& capture) {
    std::vector<std::filesystem::path> files;
    for (const auto& request : capture.takeRequests()) {
        files.push_back(request.file);
        // Completes the request in place of the real writer. The tool logs the outcome from this
        // callback, so nothing is reported as saved before this line.
        request.done("");
    }
    return files;
}

TEST_F(DroneScreenshots, EachCaptureKeyRequestsAFileInItsFolderCreatedOnFirstUse) {
    const std::filesystem::path android = dataDirectory.path() / "Screenshots_Android";
    const std::filesystem::path ios = dataDirectory.path() / "Screenshots_iOS";
    press({Key::A});
    EXPECT_TRUE(std::filesystem::is_directory(android));
    EXPECT_FALSE(std::filesystem::exists(ios));
    const std::filesystem::path androidFile = android / "Android_Screenshot_2024-05-01_14-03-09.png";
    // Saved is logged once the file is written, not when it is asked for.
    EXPECT_FALSE(log.contains("Screenshot saved to"));
    EXPECT_EQ(takeFiles(capture()), std::vector<std::filesystem::path>{androidFile});
    EXPECT_EQ(lastLine(), "Android Screenshot saved to: " + androidFile.string());

    // 61 seconds carry into the minute, from 14:03:09 to 14:04:10, and give the second Android
    // file a name of its own.
    clock->advance(std::chrono::seconds(61));
    press({Key::I, Key::A}); // both act, Android first
    EXPECT_EQ(takeFiles(capture()),
              (std::vector<std::filesystem::path>{android / "Android_Screenshot_2024-05-01_14-04-10.png",
                                                  ios / "iOS_Screenshot_2024-05-01_14-04-10.png"}));
    EXPECT_TRUE(std::filesystem::is_directory(ios));
}

TEST_F(DroneScreenshots, AuthoredKeysAndFoldersAreUsed) {
    // Once the key is changed, A must do nothing. The folder name changes too, but the file name
    // keeps its Android tag.
    tool->androidCaptureKey = Key::F9;
    tool->androidFolderName = "Shots";
    press({Key::A});
    EXPECT_TRUE(capture().takeRequests().empty());
    press({Key::F9});
    EXPECT_EQ(takeFiles(capture()),
              std::vector<std::filesystem::path>{dataDirectory.path() / "Shots" /
                                                 "Android_Screenshot_2024-05-01_14-03-09.png"});
}

TEST_F(DroneScreenshots, ACaptureThatCannotBeWrittenIsLoggedAsAnErrorNotAsSaved) {
    press({Key::A});
    // Takes the requests directly, because takeFiles would complete them as written.
    std::vector<engine::platform::ScreenCapture::Request> requests = capture().takeRequests();
    // Stops the test here if the count is wrong, since the next line indexes the list.
    ASSERT_EQ(requests.size(), 1u);
    requests[0].done("No space left on device");
    EXPECT_EQ(log.count(engine::log::Level::Error, "No space left on device"), 1);
    EXPECT_FALSE(log.contains("Screenshot saved to"));
}

TEST_F(DroneScreenshots, WithoutAWindowACaptureIsAnError) {
    capture().setRendererAttached(false);
    press({Key::A});
    EXPECT_EQ(log.count(engine::log::Level::Error, "running without a window"), 1);
    EXPECT_FALSE(log.contains("Screenshot saved to"));
}

TEST_F(DroneScreenshots, AFolderThatCannotBeMadeGivesAnErrorAndNoRequest) {
    // A plain file with the folder's name keeps the folder from being created. The temporary
    // stream closes at the end of this statement, so the file exists before the key is pressed.
    std::ofstream(dataDirectory.path() / "Screenshots_Android") << "a file in the way";
    press({Key::A});
    EXPECT_TRUE(capture().takeRequests().empty());
    EXPECT_EQ(log.count(engine::log::Level::Error, "Android Screenshot not saved"), 1);
}

} // namespace
