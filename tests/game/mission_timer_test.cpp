/*
 * Steps a mission countdown frame by frame and checks what each tick leaves behind. A start takes
 * hours, minutes and seconds as one total; each 0.1 s of scaled game time then takes one unit off
 * and rewrites the clock text. The fixture drives the engine by hand, so waits are measured in
 * frames and not in real time. A run to zero goes on into the UIManager's fail routine, which the
 * tests follow through its panels, while completion or a zero time scale holds the total where it
 * is.
 */
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/text.hpp"
#include "game/mission_timer.hpp"
#include "game/ui_manager.hpp"

#include <gtest/gtest.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A timer with its clock, and a UIManager whose fail panel shows when the fail routine ends.
struct MissionTimerTest : ::testing::Test {
    // Declared before the engine, so it is built first and destroyed last: messages logged while
    // the engine is built or torn down still find it.
    engine::log::CaptureSink log;
    engine::Engine engine;
    MissionTimer* timer = nullptr;
    engine::Text* clock = nullptr;
    UIManager* ui = nullptr;
    engine::GameObject* failPanel = nullptr;
    engine::GameObject* gameplayPanel = nullptr;

    void SetUp() override {
        // Lives until SetUp returns, so the panel and clock references below are assigned while
        // the scope is still in force.
        engine::Engine::BuildScope scope(engine);
        ui = &engine.createObject("UI").addComponent<UIManager>();
        failPanel = &engine.createObject("FailPanel");
        failPanel->setActive(false);
        gameplayPanel = &engine.createObject("GameplayPanel");
        ui->failPanel = failPanel;
        ui->gameplayPanel = gameplayPanel;
        engine::GameObject& clockObject = engine.createObject("Clock");
        clock = &clockObject.addComponent<engine::Text>();
        clock->text = "--:--:--";
        timer = &engine.createObject("Timer").addComponent<MissionTimer>();
        timer->timerText = clock;
    }

