/*
 * Runs scenario scripts against the fixture's scene and checks three things: the exit code, the
 * text on the two streams, and what the script left behind in the engine, the preference store and
 * the log. Code 0 means that all commands held, 1 that one failed and 2 that the script was
 * malformed or could not be read. The engine lives as long as the test, so a second run in the
 * same test carries on from the state the first one left.
 */
#include "app/scenario/scenario_runner.hpp"
#include "scenario_fixture.hpp"
#include "support/temp_dir.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

class RunnerTest : public ::testing::Test, public test::ScenarioFixture {
protected:
    // Empties both streams first, so that a test with several runs sees the messages of the latest
    // one. The engine and its scene are not reset.
    int run(const std::string& script) {
        out.str({});
        err.str({});
        scenario::ScenarioOptions options;
        options.out = &out;
        options.err = &err;
        return scenario::runScenarioText(script, "test.scn", engine, options);
    }

    std::ostringstream out;
    std::ostringstream err;
};

struct ExitCase {
    const char* name;
    const char* script;
    int code;
    const char* message; // a part of what the run writes to its error stream, or "" for none
};

class ExitCodes : public RunnerTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitCodes, TellWhetherEveryExpectationHeld) {
    const ExitCase& c = GetParam();
    EXPECT_EQ(run(c.script), c.code) << err.str();
    // An empty message is a stronger demand than a missing text: the error stream must then hold
    // nothing at all.
    if (*c.message) {
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    } else {
        EXPECT_EQ(err.str(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ExitCodes,
    ::testing::Values(
        ExitCase{"AllHold", "expect field Pad.count == 3\nexpect field Pad.speed > 1\n", 0, ""},
        ExitCase{"EmptyScript", "# nothing to do\n", 0, ""},
        ExitCase{"FailingLineGivesNumberTextAndReason",
                 "expect field Pad.count == 3\n\nexpect field Pad.count >= 4\n", 1,
                 "test.scn:3: expect field Pad.count >= 4\n  failed: Pad.count is 3"},
        ExitCase{"StopsAtTheFirstFailure", "expect field Pad.count == 1\nscene Nowhere\n", 1,
                 "test.scn:1: expect field Pad.count == 1"},
        ExitCase{"MalformedRunsNothing", "call Pad.Arm\nexpect field Pad.armed == true\nfly away\n", 2,
                 "test.scn:3: malformed: unknown command \"fly\""},
        ExitCase{"UnknownScene", "scene Nowhere\n", 1, "no scene \"Nowhere\""},
        ExitCase{"UnknownOperation", "call Pad.Jump\n", 1, "Pad has no operation \"Jump\""},
        ExitCase{"NoComponentToCall", "call Ghost.Boo\n", 1, "no live Ghost in the scene"},
        ExitCase{"TypeMismatch", "expect field Pad.armed == 1\n", 1,
                 "Pad.armed is false: cannot compare a bool with 1"},
        ExitCase{"OrderingAString", "expect field Pad.label < \"q\"\n", 1, "only numbers can be ordered"},
        ExitCase{"ScalarIsNoObject", "expect active Pad.count\n", 1, "Pad.count is an int, not an object"},
        ExitCase{"WrongScene", "expect scene Other\n", 1, "the scene is \"Fixture\""},
        ExitCase{"TextOfAText",
                 "expect text Pad.caption \"Ready\"\nexpect text Pad.caption.gameObject \"Ready\"\n", 0, ""},
        ExitCase{"WrongText", "expect text Pad.caption \"Go\"\n", 1, "Pad.caption reads \"Ready\""},
        ExitCase{"TextOfNoText", "expect text Pad.button \"Go\"\n", 1, "not a text"},
        ExitCase{"ReferencesAgainstNoneAndNames",
                 "expect field Pad.button != none\nexpect field Pad.levels[1] == \"Level1\"\n", 0, ""},
        ExitCase{"FloatsWithinTolerance",
                 "expect field Pad.speed == 1.50001\nexpect field Pad.speed != 1.51\n", 0, ""},
        ExitCase{"Vectors", "expect field Pad.offset == (1, 2, 3)\nexpect field Pad.offset == (1, 2)\n", 1,
                 "vectors of different sizes"},
        ExitCase{"ActiveFlags",
                 "expect inactive Pad.overlay\nexpect active Pad.levels[1]\nexpect active Pad\n", 0, ""},
        ExitCase{"InactiveFails", "expect active Pad.levels[0]\n", 1, "(object \"Level0\") is inactive"},
        ExitCase{"SceneLoadAndCheck", "scene Other\nexpect scene Other\n", 0, ""}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, AScriptFileIsReadFromDisk) {
    const test::TempDir directory;
    const std::filesystem::path file = directory.path() / "ok.scn";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // script is read.
    std::ofstream(file) << "call Pad.Arm\nexpect field Pad.armed == true\n";
    scenario::ScenarioOptions options;
    options.out = &out;
    options.err = &err;
    EXPECT_EQ(scenario::runScenario(file, engine, options), scenario::kScenarioPassed);
    EXPECT_NE(out.str().find("passed (2 commands"), std::string::npos) << out.str();
    // A file that cannot be read counts as malformed, not as failed.
    EXPECT_EQ(scenario::runScenario(directory.path() / "missing.scn", engine, options),
              scenario::kScenarioMalformed);
    EXPECT_NE(err.str().find("cannot read the script"), std::string::npos);
}

TEST_F(RunnerTest, AScriptFileOverOneMebibyteIsRefusedUnread) {
    const test::TempDir directory;
    const std::filesystem::path file = directory.path() / "large.scn";
    // The tail "\nframes 1\n" is 10 bytes, so the file is exactly as large as allowed and must
    // still run. The run of # is one long comment line.
    std::ofstream(file) << std::string(scenario::kMaxScriptBytes - 10, '#') << "\nframes 1\n";
    scenario::ScenarioOptions options;
    options.out = &out;
    options.err = &err;
    EXPECT_EQ(scenario::runScenario(file, engine, options), scenario::kScenarioPassed) << err.str();
    // Opening the file again replaces its content, now one byte over the limit.
    std::ofstream(file) << std::string(scenario::kMaxScriptBytes + 1, '#');
    EXPECT_EQ(scenario::runScenario(file, engine, options), scenario::kScenarioMalformed);
    EXPECT_NE(err.str().find("larger than 1 MiB"), std::string::npos) << err.str();
    // Cleared so that the message found below is the one for the device and not the one already
    // there.
    err.str("");
    // An endless device is refused too, not read until memory runs out.
    EXPECT_EQ(scenario::runScenario("/dev/zero", engine, options), scenario::kScenarioMalformed);
    EXPECT_NE(err.str().find("larger than 1 MiB"), std::string::npos) << err.str();
}

TEST_F(RunnerTest, CallPassesItsArgument) {
    EXPECT_EQ(run("call Pad.Count 12\n"), 0) << err.str();
    EXPECT_EQ(pad().lastArgument, 12);
}

TEST_F(RunnerTest, PressReachesTheButtonThroughHitTesting) {
    // The path may name the button component or the object it sits on; both presses count, hence
    // 2.
    EXPECT_EQ(run("press Pad.button\npress Pad.button.gameObject\nexpect field Pad.presses == 2\n"), 0)
        << err.str();
}

TEST_F(RunnerTest, PressIsBlockedByAnOverlayOnTop) {
    // The active overlay takes the hit in place of the button. Below it stays active but no longer
    // takes part in hit testing, so the press goes through.
    pad().overlay->setActive(true);
    EXPECT_EQ(run("press Pad.button\nexpect field Pad.presses == 0\n"), 0) << err.str();
    pad().overlay->getComponent<engine::Image>()->raycastTarget = false;
    EXPECT_EQ(run("press Pad.button\nexpect field Pad.presses == 1\n"), 0) << err.str();
}

TEST_F(RunnerTest, PressAndHoldOnAnObjectNotDrawnFailWithTheReasonAndPressNothing) {
    // The hidden overlay lies over the button: pressing its place would press the button.
    for (const char* script : {"press Pad.overlay\n", "hold Pad.overlay 0.5\n"}) {
        EXPECT_EQ(run(script), 1) << script;
        EXPECT_NE(err.str().find("Pad.overlay is not active in the hierarchy (\"Overlay\" is inactive)"),
                  std::string::npos)
            << err.str();
    }
    // The button itself is still active here; its parent is what hides it, and the message has to
    // say so.
    pad().button->gameObject().parent()->setActive(false);
    EXPECT_EQ(run("hold Pad.button 0.5\n"), 1);
    EXPECT_NE(err.str().find("Pad.button is not active in the hierarchy (its parent \"Canvas\" is inactive)"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(pad().presses, 0);
    EXPECT_DOUBLE_EQ(engine.time().time, 0.0); // the hold did not wait either
}

TEST_F(RunnerTest, HoldKeepsThePointerDownForTheGameTimeGiven) {
    int framesHeld = 0;
    engine::Button& button = *pad().button;
    engine::GameObject& watcher = engine.createObject("Watcher");
    struct Watch : engine::Component {
        engine::Button* button = nullptr;
        int* held = nullptr;
        // Counts the frames in which the button is down, seen from inside the frame as any other
        // component would see it.
        void onFrame() override { *held += button->pressed() ? 1 : 0; }
    };
    Watch& watch = watcher.addComponent<Watch>();
    watch.button = &button;
    watch.held = &framesHeld;
    EXPECT_EQ(run("hold Pad.button 0.5\n"), 0) << err.str();
    // 0.5 s at 60 frames a second.
    EXPECT_EQ(framesHeld, 30);
    EXPECT_FALSE(button.pressed());
    EXPECT_EQ(pad().presses, 1); // released over the button: a click
}

TEST_F(RunnerTest, WaitAdvancesGameTimeInFramesOfASixtiethOfASecond) {
    const std::uint64_t frames = engine.time().frameCount;
    const double start = engine.time().time;
    EXPECT_EQ(run("wait 2\nframes 3\n"), 0) << err.str();
    // 2 s are 120 frames, plus 3 makes 123, and 123 / 60 is 2.05 s. Both are measured from the
    // start values, so earlier frames do not matter.
    EXPECT_EQ(engine.time().frameCount - frames, 123u);
    EXPECT_NEAR(engine.time().time - start, 2.05, 1e-4);
}

TEST_F(RunnerTest, WaitAtTimeScaleZeroIsAnErrorWhileRealtimeGoesOn) {
    EXPECT_EQ(run("call Pad.Pause\nrealtime 1\nwait 1\n"), 1);
    EXPECT_NE(err.str().find("test.scn:3: wait 1\n  failed: game time stands still at time scale 0"),
              std::string::npos)
        << err.str();
    EXPECT_NEAR(engine.time().realTime, 1.0, 1e-3);
    EXPECT_DOUBLE_EQ(engine.time().time, 0.0);
    // Runs on the same engine, whose game time is still 0, so it ends at about 1.
    EXPECT_EQ(run("call Pad.Resume\nwait 1\n"), 0) << err.str();
    EXPECT_NEAR(engine.time().time, 1.0, 1e-3);
}

TEST_F(RunnerTest, AHoldAtTimeScaleZeroLetsGoOfThePointer) {
    EXPECT_EQ(run("call Pad.Pause\nhold Pad.button 1\n"), 1);
    // The pointer must go up on the failing path too, or the button would stay pressed for
    // whatever runs next.
    EXPECT_FALSE(pad().button->pressed());
}

TEST_F(RunnerTest, PreferencesCompareInTheTypeTheyAreStoredWith) {
    store.setInt("Coins", 50);
    store.setFloat("Music", 0.25f);
    store.setString("Name", "Dee");
    // An integer may be compared with a float literal as long as that is a whole number or the
    // comparison is an ordering like 50 > 49.0. A key that was never stored compares equal to 0.
    EXPECT_EQ(run("expect pref Coins == 50\nexpect pref Coins > 49.0\nexpect pref Music == 0.25\n"
                  "expect pref Music < 1\nexpect pref Name == \"Dee\"\nexpect pref Absent == 0\n"),
              0)
        << err.str();
    // Equality with 50.5 could never hold for an integer, so the reason names the type instead of
    // just the value.
    EXPECT_EQ(run("expect pref Coins == 50.5\n"), 1);
    EXPECT_NE(err.str().find("holds an integer; 50.5 is not a whole number"), std::string::npos) << err.str();
    EXPECT_EQ(run("expect pref Music == 0.3\n"), 1);
    EXPECT_NE(err.str().find("preference \"Music\" is 0.25"), std::string::npos) << err.str();
    EXPECT_EQ(run("expect pref Name == 3\n"), 1);
    EXPECT_NE(err.str().find("holds a string"), std::string::npos) << err.str();
    // Text is not converted to a number, even when its digits match.
    EXPECT_EQ(run("expect pref Coins == \"50\"\n"), 1);
    EXPECT_NE(err.str().find("holds a number"), std::string::npos) << err.str();
}

TEST_F(RunnerTest, PrefSetStoresTheLiteralsType) {
    EXPECT_EQ(run("pref set Coins 70\npref set Music 0.5\npref set Name \"Ann\"\n"), 0) << err.str();
    // The type follows from how the literal is written: 70 is stored as an integer, 0.5 as a float
    // and quoted text as a string.
    EXPECT_EQ(store.typeOf("Coins"), engine::prefs::ValueType::Int);
    EXPECT_EQ(store.getInt("Coins", 0), 70);
    EXPECT_EQ(store.typeOf("Music"), engine::prefs::ValueType::Float);
    EXPECT_FLOAT_EQ(store.getFloat("Music", 0.0f), 0.5f);
    EXPECT_EQ(store.getString("Name", ""), "Ann");
}

TEST_F(RunnerTest, LogExpectationsSeeOnlyLinesSinceTheScriptStarted) {
    // Logged before the run and containing "Hello", so the first expectation passes only if older
    // lines are left out. It has to come before the greeting, which would match it as well.
    engine::log::info("Hello from before");
    EXPECT_EQ(run("expect nolog \"Hello\"\ncall Pad.Greet\nexpect log \"Hello from the pad\"\n"), 0)
        << err.str();
    // The script greets again itself, as the line from the run above lies before its start.
    EXPECT_EQ(run("call Pad.Greet\nexpect nolog \"the pad\"\n"), 1);
    EXPECT_NE(err.str().find("the log has \"Hello from the pad\""), std::string::npos) << err.str();
    EXPECT_EQ(run("expect log \"Goodbye\"\n"), 1);
    EXPECT_NE(err.str().find("no log line since the script started contains \"Goodbye\""), std::string::npos);
}

TEST_F(RunnerTest, AnAxisIsWrittenThroughTheInputManagerBeforeEveryFrame) {
    // Like a joystick poll: every frame it reads the throttle, then writes 0 over it.
    struct Poll : engine::Component {
        std::vector<float> seen;
        void onFrame() override {
            // Reading comes before the zero is written, so each entry shows what the script had
            // set ahead of that frame.
            seen.push_back(InputManager::Instance->ThrottleInput());
            InputManager::Instance->SetThrottle(0.0f);
        }
    };
    Poll& poll = engine.createObject("Poll").addComponent<Poll>();
    EXPECT_EQ(run("axis pitch 0.5\naxis yaw -1\naxis throttle 1\nframes 3\n"), 0) << err.str();
    ASSERT_TRUE(InputManager::Instance);
    EXPECT_FLOAT_EQ(InputManager::Instance->PitchInput(), 0.5f);
    EXPECT_FLOAT_EQ(InputManager::Instance->YawInput(), -1.0f);
    // Three ones although the component zeroes the throttle in each frame: an axis written just
    // once would have given 1, 0, 0.
    EXPECT_EQ(poll.seen, (std::vector<float>{1.0f, 1.0f, 1.0f}));
}

TEST_F(RunnerTest, AnAxisWithoutAnInputManagerFails) {
    engine.findObject("Input")->destroy();
    // The frame lets the destruction take effect before the script looks for the manager.
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(run("axis roll 1\n"), 1);
    EXPECT_NE(err.str().find("no live InputManager"), std::string::npos) << err.str();
}

TEST_F(RunnerTest, PrintWritesThePathAndItsValue) {
    EXPECT_EQ(run("print Pad.levels[2].name\nprint Pad.offset\n"), 0) << err.str();
    // The two lines are matched as one string, so they must follow each other directly and in
    // script order.
    EXPECT_NE(out.str().find("Pad.levels[2].name = \"Level2\"\nPad.offset = (1.0, 2.0, 3.0)\n"),
              std::string::npos)
        << out.str();
}

TEST_F(RunnerTest, TheAutopilotOutsideTheCityFailsWithItsReason) {
    EXPECT_EQ(run("autopilot timeout 1\n"), 1);
    // The reason is the missing manager, not the timeout of 1 s.
    EXPECT_NE(err.str().find("autopilot: no GameManager in the scene"), std::string::npos) << err.str();
}

TEST_F(RunnerTest, EchoShowsEachCommandAsItStarts) {
    scenario::ScenarioOptions options;
    options.out = &out;
    options.err = &err;
    options.echo = true;
    EXPECT_EQ(scenario::runScenarioText("frames 1\n\nframes 2\n", "e.scn", engine, options), 0);
    EXPECT_EQ(err.str(), "e.scn:1: frames 1\ne.scn:3: frames 2\n");
}

} // namespace
