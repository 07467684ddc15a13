/*
 * Tests how the frames of a script are wrapped in the callbacks of a window: an event pump before
 * each frame and a picture after those that the pacer picks. WindowLog stands in for the window
 * and notes the game time at each callback, so the gaps between notes tell on which side of a
 * frame a callback ran. PacedRunner sends whole scripts through the runner with that window, while
 * Batches calls FramePacer directly, beforeFrame and afterFrame in turn.
 */
#include "app/scenario/frame_pacer.hpp"
#include "app/scenario/scenario_runner.hpp"
#include "scenario_fixture.hpp"

#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {

// What a window around a script's frames saw: the game time at each event pump and at each picture.
struct WindowLog {
    std::vector<double> pumps;
    std::vector<double> presents;
    std::vector<std::string> captures;

    // The callbacks hold this log and the engine by reference, so both must outlive the window
    // returned.
    scenario::ScriptWindow window(engine::Engine& engine) {
        return {[this, &engine] { pumps.push_back(engine.time().time); },
                [this, &engine] { presents.push_back(engine.time().time); },
                [this](const std::filesystem::path& file, std::string& error) {
                    captures.push_back(file.string());
                    // Set even for the picture that succeeds, so the runner has to go by the
                    // return value and not by whether there is an error text.
                    error = "the canvas is gone";
                    return file.filename() == "kept.png";
                }};
    }
};

class PacedRunner : public ::testing::Test, public test::ScenarioFixture {
protected:
    int run(const std::string& script) {
        // The options take a pointer, so the window is kept in the fixture for the whole run.
        window = log.window(engine);
        scenario::ScenarioOptions options;
        options.out = &out;
        options.err = &err;
        options.window = &window;
        return scenario::runScenarioText(script, "paced.scn", engine, options);
    }

    WindowLog log;
    scenario::ScriptWindow window;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(PacedRunner, EveryFrameOfAScriptReadsTheWindowsEventsFirst) {
    ASSERT_EQ(run("frames 7\nwait 0.5\nrealtime 0.25\n"), scenario::kScenarioPassed) << err.str();
    // At 60 frames a second, 0.5 s of waiting is 30 frames and 0.25 s of real time is 15.
    EXPECT_EQ(log.pumps.size(), 7u + 30u + 15u);
    for (std::size_t i = 1; i < log.pumps.size(); ++i) {
        EXPECT_NEAR(log.pumps[i] - log.pumps[i - 1], scenario::kScenarioFrameSeconds, 1e-6) << "frame " << i;
    }
}

TEST_F(PacedRunner, ARealtimeFrameIsShownOnItsOwnOnceItHasRun) {
    ASSERT_EQ(run("realtime 0.5\n"), scenario::kScenarioPassed) << err.str();
    ASSERT_EQ(log.presents.size(), 30u);
    ASSERT_EQ(log.pumps.size(), 30u);
    for (std::size_t i = 0; i < log.presents.size(); ++i) {
        // The pump ran before the frame moved the time on and the picture after it, hence a gap of
        // one frame; a picture shown too early would give 0.
        EXPECT_NEAR(log.presents[i] - log.pumps[i], scenario::kScenarioFrameSeconds, 1e-6) << "frame " << i;
    }
}

TEST_F(PacedRunner, AScreenshotIsTheWindowsOwnPicture) {
    EXPECT_EQ(run("screenshot kept.png\n"), scenario::kScenarioPassed) << err.str();
    EXPECT_EQ(run("screenshot lost.png\n"), scenario::kScenarioFailed);
    EXPECT_NE(err.str().find("no screenshot: the canvas is gone"), std::string::npos) << err.str();
    EXPECT_EQ(log.captures, (std::vector<std::string>{"kept.png", "lost.png"}));
}

TEST_F(PacedRunner, WithoutAWindowTheScriptRunsAsBefore) {
    scenario::ScenarioOptions options;
    options.out = &out;
    options.err = &err;
    ASSERT_EQ(scenario::runScenarioText("realtime 0.5\n", "plain.scn", engine, options),
              scenario::kScenarioPassed);
    EXPECT_EQ(out.str(), "plain.scn: passed (1 commands, 0.5 s of game time)\n");
    EXPECT_TRUE(log.pumps.empty());
}

// The budgets are extremes on purpose: an hour cannot run out during the loop and zero is always
// spent, so the counts do not depend on how fast the machine is.
struct BatchCase {
    const char* name;
    double batchSeconds;
    bool realTime;
    std::size_t presents; // of 100 frames
};

class Batches : public ::testing::TestWithParam<BatchCase> {};

TEST_P(Batches, ShowFramesAsTheirBudgetAllows) {
    const BatchCase& c = GetParam();
    std::size_t pumps = 0;
    std::size_t presents = 0;
    const scenario::ScriptWindow window{[&] { ++pumps; }, [&] { ++presents; }, {}};
    scenario::FramePacer pacer(&window, c.batchSeconds);
    for (int i = 0; i < 100; ++i) {
        pacer.beforeFrame();
        pacer.afterFrame(c.realTime);
    }
    // The pump runs for each frame whatever the budget, as it is only the pictures that are
    // rationed.
    EXPECT_EQ(pumps, 100u);
    EXPECT_EQ(presents, c.presents);
}

INSTANTIATE_TEST_SUITE_P(Pacer, Batches,
                         ::testing::Values(BatchCase{"LongBudgetShowsNothingYet", 3600.0, false, 0},
                                           BatchCase{"NoBudgetShowsEveryFrame", 0.0, false, 100},
                                           BatchCase{"RealTimeIgnoresTheBudget", 3600.0, true, 100}),
                         [](const ::testing::TestParamInfo<BatchCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