    // Runs frames until `seconds` of game time have passed (at the fixed 1/60 s step).
    void runSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame. A quotient such as 5.9999 for 0.1 s would
        // otherwise be cut to 5 frames, one short of a tick.
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            engine.runFrame(kFrame);
        }
    }

    // Runs single frames until the clock text changes, at most `limit` frames; gives the frames run.
    int framesUntilClockChanges(int limit = 1000) {
        // Compares text and not ticks, so a tick that writes the same text goes unnoticed. A
        // result of -1 means the limit ran out.
        const std::string before = clock->text;
        for (int i = 1; i <= limit; ++i) {
            engine.runFrame(kFrame);
            if (clock->text != before) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(MissionTimerTest, ANonPositiveTotalIsRefusedWithAWarning) {
    struct Case {
        int h, m, s;
    };
    // The second case has a positive part but still sums to 60 - 60 = 0, so the check must look at
    // the total and not at each part.
    for (const Case c : {Case{0, 0, 0}, Case{0, 1, -60}, Case{-1, 0, 0}}) {
        log.clear();
        timer->StartTheMissionTimer(c.h, c.m, c.s);
        runSeconds(2.0);
        EXPECT_EQ(log.count(engine::log::Level::Warning, "⏰ Please set a valid time greater than 0."), 1);
        EXPECT_FALSE(log.contains("⏰ Time Over!"));
        EXPECT_EQ(clock->text, "--:--:--");
        EXPECT_FALSE(failPanel->activeSelf());
    }
}

TEST_F(MissionTimerTest, OneUnitTimesOutAfterItsTickAndStartsTheFailRoutine) {
    timer->StartTheMissionTimer(0, 0, 1);
    EXPECT_EQ(clock->text, "--:--:--");      // not written before the first tick
    EXPECT_EQ(framesUntilClockChanges(), 6); // 0.1 s at 1/60 s frames
    EXPECT_EQ(clock->text, "⏰ Time Over!");
    EXPECT_EQ(log.count(engine::log::Level::Information, "⏰ Time Over!"), 1);
    EXPECT_FLOAT_EQ(timer->totalTime, 0.0f);
    EXPECT_FALSE(gameplayPanel->activeSelf()); // the fail routine hid the HUD at once
    runSeconds(1.0);
    EXPECT_TRUE(failPanel->activeSelf());
    EXPECT_TRUE(ui->isMissionFail);
}

TEST_F(MissionTimerTest, TheClockCountsTenUnitsPerSecond) {
    timer->StartTheMissionTimer(1, 0, 0);
    framesUntilClockChanges();
    EXPECT_EQ(clock->text, "00:59:59");
    // 60 frames hold ten ticks of 6 frames, so 3599 units become 3589, shown as 00:59:49.
    runSeconds(1.0);
    EXPECT_EQ(clock->text, "00:59:49");
}

TEST_F(MissionTimerTest, FormatsEachPartWithAtLeastTwoDigits) {
    struct Case {
        float units;
        const char* shown;
    };
    // The negative row fits rounding down: -61 / 3600 gives -1 hour, -61 / 60 gives -2 minutes,
    // and the remainder is -1 second.
    const Case cases[] = {
        {300.0f, "00:05:00"},         {0.0f, "00:00:00"},
        {3599.0f, "00:59:59"},        {3600.0f * 99 + 61.0f, "99:01:01"},
        {3600.0f * 100, "100:00:00"}, // three digits past 99 hours
        {-61.0f, "-01:-02:-01"},      // every negative part keeps its sign
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MissionTimer::FormatClock(c.units), c.shown) << c.units;
    }
}

TEST_F(MissionTimerTest, MissionCompleteTwiceChangesNothingTheSecondTime) {
    timer->MissionComplete();
    EXPECT_EQ(clock->text, "🎉 Congrats! Mission Complete!");
    EXPECT_EQ(log.count("🎉 Congrats! Mission Complete."), 1);
    // A marker text: had the second call written the same message again, comparing with that
    // message would not show it.
    clock->text = "changed";
    timer->MissionComplete();
    EXPECT_EQ(clock->text, "changed");
    EXPECT_EQ(log.count("🎉 Congrats! Mission Complete."), 1);
}

TEST_F(MissionTimerTest, CompletionDuringAWaitLetsThatTickFinishThenEndsWithoutTimeOut) {
    timer->StartTheMissionTimer(0, 0, 3);
    framesUntilClockChanges();
    EXPECT_EQ(clock->text, "00:00:02");
    engine.runFrame(kFrame); // inside the next wait
    timer->MissionComplete();
    // The text now holds the congratulation, so the next change can only be the pending tick's
    // write.
    framesUntilClockChanges();
    EXPECT_EQ(clock->text, "00:00:01"); // the pending tick still took its unit and wrote the clock
    EXPECT_FLOAT_EQ(timer->totalTime, 1.0f);
    runSeconds(2.0);
    EXPECT_FLOAT_EQ(timer->totalTime, 1.0f);
    EXPECT_FALSE(log.contains("⏰ Time Over!"));
    EXPECT_FALSE(failPanel->activeSelf());
}

TEST_F(MissionTimerTest, PausingHaltsTheCountdownAndResumingGoesOnFromTheSameTime) {
    timer->StartTheMissionTimer(0, 0, 50);
    runSeconds(1.0);
    const float remaining = timer->totalTime;
    const std::string shown = clock->text;
    engine.setTimeScale(0.0f);
    runSeconds(10.0);
    EXPECT_FLOAT_EQ(timer->totalTime, remaining);
    EXPECT_EQ(clock->text, shown);
    engine.setTimeScale(1.0f);
    // Ten ticks went before the pause, 50 to 40, and ten follow it, 40 to 30. The time spent
    // paused must not count towards the first tick after it.
    runSeconds(1.0);
    EXPECT_FLOAT_EQ(timer->totalTime, remaining - 10.0f);
}

} // namespace
