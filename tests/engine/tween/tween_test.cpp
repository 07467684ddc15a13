/*
 * Plays tweens on a real engine and checks the values they write, when they complete and what ends
 * them early. The fixture holds an engine and one object with a Gauge; a test makes a tween
 * through the tween system, steps the engine with run() and then reads the gauge, the tween's
 * handle and a completion counter. Frames last 0.1 s, so ten of them play one second, and a tween
 * made between frames first moves in the next one.
 */
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/tween/tween_system.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;

constexpr double kFrame = 0.1;

// Stands in for a UI image (fill amount) or an effect (a float field) that tweens drive.
class Gauge : public engine::Component {
public:
    // Public so that tests can hand it to a tween as a member pointer, while the fill goes through
    // a getter and a setter.
    float value = 0.0f;
    float fillAmount() const { return fill_; }
    // Stores what it is given without limiting it, so a fill held within 0..1 must have been
    // limited by the tween.
    void setFillAmount(float fill) { fill_ = fill; }

private:
    float fill_ = 0.0f;
};

class Tweens : public ::testing::Test {
protected:
    engine::TweenSystem& tweens() { return engine.system<engine::TweenSystem>(); }

    // Makes a tween from the gauge's present fill to `end`. Only the end is passed; the start is
    // read through the getter. No ease is set, so a test that wants easy numbers adds a linear
    // one.
    Tween fill(float end, float duration) {
        return tweens().tweenFillAmount(
            gauge, [this] { return gauge.fillAmount(); }, [this](float f) { gauge.setFillAmount(f); }, end,
            duration);
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.runFrame(kFrame);
        }
    }

    // The order of these members matters: the object is created by the engine and the gauge is
    // added to the object, so each needs the one before it to be initialised.
    engine::Engine engine;
    engine::GameObject& object = engine.createObject("gauge");
    Gauge& gauge = object.addComponent<Gauge>();
    int completions = 0;
};

TEST_F(Tweens, FillTweenReachesItsValueAtItsDurationAndCompletesOnce) {
    Tween tween = fill(0.3f, 1.0f).onComplete([this] { ++completions; });
    run(9);
    // After nine of ten frames the default out-quad ease is at 1 - 0.1 * 0.1 = 0.99, so the fill
    // is about 0.297.
    EXPECT_LT(gauge.fillAmount(), 0.3f);
    EXPECT_GT(gauge.fillAmount(), 0.29f);
    EXPECT_TRUE(tween.isActive());
    EXPECT_EQ(completions, 0);
    run(1);
    EXPECT_FLOAT_EQ(gauge.fillAmount(), 0.3f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.isActive());
    EXPECT_TRUE(tween.isComplete());
    // Frames after the end must neither call the callback again nor move the value.
    run(10);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(gauge.fillAmount(), 0.3f);
}

TEST_F(Tweens, DefaultEaseIsOutQuadFromTheCurrentValue) {
    gauge.setFillAmount(0.2f);
    fill(0.6f, 1.0f);
    run(5);
    // Halfway in time, out-quad has covered three quarters of the way: 0.2 + 0.4 * 0.75 = 0.5.
    EXPECT_NEAR(gauge.fillAmount(), 0.2f + 0.4f * 0.75f, 1e-5f);
}

TEST_F(Tweens, FillAmountStaysWithinZeroToOne) {
    fill(1.5f, 0.5f);
    run(5);
    EXPECT_FLOAT_EQ(gauge.fillAmount(), 1.0f);
}

TEST_F(Tweens, KilledTweenStopsWhereItIsAndNeverCompletes) {
    Tween tween = fill(1.0f, 1.0f).setEase(Ease::Linear).onComplete([this] { ++completions; });
    run(4);
    tween.kill();
    const float stopped = gauge.fillAmount();
    // Four frames of a linear one-second tween.
    EXPECT_NEAR(stopped, 0.4f, 1e-5f);
    run(20);
    EXPECT_FLOAT_EQ(gauge.fillAmount(), stopped);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.isActive());
    EXPECT_FALSE(tween.isComplete());
    // Asking for completion after a plain kill comes too late: the tween has ended and its
    // callback stays uncalled.
    tween.kill(true);
    EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
    Tween tween = fill(0.8f, 1.0f).onComplete([this] { ++completions; });
    run(2);
    tween.kill(true);
    EXPECT_FLOAT_EQ(gauge.fillAmount(), 0.8f);
    EXPECT_EQ(completions, 1);
    // The first kill has already completed the tween, so neither a second one nor further frames
    // may count again.
    tween.kill(true);
    run(20);
    EXPECT_EQ(completions, 1);
}

