/*
 * Plays clips through whole engine frames of fixed length and checks their time, their pose and
 * the events they send. The fixture puts an Animation and an EventLog on one panel, so a clip's
 * events land in the log in the order they fire. Most expectations are frame counts times 0.05 s
 * times the speed. The remaining tests cover who receives an event, what stops or rewinds a clip,
 * and state handles that are invalid or driven by hand.
 */
#include "engine/anim/animation.hpp"
#include "engine/anim/animation_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "event_log.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace {

using Events = std::vector<std::string>;
using engine::AnimationClip;

// 0.05 s frames: a 1-second clip at speed 2 ends on a frame boundary after exactly 10 frames.
constexpr double kFrame = 0.05;

// The height rises 10 units in one second, so it is ten times the clip's time and shows whether
// the pose follows the clock. The two events split the clip unevenly enough to tell how far it
// ran.
std::shared_ptr<AnimationClip> oneSecondClip(const std::string& name, bool loop = false) {
    auto clip = std::make_shared<AnimationClip>(name, 1.0f, loop);
    clip->addTransform("", engine::TransformProperty::LocalPosition, {{0.0f, {0, 0, 0}}, {1.0f, {0, 10, 0}}});
    clip->addEvent(0.25f, "Quarter");
    clip->addEvent(0.75f, "ThreeQuarters");
    return clip;
}

class Animations : public ::testing::Test {
protected:
    Animations() {
        animation.addClip(oneSecondClip("Slide"));
        log.animation = animation;
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.runFrame(kFrame);
        }
    }
    // Reads the pose actually written to the panel, not the state's clock.
    float height() const { return panel.transform().localPosition().y; }

    engine::Engine engine;
    engine::GameObject& panel = engine.createObject("Panel");
    engine::Animation& animation = panel.addComponent<engine::Animation>();
    test::EventLog& log = panel.addComponent<test::EventLog>();
};

TEST_F(Animations, OneSecondClipAtSpeedTwoEndsAfterHalfASecondAndFiresItsEventsOnce) {
    engine::AnimationState state = animation.state("Slide");
    state.setSpeed(2.0f);
    ASSERT_TRUE(animation.play("Slide"));
    // Nine frames × 0.05 s × speed 2 = 0.9 s, past both events. The tenth frame reaches 1 s and
    // stops the clip, which keeps its last time and pose.
    run(9);
    EXPECT_TRUE(state.isPlaying());
    EXPECT_NEAR(state.time(), 0.9f, 1e-5f);
    EXPECT_EQ(log.received, (Events{"Quarter", "ThreeQuarters"}));
    run(1);
    EXPECT_FALSE(state.isPlaying());
    EXPECT_FLOAT_EQ(state.time(), 1.0f);
    EXPECT_FLOAT_EQ(state.normalizedTime(), 1.0f);
    EXPECT_FLOAT_EQ(height(), 10.0f);
    run(20);
    EXPECT_EQ(log.received, (Events{"Quarter", "ThreeQuarters"}));
    EXPECT_FLOAT_EQ(height(), 10.0f);
}

TEST_F(Animations, EventsOnFrameBoundariesAndAtTheEndsFireOnce) {
    auto clip = std::make_shared<AnimationClip>("Edges", 0.5f);
    clip->addEvent(0.0f, "Start");
    clip->addEvent(0.25f, "Quarter");
    clip->addEvent(0.5f, "End");
    animation.addClip(clip);
    animation.play("Edges");
    // Five frames end exactly on 0.25 s. The event there belongs to the frame that reaches it and
    // must not fire again in the next one, which starts at 0.25 s. The event at 0 fires although
    // no time comes before it.
    run(5);
    EXPECT_EQ(log.received, (Events{"Start", "Quarter"}));
    run(10);
    EXPECT_EQ(log.received, (Events{"Start", "Quarter", "End"}));
}

TEST_F(Animations, NegativeSpeedRunsBackwardAndFiresEventsBackwardOnce) {
    engine::AnimationState state = animation.state("Slide");
    // Backward play begins at the end of the clip. Ten frames bring it to 0.5 s, past 0.75 only;
    // ten more reach 0, where it stops, and later frames send nothing.
    state.setNormalizedTime(1.0f);
    state.setSpeed(-1.0f);
    animation.play("Slide");
    run(10);
    EXPECT_NEAR(state.time(), 0.5f, 1e-5f);
    EXPECT_NEAR(height(), 5.0f, 1e-4f);
    EXPECT_EQ(log.received, (Events{"ThreeQuarters"}));
    run(10);
    EXPECT_FALSE(state.isPlaying());
    EXPECT_FLOAT_EQ(state.time(), 0.0f);
    EXPECT_FLOAT_EQ(height(), 0.0f);
    run(10);
    EXPECT_EQ(log.received, (Events{"ThreeQuarters", "Quarter"}));
}

