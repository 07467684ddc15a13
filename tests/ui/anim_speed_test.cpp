#include "engine/anim/animation.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "ui/anim_speed.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// 1/64 s is exact in binary, so whole seconds of frames land exactly on due times.
constexpr double kFrame = 1.0 / 64.0;
// The slide moves 100 units per second of clip: two frames of motion at speed 1 is about 3 units.
constexpr float kSlack = 5.0f;

// A panel whose one-second "Open" clip slides it from x = 0 to x = 100, so its x reads the clip's time.
class AnimSpeedTest : public ::testing::Test {
protected:
    AnimSpeedTest() {
        engine::Engine::BuildScope scope(engine);
        panel = &engine.createObject("Panel");
        panel->setActive(false);
        auto clip = std::make_shared<engine::AnimationClip>("Open", 1.0f);
        clip->addTransform("", engine::TransformProperty::LocalPosition,
                           {{0.0f, {0, 0, 0}}, {1.0f, {100, 0, 0}}});
        panel->addComponent<engine::Animation>().addClip(clip);
        player = &panel->addComponent<AnimSpeed>();
        player->Anim = "Open";
    }

    void show() {
        shownAt = engine.time().realTime;
        panel->setActive(true);
    }
    // Runs frames until `seconds` of real time have passed since show().
    void runUntil(double seconds) {
        while (engine.time().realTime + 1e-9 < shownAt + seconds) {
            engine.runFrame(kFrame);
        }
    }
    float x() const { return panel->transform().localPosition().x; }

    engine::Engine engine;
    engine::GameObject* panel = nullptr;
    AnimSpeed* player = nullptr;
    double shownAt = 0.0;
};

TEST_F(AnimSpeedTest, RealTimePlaybackRunsItsFullLengthWhileTheGameIsPaused) {
    engine.setTimeScale(0.0f);
    show();
    runUntil(0.5);
    EXPECT_NEAR(x(), 50.0f, kSlack);
    EXPECT_TRUE(player->isPlayingManual);
    runUntil(1.05);
    EXPECT_FLOAT_EQ(x(), 100.0f);
    EXPECT_FALSE(player->isPlayingManual);
    EXPECT_FLOAT_EQ(player->animState.normalizedTime(), 1.0f);
}