// One sampled moment of a looping tween: the loop settings, the number of frames to run and the
// value expected then. A loop count of -1 means for ever.
struct LoopCase {
    const char* what;
    int loops;
    LoopType type;
    int frames;
    float value;
};

TEST_F(Tweens, LoopsRestartOrReverseEachLoop) {
    // Linear from 0 to 10, one second per loop, sampled after `frames` frames of 0.1 s.
    const LoopCase cases[] = {
        {"yoyo, first loop runs forward", 3, LoopType::Yoyo, 5, 5.0f},
        {"yoyo, second loop runs back", 3, LoopType::Yoyo, 12, 8.0f},
        {"yoyo, third loop runs forward again", 3, LoopType::Yoyo, 23, 3.0f},
        {"yoyo, odd count ends at the end value", 3, LoopType::Yoyo, 40, 10.0f},
        {"yoyo, even count ends back at the start", 2, LoopType::Yoyo, 40, 0.0f},
        {"restart, second loop starts over", 3, LoopType::Restart, 12, 2.0f},
        {"restart ends at the end value", 3, LoopType::Restart, 40, 10.0f},
        {"yoyo for ever, seventh loop runs forward", -1, LoopType::Yoyo, 63, 3.0f},
        {"yoyo for ever, eighth loop runs back", -1, LoopType::Yoyo, 73, 7.0f},
    };
    // An even loop number runs back under yoyo: 12 frames are 0.2 s into the second loop, so the
    // value is 10 - 2 = 8, while restart gives 2. For ever, 73 frames are 0.3 s into the eighth
    // loop, which gives 7.
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each case, so that no tween or value is left over from the one before.
        engine::Engine local;
        auto& target = local.createObject("target").addComponent<Gauge>();
        int done = 0;
        local.system<engine::TweenSystem>()
            .tweenFloat(target, &Gauge::value, 10.0f, 1.0f)
            .setEase(Ease::Linear)
            .setLoops(c.loops, c.type)
            .onComplete([&done] { ++done; });
        for (int i = 0; i < c.frames; ++i) {
            local.runFrame(kFrame);
        }
        EXPECT_NEAR(target.value, c.value, 1e-4f);
        // A completion is due only for a finite count whose loops have all been played, at ten
        // frames a loop: three loops need 30 frames, so 40 frames give one completion and 23 give
        // none.
        EXPECT_EQ(done, c.loops > 0 && c.frames >= c.loops * 10 ? 1 : 0);
    }
}

