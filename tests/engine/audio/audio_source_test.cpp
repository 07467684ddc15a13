/*
 * Drives one AudioSource at a time through the engine's frame loop on a silent backend, so that
 * playback state and timing can be checked without a sound device. A test usually adds a source
 * with a generated tone clip, sets it up in a callback or through setters, calls play(), advances
 * by frames or seconds, and then reads the source, the audio system's count of active sources or
 * the captured log. Timing is seen in whole frames of 0.05 s, which is why expected durations are
 * multiples of that step. The later tests cover what starts, blocks or ends playback from outside:
 * enabling, activation of the object or its parent, destruction, copying and scene loads.
 */
#include "audio_fixture.hpp"

#include <cmath>
#include <limits>

namespace {

using engine::AudioSource;
using test::AudioFixture;
using test::toneClip;

class AudioSourceTest : public AudioFixture {};

TEST_F(AudioSourceTest, UsesTheSilentBackend) {
    EXPECT_TRUE(audio().isSilent());
    EXPECT_EQ(audio().backendName(), "silent");
}

TEST_F(AudioSourceTest, PlayStartsAndStopEnds) {
    AudioSource& source = addSource(toneClip(1.0f));
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_TRUE(source.isPlaying());
    runFrames(3);
    EXPECT_TRUE(source.isPlaying());
    // Three frames of 0.05 s each, at pitch 1, put the position at 0.15 s.
    EXPECT_NEAR(source.time(), 0.15f, 1e-4f);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    // The count is read after one more frame, so the test does not require stop() to lower it at
    // once, only by the next update.
    runFrames(1);
    EXPECT_EQ(audio().activeSourceCount(), 0u);
}

struct EndCase {
    float clipSeconds;
    float pitch;
    // Measured in whole frames of 0.05 s, so a quotient that falls between two frames is listed as
    // the later one.
    double heardSeconds; // length / pitch
};

// AudioFixture already brings in gtest's Test base, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AudioSourceEndTest : public AudioFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AudioSourceEndTest, NonLoopingClipStopsByItselfAfterLengthOverPitch) {
    const EndCase& row = GetParam();
    AudioSource& source =
        addSource(toneClip(row.clipSeconds), [&](AudioSource& s) { s.setPitch(row.pitch); });
    source.play();
    EXPECT_NEAR(secondsUntilSilent(source), row.heardSeconds, 1e-6);
    // A clip that ends by itself leaves the position at exactly zero, the same state that stop()
    // leaves.
    EXPECT_EQ(source.time(), 0.0f);
    runFrames(1);
    EXPECT_EQ(audio().activeSourceCount(), 0u);
}

// The fourth row ends after 0.5 / 4 = 0.125 s, which falls inside the third frame and is seen at
// 0.15 s. The last row is exactly five frames long, so an extra frame caused by rounding would
// give 0.30 s and fail.
INSTANTIATE_TEST_SUITE_P(AudioRows, AudioSourceEndTest,
                         ::testing::Values(EndCase{1.0f, 1.0f, 1.0},  // as recorded
                                           EndCase{1.0f, 2.0f, 0.5},  // twice as fast: half the time
                                           EndCase{1.0f, 0.5f, 2.0},  // half speed: twice the time
                                           EndCase{0.5f, 4.0f, 0.15}, // rounds up to the next frame
                                           EndCase{0.25f, 1.0f, 0.25}));

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndWraps) {
    AudioSource& source = addSource(toneClip(1.0f), [](AudioSource& s) { s.setLoop(true); });
    source.play();
    // 3.3 s is three full passes of the 1 s clip plus 0.3 s of the fourth, and time() reports the
    // position within the current pass.
    runSeconds(3.3);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.3f, 1e-4f);
}

TEST_F(AudioSourceTest, TurningLoopOffLetsTheClipEndAtItsNextEnd) {
    AudioSource& source = addSource(toneClip(1.0f), [](AudioSource& s) { s.setLoop(true); });
    source.play();
    runSeconds(2.25);
    // At 2.25 s the source is 0.25 s into its third pass. Clearing the loop flag neither cuts that
    // pass short nor starts another, so 0.75 s remain.
    source.setLoop(false);
    EXPECT_NEAR(secondsUntilSilent(source), 0.75, 1e-6);
}