TEST_F(Animations, ForwardThenBackwardFiresEachEventOncePerPass) {
    engine::AnimationState state = animation.state("Slide");
    animation.play("Slide");
    // 25 frames are 1.25 s, longer than the clip, so each pass runs to its end and stops.
    run(25);
    state.setNormalizedTime(1.0f);
    state.setSpeed(-1.0f);
    animation.play("Slide");
    run(25);
    EXPECT_EQ(log.received, (Events{"Quarter", "ThreeQuarters", "ThreeQuarters", "Quarter"}));
    EXPECT_FLOAT_EQ(state.time(), 0.0f);
}

TEST_F(Animations, PlayingAStoppedClipAgainStartsItOver) {
    engine::AnimationState state = animation.state("Slide");
    animation.play("Slide");
    run(25);
    ASSERT_FALSE(state.isPlaying());
    animation.play("Slide");
    // Checked before another frame runs: play() itself rewinds a clip that has reached its end.
    // The second pass then reaches 0.5 s and adds just "Quarter".
    EXPECT_FLOAT_EQ(state.time(), 0.0f);
    run(10);
    EXPECT_NEAR(state.time(), 0.5f, 1e-5f);
    EXPECT_EQ(log.received, (Events{"Quarter", "ThreeQuarters", "Quarter"}));
}

TEST_F(Animations, PlayingAPlayingClipKeepsItsTime) {
    engine::AnimationState state = animation.state("Slide");
    animation.play("Slide");
    run(6);
    animation.play("Slide");
    run(2);
    // Six and two frames make 0.4 s; a restart by the second play() would leave 0.1 s.
    EXPECT_NEAR(state.time(), 0.4f, 1e-5f);
}

TEST_F(Animations, PlayingOneClipStopsAndRewindsTheOthers) {
    animation.addClip(oneSecondClip("Other"));
    engine::AnimationState slide = animation.state("Slide");
    animation.play("Slide");
    run(6);
    // Slide has reached 0.3 s here, so reading 0 below shows a rewind and not just a stop.
    animation.play("Other");
    EXPECT_FALSE(slide.isPlaying());
    EXPECT_FLOAT_EQ(slide.time(), 0.0f);
    EXPECT_TRUE(animation.isPlaying("Other"));
}

TEST_F(Animations, LoopingClipWrapsAndFiresItsEventsEveryCycle) {
    animation.addClip(oneSecondClip("Spin", true));
    engine::AnimationState state = animation.state("Spin");
    state.setSpeed(3.0f);
    animation.play("Spin");
    // Twenty frames × 0.05 s × speed 3 = 3 s, three whole cycles with two events each. Three more
    // frames add 0.45 s and pass "Quarter" once more, the seventh event.
    run(20);
    EXPECT_TRUE(state.isPlaying());
    EXPECT_NEAR(state.time(), 0.0f, 1e-4f);
    EXPECT_EQ(log.received.size(), 6u);
    run(3);
    EXPECT_NEAR(state.time(), 0.45f, 1e-4f);
    EXPECT_EQ(log.received.size(), 7u);
}

TEST_F(Animations, NothingMovesAtTimeScaleZero) {
    engine::AnimationState state = animation.state("Slide");
    animation.play("Slide");
    run(4);
    // The clip waits at 0.2 s, just short of its first event. When the scale returns, two frames
    // bring it to 0.3 s: the paused time is not made up.
    engine.setTimeScale(0.0f);
    run(100);
    EXPECT_NEAR(state.time(), 0.2f, 1e-5f);
    EXPECT_TRUE(log.received.empty());
    engine.setTimeScale(1.0f);
    run(2);
    EXPECT_NEAR(state.time(), 0.3f, 1e-5f);
}

// Plays its object's clip from inside a frame, as a routine or button handler would.
class PlayOnFirstFrame : public engine::Component {
public:
    engine::Ref<engine::Animation> anim;
    void onFrame() override {
        // Without this check play() would be called in each frame and would start the clip over
        // once it had ended.
        if (!anim->isPlaying()) {
            anim->play("Slide");
        }
    }
};