TEST_F(Tweens, InfiniteLoopNeverCompletesUntilKilledWithComplete) {
    Tween tween = tweens()
                      .tweenFloat(gauge, &Gauge::value, 8.0f, 0.7f)
                      .setEase(Ease::Linear)
                      .setLoops(-1, LoopType::Yoyo)
                      .onComplete([this] { ++completions; });
    // Ten seconds at 0.7 s a loop stop 0.2 s into the fifteenth loop, so the kill below comes in
    // the middle of a run and has to jump to the end value.
    run(100);
    EXPECT_TRUE(tween.isActive());
    EXPECT_EQ(completions, 0);
    tween.kill(true);
    EXPECT_FLOAT_EQ(gauge.value, 8.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, NothingAdvancesAtTimeScaleZero) {
    Tween tween = fill(1.0f, 1.0f).setEase(Ease::Linear).setDelay(0.2f).onComplete([this] { ++completions; });
    run(5);
    const float paused = gauge.fillAmount();
    // Five frames are 0.5 s, of which the delay uses 0.2 s, leaving 0.3 s of play.
    EXPECT_NEAR(paused, 0.3f, 1e-5f);
    engine.setTimeScale(0.0f);
    run(50);
    EXPECT_FLOAT_EQ(gauge.fillAmount(), paused);
    EXPECT_TRUE(tween.isActive());
    engine.setTimeScale(1.0f);
    // The remaining 0.7 s. Had the paused frames counted, the tween would have completed before
    // this.
    run(7);
    EXPECT_FLOAT_EQ(gauge.fillAmount(), 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, TweenDiesWithItsTargetWithoutCompleting) {
    // The setter only counts its calls, so a write after the target's end shows up without reading
    // the destroyed gauge.
    int writes = 0;
    Tween tween = tweens()
                      .tweenFloat(
                          gauge, [] { return 0.0f; }, [&writes](float) { ++writes; }, 1.0f, 1.0f)
                      .onComplete([this] { ++completions; });
    Tween field = tweens().tweenFloat(gauge, &Gauge::value, 5.0f, 1.0f);
    run(3);
    object.destroy();
    // Destruction waits for the end of the frame; the tween still runs in this one.
    EXPECT_TRUE(tween.isActive());
    run(1);
    // Taken after the frame in which the object goes. From here on the count must stand still.
    const int writesBefore = writes;
    EXPECT_FALSE(tween.isActive());
    EXPECT_FALSE(field.isActive());
    run(20);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(completions, 0);
    // Completing on request is refused as well once the target is gone.
    tween.kill(true);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

// The gauge itself stays alive here. The link alone ties the tween to a second object, whose
// destruction ends it without completion.
TEST_F(Tweens, LinkedObjectEndsTheTweenToo) {
    engine::GameObject& crossing = engine.createObject("crossing");
    Tween tween = fill(1.0f, 1.0f).setLink(crossing).onComplete([this] { ++completions; });
    run(2);
    crossing.destroy();
    run(20);
    EXPECT_FALSE(tween.isActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, SceneUnloadEndsTweensOfItsObjectsButNotOfPersistentOnes) {
    engine.registerScene("Empty", [](engine::Engine&) {});
    auto& kept = engine.createObject("kept").addComponent<Gauge>();
    // Marked before the load, so that the object and its tween come through the change of scene.
    kept.gameObject().setPersistent();
    Tween sceneTween = fill(1.0f, 1.0f);
    Tween keptTween = tweens().tweenFloat(kept, &Gauge::value, 1.0f, 1.0f);
    run(2);
    ASSERT_TRUE(engine.loadSceneNow("Empty"));
    EXPECT_FALSE(sceneTween.isActive());
    EXPECT_TRUE(keptTween.isActive());
    // With the two frames before the load this makes twelve, more than the ten the kept tween
    // needs.
    run(10);
    EXPECT_FLOAT_EQ(kept.value, 1.0f);
}

TEST_F(Tweens, DelayWaitsAndReadsTheStartValueWhenPlaybackBegins) {
    Tween tween = tweens().tweenFloat(gauge, &Gauge::value, 10.0f, 1.0f).setEase(Ease::Linear).setDelay(0.5f);
    run(3);
    EXPECT_FLOAT_EQ(gauge.value, 0.0f);
    // Changed during the delay. The tween must start from this 4 and not from the 0 it found when
    // it was made.
    gauge.value = 4.0f;
    run(2);
    EXPECT_FLOAT_EQ(gauge.value, 4.0f);
    run(5);
    // Half of the second has been played: 4 + (10 - 4) * 0.5 = 7.
    EXPECT_NEAR(gauge.value, 7.0f, 1e-4f);
    run(5);
    EXPECT_FLOAT_EQ(gauge.value, 10.0f);
    EXPECT_TRUE(tween.isComplete());
}

TEST_F(Tweens, LaterTweenOnTheSameValueWritesLast) {
    // A scan bar filling towards 0.3 while a 0.1 s emptying tween made half way runs over it.
    Tween entry = fill(0.3f, 1.0f).setEase(Ease::Linear).onComplete([this] { ++completions; });
    run(5);
    Tween exit = fill(0.0f, 0.1f).setEase(Ease::Linear);
    run(1);
    // Both tweens write in this frame. The older one alone would have left 0.18, so the newer one
    // must have written after it.
    EXPECT_FLOAT_EQ(gauge.fillAmount(), 0.0f);
    EXPECT_TRUE(exit.isComplete());
    run(1);
    // The older tween works from its own start and elapsed time, not from the value it finds, so
    // it goes on at 0.3 * 0.7 = 0.21 as if never disturbed.
    EXPECT_NEAR(gauge.fillAmount(), 0.21f, 1e-5f);
    run(3);
    EXPECT_FLOAT_EQ(gauge.fillAmount(), 0.3f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(entry.isComplete());
}

// The parent stands at x = 100, so the same target gives two places: without a space argument the
// walker ends at x = 0 in the world, and the local one ends at x = 100.
TEST_F(Tweens, PositionTweensMoveInWorldOrLocalSpace) {
    engine::GameObject& parent = engine.createObject("parent");
    parent.transform().setPosition({100, 0, 0});
    engine::GameObject& walker = engine.createObject("walker", &parent);
    engine::GameObject& other = engine.createObject("other", &parent);
    tweens().tweenPosition(walker.transform(), {0, 0, 10}, 1.0f);
    tweens().tweenPosition(other.transform(), {0, 0, 10}, 1.0f, engine::PositionSpace::Local);
    run(10);
    EXPECT_NEAR(glm::distance(walker.transform().position(), glm::vec3(0, 0, 10)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(other.transform().position(), glm::vec3(100, 0, 10)), 0.0f, 1e-4f);
}

TEST_F(Tweens, KillingSomeWalkersLeavesTheOthersToArrive) {
    std::vector<engine::GameObject*> walkers;
    std::vector<Tween> walking;
    std::vector<int> arrived;
    for (int i = 0; i < 3; ++i) {
        walkers.push_back(&engine.createObject("walker"));
        walking.push_back(tweens()
                              .tweenPosition(walkers.back()->transform(), {float(i), 0, 10}, 1.0f)
                              .onComplete([&arrived, i] { arrived.push_back(i); }));
    }
    run(5);
    // Ending the middle one of three checks that its neighbours on both sides keep running and
    // complete in the order they were made.
    walking[1].kill();
    const glm::vec3 stopped = walkers[1]->transform().position();
    run(10);
    EXPECT_EQ(arrived, (std::vector<int>{0, 2}));
    EXPECT_EQ(walkers[1]->transform().position(), stopped);
}

TEST_F(Tweens, CompletionMayStartAnotherTween) {
    // The callback adds a tween while the system is completing another one, so adding from inside
    // a callback has to work.
    fill(1.0f, 0.2f).onComplete([this] { fill(0.0f, 0.2f).onComplete([this] { ++completions; }); });
    run(2);
    // The new tween has not moved the value in the frame that made it; its own two frames follow.
    EXPECT_FLOAT_EQ(gauge.fillAmount(), 1.0f);
    run(2);
    EXPECT_FLOAT_EQ(gauge.fillAmount(), 0.0f);
    EXPECT_EQ(completions, 1);
}

// With no duration there is no fraction of time played to compute, so the tween has to go to its
// end value in the first frame.
TEST_F(Tweens, ZeroDurationCompletesOnTheFirstPass) {
    fill(0.5f, 0.0f).onComplete([this] { ++completions; });
    run(1);
    EXPECT_FLOAT_EQ(gauge.fillAmount(), 0.5f);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, BadSettingsWarnAndFallBackToSafeValues) {
    // Set up before the tweens are made, so that warnings raised while making them are caught too.
    engine::log::CaptureSink log;
    fill(1.0f, -1.0f).onComplete([this] { ++completions; });
    tweens().tweenFloat(gauge, &Gauge::value, 1.0f, 0.5f).setLoops(0).onComplete([this] { ++completions; });
    // Half a second is enough for one whole loop of the second tween, so both completions show
    // that the bad settings were replaced and the tweens still ran.
    run(5);
    EXPECT_EQ(log.count(engine::log::Level::Warning, "Tween duration"), 1);
    EXPECT_EQ(log.count(engine::log::Level::Warning, "Tween loop count 0"), 1);
    EXPECT_EQ(completions, 2);
}

TEST(TweenHandle, IsSafeAfterTheEngineIsGone) {
    // A handle that was never given a tween: it reports inactive and takes a kill without effect.
    Tween tween;
    EXPECT_FALSE(tween.isActive());
    tween.kill(true);
    {
        engine::Engine engine;
        auto& gauge = engine.createObject("gauge").addComponent<Gauge>();
        tween = engine.system<engine::TweenSystem>().tweenFloat(gauge, &Gauge::value, 1.0f, 1.0f);
        EXPECT_TRUE(tween.isActive());
    }
    // The handle has outlived the engine and its tween system. It must notice that, and the
    // chained calls below must do nothing.
    EXPECT_FALSE(tween.isActive());
    tween.setEase(Ease::Linear).setLoops(2).kill(true);
}

} // namespace
