/*
 * These tests drive coroutine routines and delayed calls by name through an engine whose clock
 * moves only when runFrame is called. Waiter's routines append a word to steps whenever they get
 * past a wait, so the content of steps tells how far each one came. The fixture turns seconds into
 * fixed frames, which makes the frame on which a wait ends predictable. Other tests count physics
 * steps to pin down how frame time, time scale and the frame cap feed them.
 */
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"

#include <gtest/gtest.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Waiter : public engine::Component {
public:
    std::vector<std::string> steps;

    engine::Routine gameWait(float seconds) {
        steps.push_back("begin");
        co_await engine::waitSeconds(seconds);
        steps.push_back("game");
    }
    engine::Routine realWait(float seconds) {
        co_await engine::waitRealSeconds(seconds);
        steps.push_back("real");
    }
    engine::Routine frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await engine::nextFrame();
            steps.push_back("frame");
        }
    }
    // Deactivating the host does not cut the running body short: it goes on to its next co_await,
    // so "after deactivation" is recorded, and it is not resumed from there.
    engine::Routine deactivateSelf() {
        co_await engine::nextFrame();
        gameObject().setActive(false);
        steps.push_back("after deactivation");
        co_await engine::nextFrame();
        steps.push_back("never");
    }

    void Ping() { steps.push_back("ping"); }
    // The string given here is the name that invoke and callOperation look up. "Pong" is not
    // registered, which the unknown operation test relies on.
    static void describe(engine::ClassBuilder& c) { c.operation("Ping", &Waiter::Ping); }
};

struct Fixture : ::testing::Test {
    // Must stay declared before waiter, whose initializer creates its object in this engine.
    engine::Engine engine;
    Waiter& waiter = engine.createObject("waiter").addComponent<Waiter>();

    // Frames of 1/60 s until `seconds` of real time have passed.
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame. 0.5 s gives 30.5, cut to 30; without it a
        // quotient just under 30 would lose a frame.
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            engine.runFrame(kFrame);
        }
    }
};

TEST_F(Fixture, RoutineRunsAtOnceUpToItsFirstWait) {
    waiter.startRoutine(waiter.gameWait(1.0f));
    EXPECT_EQ(waiter.steps, std::vector<std::string>{"begin"});
}

TEST_F(Fixture, GameWaitEndsAtItsDurationAndNotBefore) {
    waiter.startRoutine(waiter.gameWait(0.5f));
    // 29 frames, one short of the wait, so only "begin" is there; the single frame after it
    // completes 0.5 s.
    run(0.5 - kFrame);
    EXPECT_EQ(waiter.steps.size(), 1u);
    run(kFrame);
    EXPECT_EQ(waiter.steps.back(), "game");
}

TEST_F(Fixture, TimeScaleZeroHoldsGameWaitsAndDelayedCallsButNotRealWaits) {
    waiter.startRoutine(waiter.gameWait(0.1f));
    waiter.startRoutine(waiter.realWait(0.1f));
    waiter.invoke("Ping", 0.1f);
    engine.setTimeScale(0.0f);
    // One second of real time passes while game time stands still, so only the real wait of 0.1 s
    // can end. The six frames run later at scale 1 then finish the other two.
    run(1.0);
    EXPECT_EQ(waiter.steps, (std::vector<std::string>{"begin", "real"}));
    engine.setTimeScale(1.0f);
    run(0.1);
    EXPECT_EQ(waiter.steps, (std::vector<std::string>{"begin", "real", "game", "ping"}));
}

TEST_F(Fixture, TimeScaleZeroRunsNoPhysicsStep) {
    struct Stepper : engine::Component {
        int steps = 0;
        void onPhysicsStep() override { ++steps; }
    };
    auto& stepper = engine.createObject("stepper").addComponent<Stepper>();
    run(1.0);
    // One second holds 50 steps of 0.02 s. The second run at scale zero must leave the count
    // there.
    EXPECT_EQ(stepper.steps, 50);
    engine.setTimeScale(0.0f);
    run(1.0);
    EXPECT_EQ(stepper.steps, 50);
}

TEST_F(Fixture, LongFrameIsCappedSoAStallNeverBurstsSteps) {
    struct Stepper : engine::Component {
        int steps = 0;
        void onPhysicsStep() override { ++steps; }
    };
    auto& stepper = engine.createObject("stepper").addComponent<Stepper>();
    engine.runFrame(10.0);
    // 1/3 divided by 0.02 is 16.67, and only whole steps run.
    EXPECT_EQ(stepper.steps, 16); // 1/3 s of 0.02 s steps
    EXPECT_NEAR(engine.time().time, 1.0 / 3.0, 1e-6);
}

TEST_F(Fixture, NextFrameResumesOncePerFrame) {
    waiter.startRoutine(waiter.frames(3));
    engine.runFrame(kFrame);
    EXPECT_EQ(waiter.steps.size(), 1u);
    engine.runFrame(kFrame);
    engine.runFrame(kFrame);
    // A fourth frame after the third and last wait: the routine has finished, so the count stays
    // at 3.
    engine.runFrame(kFrame);
    EXPECT_EQ(waiter.steps.size(), 3u);
}

TEST_F(Fixture, DeactivationEndsRoutinesEvenWhenTheRoutineDeactivatesItsOwnHost) {
    waiter.startRoutine(waiter.deactivateSelf());
    waiter.startRoutine(waiter.gameWait(0.1f));
    run(0.5);
    // Reactivating the host must not revive either routine. The "begin" in the expected list was
    // written when gameWait started, before the deactivation.
    waiter.gameObject().setActive(true);
    run(0.5);
    EXPECT_EQ(waiter.steps, (std::vector<std::string>{"begin", "after deactivation"}));
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(Fixture, RoutineOnAnInactiveHostIsRefused) {
    engine::log::CaptureSink log;
    waiter.gameObject().setActive(false);
    waiter.startRoutine(waiter.gameWait(0.1f));
    // Not even "begin" is recorded, so creating the routine object runs none of its body;
    // startRoutine does that.
    EXPECT_TRUE(waiter.steps.empty());
    EXPECT_TRUE(log.contains("Routine not started"));
}

TEST_F(Fixture, DestroyedHostEndsItsRoutinesAndDelayedCalls) {
    waiter.startRoutine(waiter.gameWait(0.5f));
    waiter.invoke("Ping", 0.5f);
    waiter.gameObject().destroy();
    run(1.0);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
    EXPECT_EQ(engine.pendingInvokeCount(), 0u);
}

TEST_F(Fixture, DelayedCallByNameRunsOnceAtItsTime) {
    waiter.invoke("Ping", 2.0f);
    run(2.0 - kFrame);
    EXPECT_TRUE(waiter.steps.empty());
    // Runs well past the due time to show that the call does not repeat.
    run(1.0);
    EXPECT_EQ(waiter.steps, std::vector<std::string>{"ping"});
}

TEST_F(Fixture, UnknownOperationLogsAnErrorInsteadOfCrashing) {
    engine::log::CaptureSink log;
    EXPECT_FALSE(waiter.callOperation("Pong"));
    waiter.invoke("Pong", 0.1f);
    run(0.5);
    // One error comes from callOperation and one from the delayed call.
    EXPECT_EQ(log.count(engine::log::Level::Error, "Unknown operation \"Pong\" on Waiter"), 2);
}

} // namespace