// The frame in which play() is called does not advance the clip: its time is still 0 afterwards,
// and the next frame adds the first 0.05 s.
TEST_F(Animations, ClipPlayedDuringAFrameStartsMovingInTheNextFrame) {
    panel.addComponent<PlayOnFirstFrame>().anim = animation;
    run(1);
    EXPECT_TRUE(animation.isPlaying());
    EXPECT_FLOAT_EQ(animation.state("Slide").time(), 0.0f);
    run(1);
    EXPECT_NEAR(animation.state("Slide").time(), 0.05f, 1e-6f);
}

TEST_F(Animations, DefaultClipPlaysAndItsEndEventCallsAnOperationByName) {
    auto blink = std::make_shared<AnimationClip>("Blink", 0.3f);
    blink->addEvent(0.3f, "End");
    animation.addClip(blink);
    // Slide was added first, so this also shows that the default wins over the order of adding:
    // Slide would have logged "Quarter" within five frames. Blink's 0.3 s take six.
    animation.defaultClip = "Blink";
    ASSERT_TRUE(animation.play());
    run(5);
    EXPECT_TRUE(log.received.empty());
    run(1);
    EXPECT_EQ(log.received, (Events{"End"}));
}

TEST_F(Animations, WithoutADefaultThePlayOfTheFirstClipAndEventArguments) {
    auto clip = std::make_shared<AnimationClip>("Counted", 0.1f);
    // The 7 is handed to Count(int) and logged as "Count 7". The clip lasts two frames; the third
    // shows that the event is not repeated.
    clip->addEvent(0.1f, "Count", 7);
    engine::Animation& fresh = engine.createObject("Fresh").addComponent<engine::Animation>();
    auto& receiver = fresh.gameObject().addComponent<test::EventLog>();
    fresh.addClip(clip);
    ASSERT_TRUE(fresh.play());
    run(3);
    EXPECT_EQ(receiver.received, (Events{"Count 7"}));
}

// The search is depth first: Deep, a grandchild under the first child, is found before Second, a
// direct child. The event goes to that one receiver and not to both.
TEST_F(Animations, EventGoesToADescendantWhenTheObjectHasNoReceiver) {
    engine::GameObject& root = engine.createObject("Root");
    auto& rootAnimation = root.addComponent<engine::Animation>();
    engine::GameObject& child = engine.createObject("Child", &root);
    auto& first = engine.createObject("Deep", &child).addComponent<test::EventLog>();
    auto& second = engine.createObject("Second", &root).addComponent<test::EventLog>();
    rootAnimation.addClip(oneSecondClip("Slide"));
    rootAnimation.play("Slide");
    run(10);
    EXPECT_EQ(first.received, (Events{"Quarter"}));
    EXPECT_TRUE(second.received.empty());
}

TEST_F(Animations, EventWithoutAReceiverWarns) {
    engine::log::CaptureSink capture;
    engine::Animation& lonely = engine.createObject("Lonely").addComponent<engine::Animation>();
    lonely.addClip(oneSecondClip("Slide"));
    lonely.play("Slide");
    run(10);
    EXPECT_EQ(capture.count(engine::log::Level::Warning,
                            "Animation event \"Quarter\" of clip \"Slide\" has no receiver on \"Lonely\""),
              1);
}

TEST_F(Animations, EventThatHidesItsObjectStopsTheAnimation) {
    auto clip = std::make_shared<AnimationClip>("Close", 1.0f);
    // The handler deactivates the panel while the animation is still sending events. That stops
    // the clip at once, so the event at 0.75 s is not sent although the frames would reach it.
    clip->addEvent(0.5f, "HideSelf");
    clip->addEvent(0.75f, "ThreeQuarters");
    animation.addClip(clip);
    animation.play("Close");
    run(20);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(log.received, (Events{"HideSelf"}));
    EXPECT_FALSE(animation.isPlaying());
}

TEST_F(Animations, GoingInactiveRewindsSoTheNextShowPlaysFromTheStart) {
    engine::AnimationState state = animation.state("Slide");
    animation.play("Slide");
    run(25);
    panel.setActive(false);
    EXPECT_FLOAT_EQ(state.time(), 0.0f);
    // Showing the panel again does not resume the clip; it stays stopped at 0 until play() is
    // called.
    panel.setActive(true);
    run(3);
    EXPECT_FALSE(state.isPlaying());
    animation.play("Slide");
    run(6);
    EXPECT_NEAR(state.time(), 0.3f, 1e-5f);
}