TEST_F(AnimSpeedTest, GameTimePlaybackStandsStillAtTimeScaleZeroAndGoesOnWhenItReturns) {
    player->useUnscaledTime = false;
    player->myDelay = 0.25f;
    player->SelfOff = true;
    engine.setTimeScale(0.0f);
    show();
    runUntil(3.0);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_TRUE(panel->activeSelf()) << "no game-time wait may end while the time scale is 0";

    engine.setTimeScale(1.0f);
    const double resumedAt = engine.time().realTime - shownAt;
    runUntil(resumedAt + 0.25 + 0.5);
    EXPECT_NEAR(x(), 50.0f, kSlack);
    runUntil(resumedAt + 0.25 + 1.05);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(AnimSpeedTest, SpeedTwoHalvesThePlayAndSelfOffEndsItAfterTheDelay) {
    player->Speed = 2.0f;
    player->myDelay = 0.25f;
    player->SelfOff = true;
    show();
    runUntil(0.25 + 0.25);
    EXPECT_NEAR(x(), 50.0f, 2.0f * kSlack);
    runUntil(0.25 + 0.5 - 2 * kFrame);
    EXPECT_TRUE(panel->activeSelf());
    runUntil(0.25 + 0.5 + 2 * kFrame);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(x(), 100.0f) << "the object keeps the clip's last pose";
}

struct LoopCase {
    const char* what;
    bool unscaled;
    float loopWait; // seconds
    friend void PrintTo(const LoopCase& c, std::ostream* out) { *out << c.what; }
};

class AnimSpeedReverseLoop : public AnimSpeedTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(AnimSpeedReverseLoop, ForwardPauseBackwardThenForwardAgain) {
    player->useUnscaledTime = GetParam().unscaled;
    player->ReverseLoop = true;
    const double wait = GetParam().loopWait;
    player->LoopWait = GetParam().loopWait;
    // Forward 0..1 s, held until 1 + wait, backward for 1 s, forward again about two frames later.
    struct LoopPoint {
        double seconds; // since the object was shown
        float x;        // where the slide should be
    };
    const double back = 1.0 + wait;
    const std::vector<LoopPoint> points = {
        {0.5, 50.0f},                     // halfway forward
        {1.0 + wait * 0.5, 100.0f},       // the end, or the pause there
        {back + 0.25, 75.0f},             // a quarter of the way back
        {back + 0.5, 50.0f},              // halfway back
        {back + 0.75, 25.0f},             // three quarters back
        {back + 1.0, 0.0f},               // back at the start
        {back + 1.75, 72.0f},             // the second forward play
        {back + 2.0 + wait + 0.5, 50.0f}, // halfway through the second backward play
    };
    show();
    for (const LoopPoint& point : points) {
        runUntil(point.seconds);
        EXPECT_NEAR(x(), point.x, kSlack) << "at " << point.seconds << " s";
    }
    EXPECT_TRUE(panel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(ClocksAndWaits, AnimSpeedReverseLoop,
                         ::testing::Values(LoopCase{"real_time_wait_half_a_second", true, 0.5f},
                                           LoopCase{"game_time_wait_half_a_second", false, 0.5f},
                                           LoopCase{"real_time_no_wait", true, 0.0f},
                                           LoopCase{"game_time_no_wait", false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AnimSpeedTest, SelfOffEndsAReverseLoopWithTheForwardPlay) {
    player->ReverseLoop = true;
    player->SelfOff = true;
    show();
    runUntil(1.0 + 2 * kFrame);
    EXPECT_FALSE(panel->activeSelf());
    runUntil(4.0);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(AnimSpeedTest, ReverseAnimRunsBackAtThreeTimesSpeedAndSwitchesOffAfterAFifthOfASecond) {
    show();
    runUntil(1.1);
    ASSERT_FLOAT_EQ(x(), 100.0f);
    engine.setTimeScale(0.0f);
    const double reverseAt = engine.time().realTime - shownAt;
    ASSERT_TRUE(engine.callOperation(*player, "ReverseAnim"));
    runUntil(reverseAt + 0.1);
    EXPECT_NEAR(x(), 70.0f, 2.0f * kSlack);
    runUntil(reverseAt + 0.2 - 2 * kFrame);
    EXPECT_TRUE(panel->activeSelf());
    runUntil(reverseAt + 0.2 + 2 * kFrame);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_GT(x(), 0.0f) << "0.2 s at three times speed cannot bring a one-second clip back to its start";
}

TEST_F(AnimSpeedTest, EachActivationPlaysFromTheStart) {
    show();
    runUntil(1.1);
    panel->setActive(false);
    engine.runFrame(kFrame);
    show();
    runUntil(0.25);
    EXPECT_NEAR(x(), 25.0f, kSlack);
}

// A play started again while one runs (content may call AnimateNow; the clip goes on from where it is)
// takes the clip over: the clip keeps its speed, not twice it with two plays moving its time.
TEST_F(AnimSpeedTest, APlayStartedAgainTakesTheClipOverFromTheOneRunning) {
    show();
    runUntil(0.5);
    ASSERT_NEAR(x(), 50.0f, kSlack);
    player->startRoutine(player->AnimateNow());
    const double restartedAt = engine.time().realTime - shownAt;
    runUntil(restartedAt + 0.25);
    EXPECT_NEAR(x(), 75.0f, kSlack);
    EXPECT_TRUE(player->isPlayingManual);
    runUntil(restartedAt + 0.55);
    EXPECT_FLOAT_EQ(x(), 100.0f);
    EXPECT_FALSE(player->isPlayingManual);
}

TEST_F(AnimSpeedTest, AMissingClipIsReportedAndLeavesTheObjectAlone) {
    engine::log::CaptureSink log;
    player->Anim = "Missing";
    player->SelfOff = true;
    show();
    runUntil(2.0);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_TRUE(log.contains("\"Missing\""));
}

TEST_F(AnimSpeedTest, ASpeedThatIsNotAboveZeroPlaysAtOneWithAWarning) {
    engine::log::CaptureSink log;
    player->Speed = 0.0f;
    player->SelfOff = true;
    show();
    runUntil(0.5);
    EXPECT_NEAR(x(), 50.0f, kSlack);
    runUntil(1.0 + 2 * kFrame);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(log.contains("Speed must be above 0"));
}

} // namespace
