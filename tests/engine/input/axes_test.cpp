/*
 * Pins down how held keys, mouse motion and stick values turn into axis readings on a headless
 * engine. The fixture tests feed state straight into the input service, then either read it at
 * once or run frames of a fixed length, so that each expected number follows from the frame time.
 * Raw key axes answer from the current key state without a frame, while the smoothed ones advance
 * as frames run. The step table calls the smoothing function with no engine at all, which
 * separates a fault in the arithmetic from one in the frame order.
 */
#include "engine/input/axis_smoothing.hpp"
#include "engine/log/log.hpp"
#include "input_fixture.hpp"

#include <cmath>
#include <ostream>
#include <vector>

namespace {

using engine::Key;
using InputAxes = test::InputFixture;

struct RawCase {
    const char* what;
    std::vector<Key> held;
    float horizontal;
    float vertical;
    // Test names stay stable: print the case by its name, not its bytes.
    friend void PrintTo(const RawCase& c, std::ostream* out) { *out << c.what; }
};

class InputRawAxes : public test::InputFixture, public ::testing::WithParamInterface<RawCase> {};

TEST_P(InputRawAxes, KeysMapToTheirAxes) {
    const RawCase& c = GetParam();
    for (Key key : c.held) {
        input().setKey(key, true);
    }
    // No frame has run since the keys were set: the raw axis must answer from the key state as it
    // is now.
    EXPECT_EQ(input().axisRaw("Horizontal"), c.horizontal);
    EXPECT_EQ(input().axisRaw("Vertical"), c.vertical);
}

// W with Up stays at 1 instead of adding up to 2, and A with D cancels to 0. The diagonal keeps -1
// and 1, so the pair is not scaled to unit length. Each name becomes part of the test's name, so
// it must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Input, InputRawAxes,
                         ::testing::Values(RawCase{"none", {}, 0.0f, 0.0f},
                                           RawCase{"D", {Key::D}, 1.0f, 0.0f},
                                           RawCase{"Left", {Key::LeftArrow}, -1.0f, 0.0f},
                                           RawCase{"W_and_Up", {Key::W, Key::UpArrow}, 0.0f, 1.0f},
                                           RawCase{"S", {Key::S}, 0.0f, -1.0f},
                                           RawCase{"A_and_D", {Key::A, Key::D}, 0.0f, 0.0f},
                                           RawCase{"diagonal", {Key::A, Key::W}, -1.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.what); });

// One frame of the script: presses are applied, then releases, then the frame runs and the
// Horizontal axis must read the expected value. Empty lists leave the keys as earlier rows set
// them.
struct SmoothStep {
    std::vector<Key> press;
    std::vector<Key> release;
    float expected;
};

// Frames of 0.1 s: the smoothed axis moves 0.3 per frame.
TEST_F(InputAxes, SmoothedAxisMovesTowardRawAtThreeUnitsPerSecondAndSnapsOnReversal) {
    // The rows share one engine, so each starts from the value and keys the row before it left,
    // and their order matters. Releasing D at 1.0 gives 1.0 - 0.3 = 0.7. Pressing A then drops
    // that 0.7 to 0 before the step, which ends at -0.3 and not at 0.4.
    const SmoothStep steps[] = {
        {{Key::D}, {}, 0.3f},  {{}, {}, 0.6f},        {{}, {}, 0.9f}, {{}, {}, 1.0f}, // capped at raw
        {{}, {Key::D}, 0.7f},                                                         // back to rest
        {{Key::A}, {}, -0.3f},                                                        // reversal: from 0
        {{}, {}, -0.6f},       {{}, {Key::A}, -0.3f}, {{}, {}, 0.0f}, {{}, {}, 0.0f},
    };
    int frame = 0;
    for (const SmoothStep& step : steps) {
        for (Key key : step.press) {
            input().setKey(key, true);
        }
        for (Key key : step.release) {
            input().setKey(key, false);
        }
        engine.runFrame(0.1);
        ++frame;
        EXPECT_NEAR(input().axis("Horizontal"), step.expected, 1e-5f) << "frame " << frame;
        EXPECT_EQ(input().axis("Vertical"), 0.0f);
    }
}