TEST_F(Animations, UnknownClipWarnsAndGivesAStateThatIgnoresEverything) {
    engine::log::CaptureSink capture;
    engine::AnimationState missing = animation.state("Missing");
    EXPECT_FALSE(missing.isValid());
    missing.setSpeed(3.0f);
    missing.setNormalizedTime(1.0f);
    EXPECT_EQ(missing.length(), 0.0f);
    EXPECT_EQ(missing.time(), 0.0f);
    EXPECT_FALSE(animation.play("Missing"));
    // One warning comes from state() and one from play(). Calls on the invalid state add none;
    // they do nothing, and its length and time read 0.
    EXPECT_EQ(capture.count(engine::log::Level::Warning, "Animation clip \"Missing\" not found on \"Panel\""),
              2);
}

TEST_F(Animations, StateOfADestroyedComponentReadsInvalid) {
    engine::AnimationState state = animation.state("Slide");
    EXPECT_TRUE(state.isValid());
    panel.destroy();
    // The handle is checked after a frame, when the destruction has taken effect. It doesn't keep
    // the component alive, and calls through it are then ignored.
    run(1);
    EXPECT_FALSE(state.isValid());
    state.setTime(0.5f);
    EXPECT_FALSE(state.isPlaying());
}

TEST_F(Animations, TimeSetByHandIsClampedToTheClip) {
    engine::AnimationState state = animation.state("Slide");
    state.setTime(3.0f);
    EXPECT_FLOAT_EQ(state.time(), 1.0f);
    state.setNormalizedTime(-1.0f);
    EXPECT_FLOAT_EQ(state.time(), 0.0f);
    state.setNormalizedTime(0.5f);
    EXPECT_FLOAT_EQ(state.time(), 0.5f);
    EXPECT_FLOAT_EQ(state.length(), 1.0f);
}

// Drives its clip by hand in real time, as a panel that must animate while the game is paused does:
// speed 0 so the engine leaves it alone, then time += real frame time × speed and sample, every frame.
class RealTimePlayer : public engine::Component {
public:
    // Must be set before the first frame, because onStart() uses it at once.
    engine::Ref<engine::Animation> anim;
    engine::AnimationState animState;
    float Speed = 2.0f;
    bool finished = false;

    void onStart() override {
        animState = anim->state("Slide");
        animState.setSpeed(0.0f);
        // Still needed at speed 0: sample() applies playing clips only.
        anim->play("Slide");
        startRoutine(PlayUnscaled());
    }

    engine::Routine PlayUnscaled() {
        while (animState.time() < animState.length()) {
            // With 0.05 s frames and Speed 2 each step adds 0.1 s. setTime() clamps to the clip's
            // length, so an overshoot still ends the loop on the final pose.
            animState.setTime(animState.time() + engine().time().realDeltaTime * Speed);
            anim->sample();
            // Waits for the next frame after each step; without it the loop would run to the end
            // within a single frame.
            co_await engine::nextFrame();
        }
        finished = true;
    }
};

TEST_F(Animations, ClipDrivenByHandInRealTimePlaysWhileTheGameIsPaused) {
    auto& player = panel.addComponent<RealTimePlayer>();
    player.anim = animation;
    engine.setTimeScale(0.0f);
    run(1);
    EXPECT_NEAR(height(), 1.0f, 1e-4f);
    run(4);
    EXPECT_NEAR(height(), 5.0f, 1e-4f);
    run(5);
    EXPECT_FLOAT_EQ(height(), 10.0f);
    // The tenth step reaches the end, but the routine is then waiting; it needs an eleventh frame
    // to leave the loop and set finished.
    run(1);
    EXPECT_TRUE(player.finished);
}

TEST_F(Animations, CopiedObjectSharesClipsButPlaysOnItsOwn) {
    animation.play("Slide");
    run(4);
    engine::GameObject& copy = engine.instantiate(panel);
    auto* copied = copy.getComponent<engine::Animation>();
    ASSERT_NE(copied, nullptr);
    // The copy is made in mid-play. Stopping it must not touch the original, which goes on from
    // 0.2 s to 0.3 s.
    copied->stop();
    run(2);
    EXPECT_NEAR(animation.state("Slide").time(), 0.3f, 1e-5f);
    EXPECT_FALSE(copied->isPlaying());
}

} // namespace