TEST_F(AudioSourceTest, PitchChangedWhilePlayingChangesTheRemainingTime) {
    AudioSource& source = addSource(toneClip(1.0f));
    source.play();
    runSeconds(0.2);
    // A change that came one frame late would play 0.05 s at the old pitch and leave 0.75 s of
    // clip, which takes 0.375 s at double speed: 0.425 s in all, seen as 0.45 s in whole frames.
    source.setPitch(2.0f);
    // 0.8 s of clip left at twice the speed; a change taking effect a frame late would need 0.45 s.
    EXPECT_NEAR(secondsUntilSilent(source), 0.4, 1e-6);
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheStart) {
    AudioSource& source = addSource(toneClip(1.0f));
    source.play();
    runSeconds(0.6);
    // Calling play() on a source that is already playing restarts it: the full 1.0 s follows, not
    // the 0.4 s that were left. The count of zero at the end shows that the first playback did not
    // stay active beside the second.
    source.play();
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_NEAR(secondsUntilSilent(source), 1.0, 1e-6);
    EXPECT_EQ(audio().activeSourceCount(), 0u);
}

TEST_F(AudioSourceTest, TimeSetBeforePlayIsWherePlayStarts) {
    AudioSource& source = addSource(toneClip(1.0f));
    // On a source that is not playing, setTime() stores a start position for the next play(). That
    // play() uses it up, so the second one below starts from zero and lasts the whole clip.
    source.setTime(0.7f);
    source.play();
    EXPECT_NEAR(source.time(), 0.7f, 1e-6f);
    EXPECT_NEAR(secondsUntilSilent(source), 0.3, 1e-6);
    source.play();
    EXPECT_NEAR(secondsUntilSilent(source), 1.0, 1e-6) << "the start time is used once";
}