TEST_F(InputAxes, SmoothedAxisReadInsideAFrameAlreadyIncludesThatFrame) {
    std::vector<float> seen;
    // The probe also fires for physics steps and after-frame, so the filter keeps one reading per
    // frame.
    engine.createObject("probe").addComponent<test::InputProbe>([&](const char* callback) {
        if (std::string(callback) == "frame") {
            seen.push_back(input().axis("Vertical"));
        }
    });
    input().setKey(Key::W, true);
    engine.runFrame(0.1);
    engine.runFrame(0.1);
    ASSERT_EQ(seen.size(), 2u);
    // Already 0.3 and not 0: the axis is stepped before the frame callbacks run.
    EXPECT_NEAR(seen[0], 0.3f, 1e-5f);
    EXPECT_NEAR(seen[1], 0.6f, 1e-5f);
}

TEST_F(InputAxes, SmoothingRunsInRealTimeWhileTheGameIsPaused) {
    // At time scale 0 a step taken from game time would leave the axis at 0.
    engine.setTimeScale(0.0f);
    input().setKey(Key::RightArrow, true);
    engine.runFrame(0.1);
    EXPECT_NEAR(input().axis("Horizontal"), 0.3f, 1e-5f);
}

struct StepCase {
    float current;
    float target;
    float dt;
    float expected;
};

TEST(InputAxisSmoothing, StepTable) {
    // A target of 0 is no reversal: 0.5 falls to 0.2. Toward -1 the same 0.5 is dropped to 0 first
    // and lands on -0.3.
    const StepCase cases[] = {
        {0.0f, 1.0f, 0.1f, 0.3f},   // rising
        {0.9f, 1.0f, 0.1f, 1.0f},   // never passes the target
        {0.5f, 0.0f, 0.1f, 0.2f},   // falling to rest
        {0.1f, 0.0f, 0.1f, 0.0f},   // reaches rest exactly
        {0.5f, -1.0f, 0.1f, -0.3f}, // reversal starts from 0
        {-0.5f, 1.0f, 0.0f, 0.0f},  // reversal snaps even in a zero-length frame
        {0.4f, 0.4f, 0.1f, 0.4f},   // at the target already
    };
    for (const StepCase& c : cases) {
        EXPECT_NEAR(engine::smoothAxisStep(c.current, c.target, engine::kAxisUnitsPerSecond, c.dt),
                    c.expected, 1e-6f)
            << c.current << " -> " << c.target;
    }
}

TEST_F(InputAxes, MouseMotionIsTheNextFrameOnlyAndScaledBySensitivity) {
    // Deltas add up until the frame takes them: (50, -10) in all, read as 5 and -1, a factor of
    // 0.1.
    input().addMouseDelta({30.0f, -10.0f});
    input().addMouseDelta({20.0f, 0.0f});
    EXPECT_EQ(input().axisRaw("Mouse X"), 0.0f); // not before its frame
    engine.runFrame(0.02);
    EXPECT_FLOAT_EQ(input().axisRaw("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(input().axisRaw("Mouse Y"), -1.0f);
    // The smoothed read gives the full 5 at once: mouse motion is not eased as the key axes are.
    EXPECT_FLOAT_EQ(input().axis("Mouse X"), 5.0f);
    engine.runFrame(0.02);
    EXPECT_EQ(input().axisRaw("Mouse X"), 0.0f);
}

TEST_F(InputAxes, UnknownAxisReadsZeroAndIsReportedOnce) {
    // The sink must exist before the first read, since the second read of the same name adds no
    // further report.
    engine::log::CaptureSink log;
    EXPECT_EQ(input().axisRaw("Jump"), 0.0f);
    EXPECT_EQ(input().axis("Jump"), 0.0f);
    EXPECT_EQ(log.count(engine::log::Level::Error, "Jump"), 1);
}

TEST_F(InputAxes, ControllerAxesAreLimitedAndNotANumberReadsZero) {
    input().setControllerAxis(engine::ControllerAxis::LeftStickX, 1.5f);
    EXPECT_EQ(input().controllerAxis(engine::ControllerAxis::LeftStickX), 1.0f);
    // NaN needs its own rule, because every ordered comparison with it is false and a plain clamp
    // can let it through.
    input().setControllerAxis(engine::ControllerAxis::RightTrigger, std::nanf(""));
    EXPECT_EQ(input().controllerAxis(engine::ControllerAxis::RightTrigger), 0.0f);
    EXPECT_EQ(engine::controllerAxisFromName("RightStickY"), engine::ControllerAxis::RightStickY);
}

} // namespace