TEST_F(AudioSourceTest, SeekingToTheEndOfANonLoopingClipStopsIt) {
    AudioSource& source = addSource(toneClip(1.0f));
    source.play();
    source.setTime(0.5f);
    EXPECT_NEAR(source.time(), 0.5f, 1e-6f);
    // A position past the end of a non-looping clip ends playback inside the call: no frame runs
    // before the check.
    source.setTime(5.0f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    AudioSource& source = addSource(toneClip(1.0f));
    source.play();
    runSeconds(0.4);
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // The pause lasts longer than the whole clip, so a position that kept moving would have
    // reached the end and stopped the source. It has to stay at 0.4 s, leaving 0.6 s to play after
    // unPause().
    runSeconds(2.0);
    EXPECT_TRUE(source.isPaused());
    EXPECT_NEAR(source.time(), 0.4f, 1e-4f);
    source.unPause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(secondsUntilSilent(source), 0.6, 1e-6);
}

TEST_F(AudioSourceTest, KeepsPlayingAtTimeScaleZeroOnTheRealClock) {
    AudioSource& source = addSource(toneClip(1.0f));
    // Scaled game time stands still from here on, which the last check confirms with a time of 0.
    // Audio advances by the unscaled frame time, so half of the clip is still played in 0.5 s.
    engine_.setTimeScale(0.0f);
    source.play();
    runSeconds(0.5);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
    EXPECT_NEAR(secondsUntilSilent(source), 0.5, 1e-6);
    EXPECT_EQ(engine_.time().time, 0.0);
}

TEST_F(AudioSourceTest, VolumeAndPitchAreKept) {
    AudioSource& source = addSource(toneClip(1.0f), [](AudioSource& s) { s.setLoop(true); });
    source.play();
    // Drone at speed 10 with the motor sound's defaults.
    source.setVolume(0.1f + 10.0f * 0.005f);
    // The formulas give 0.1 + 0.05 = 0.15 for volume and 1 + 0.035 = 1.035 for pitch;
    // EXPECT_FLOAT_EQ allows for the rounding in the float sums.
    source.setPitch(1.0f + 10.0f * 0.0035f);
    runFrames(2);
    EXPECT_FLOAT_EQ(source.volume(), 0.15f);
    EXPECT_FLOAT_EQ(source.pitch(), 1.035f);
    EXPECT_TRUE(source.isPlaying());
}

// Shared by the volume and the pitch suite. Both start from 0.5, a value that no limit produces,
// so a refused request can be told from a clamped one.
struct SettingCase {
    float requested;
    float kept; // what the source holds afterwards, starting from 0.5
};

class AudioSourceVolumeTest : public AudioFixture, public ::testing::WithParamInterface<SettingCase> {};

// Out-of-range volumes move to the nearest limit, as 1.2 becomes 1 and -0.1 becomes 0. NaN has no
// nearest limit, so the old value of 0.5 stays.
TEST_P(AudioSourceVolumeTest, VolumeIsClampedToZeroToOne) {
    AudioSource& source = addSource(toneClip(1.0f), [](AudioSource& s) { s.setVolume(0.5f); });
    source.setVolume(GetParam().requested);
    EXPECT_FLOAT_EQ(source.volume(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(AudioRows, AudioSourceVolumeTest,
                         ::testing::Values(SettingCase{0.25f, 0.25f}, SettingCase{1.2f, 1.0f}, // loud motor
                                           SettingCase{-0.1f, 0.0f},
                                           SettingCase{std::numeric_limits<float>::quiet_NaN(), 0.5f}));

class AudioSourcePitchTest : public AudioFixture, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(AudioSourcePitchTest, PitchMustBeAboveZeroAndIsCapped) {
    AudioSource& source = addSource(toneClip(1.0f), [](AudioSource& s) { s.setPitch(0.5f); });
    source.setPitch(GetParam().requested);
    EXPECT_FLOAT_EQ(source.pitch(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(AudioRows, AudioSourcePitchTest,
                         ::testing::Values(SettingCase{3.0f, 3.0f}, SettingCase{0.0f, 0.5f}, // refused
                                           SettingCase{-1.0f, 0.5f},                         // refused
                                           SettingCase{50.0f, AudioSource::kMaximumPitch},
                                           SettingCase{std::numeric_limits<float>::quiet_NaN(), 0.5f}));

TEST_F(AudioSourceTest, PlayOnCreateStartsWhenTheSourceIsEnabled) {
    // The setup callback takes effect before the source is first enabled, so the source is already
    // playing when addSource returns, with no frame run.
    AudioSource& automatic = addSource(toneClip(1.0f), [](AudioSource& s) { s.setPlayOnCreate(true); });
    AudioSource& manual = addSource(toneClip(1.0f));
    EXPECT_TRUE(automatic.isPlaying());
    EXPECT_FALSE(manual.isPlaying());
    EXPECT_NEAR(secondsUntilSilent(automatic), 1.0, 1e-6);

    // The clip has ended by now, so playing again can only come from the switch from disabled to
    // enabled.
    automatic.setEnabled(false);
    automatic.setEnabled(true);
    EXPECT_TRUE(automatic.isPlaying()) << "plays again each time it is enabled";
}

TEST_F(AudioSourceTest, SourceOnAnInactiveObjectDoesNotPlay) {
    engine::GameObject& object = engine_.createObject("hidden");
    object.setActive(false);
    AudioSource& source = addSource(
        toneClip(1.0f), [](AudioSource& s) { s.setPlayOnCreate(true); }, &object);
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_FALSE(source.isPlaying());
    // One warning in total for adding the source and calling play(): a play-on-create source that
    // waits for activation must not add a warning of its own.
    EXPECT_EQ(log_.count(engine::log::Level::Warning, "not playing"), 1);

    object.setActive(true);
    EXPECT_TRUE(source.isPlaying()) << "play on create once the object is activated";
}

TEST_F(AudioSourceTest, SourceUnderAnInactiveParentDoesNotPlay) {
    engine::GameObject& parent = engine_.createObject("parent");
    engine::GameObject& child = engine_.createObject("child", &parent);
    AudioSource& source = addSource(toneClip(1.0f), {}, &child);
    // The child's own active flag is not touched; play() has to take the state of the parent into
    // account as well.
    parent.setActive(false);
    source.play();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceDoesNotPlay) {
    AudioSource& source = addSource(toneClip(1.0f), [](AudioSource& s) { s.setEnabled(false); });
    source.play();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsThePlayback) {
    AudioSource& source = addSource(toneClip(1.0f), [](AudioSource& s) { s.setLoop(true); });
    source.play();
    source.gameObject().setActive(false);
    EXPECT_FALSE(source.isPlaying());
    // Deactivation ends playback rather than pausing it, so activating the object again does not
    // resume the loop.
    source.gameObject().setActive(true);
    EXPECT_FALSE(source.isPlaying()) << "a source without play on create stays quiet";
}

TEST_F(AudioSourceTest, DestroyingTheObjectReleasesItsVoice) {
    AudioSource& source = addSource(toneClip(1.0f), [](AudioSource& s) { s.setLoop(true); });
    source.play();
    runFrames(1);
    EXPECT_EQ(audio().activeSourceCount(), 1u);
    source.gameObject().destroy();
    // The source must not be used after destroy(), because its object goes away during these
    // frames; the voice count is asked of the audio system instead. The clip loops, so it cannot
    // have released the voice by ending.
    runFrames(2);
    EXPECT_EQ(audio().activeSourceCount(), 0u);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsThePlayback) {
    AudioSource& source = addSource(toneClip(1.0f));
    source.play();
    // The new clip does not take over the running playback: play() has to be called again, and the
    // 2.0 s that follow show that it is the new clip that plays.
    source.setClip(toneClip(2.0f, "other"));
    EXPECT_FALSE(source.isPlaying());
    source.play();
    EXPECT_NEAR(secondsUntilSilent(source), 2.0, 1e-6);
}

TEST_F(AudioSourceTest, SourceWithoutAClipWarnsAndStaysQuiet) {
    AudioSource& source = addSource(nullptr);
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log_.contains("has no clip"));

    // A sample rate of 0 gives a clip object that exists but is empty, so play() has to refuse an
    // empty clip as well as a null one.
    source.setClip(engine::AudioClip::fromFloat("broken", 0, 1, {0.5f}));
    source.play();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, CopyTakesTheSettingsButNotThePlayback) {
    AudioSource& original = addSource(toneClip(1.0f), [](AudioSource& s) {
        s.setVolume(0.3f);
        s.setPitch(1.5f);
        s.setLoop(true);
        s.setOutputGroup("Music");
    });
    original.play();
    engine::GameObject& copy = engine_.instantiate(original.gameObject());
    auto* copied = copy.getComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_TRUE(original.isPlaying());
    EXPECT_FLOAT_EQ(copied->volume(), 0.3f);
    EXPECT_FLOAT_EQ(copied->pitch(), 1.5f);
    EXPECT_TRUE(copied->loop());
    EXPECT_EQ(copied->outputGroup(), "Music");
    // The copy refers to the same clip as the original rather than to a duplicate of its samples.
    EXPECT_EQ(copied->clip(), original.clip());
}

TEST_F(AudioSourceTest, UnknownOutputGroupWarnsAndIsKept) {
    AudioSource& source = addSource(toneClip(1.0f), [](AudioSource& s) { s.setOutputGroup("Voices"); });
    // The warning is there before play() is called. An unknown group does not block playback, and
    // its name is not replaced.
    EXPECT_TRUE(log_.contains("no group \"Voices\""));
    EXPECT_EQ(source.outputGroup(), "Voices");
    source.play();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, PersistentSourceKeepsPlayingAcrossSceneLoads) {
    engine_.registerScene("Next", [](engine::Engine& e) { e.createObject("scenery"); });
    AudioSource& music = addSource(toneClip(1.0f, "music"), [](AudioSource& s) {
        s.setLoop(true);
        s.setPlayOnCreate(true);
    });
    music.gameObject().setPersistent();
    AudioSource& cue = addSource(toneClip(1.0f, "cue"), [](AudioSource& s) { s.setLoop(true); });
    cue.play();
    // The cue's object belongs to the scene being replaced, so the cue is not used after this.
    // Both sources loop, so the final count of 1 means that the music kept its voice and the cue's
    // was released by the load.
    ASSERT_TRUE(engine_.loadSceneNow("Next"));
    runFrames(1);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(audio().activeSourceCount(), 1u);
}

} // namespace
