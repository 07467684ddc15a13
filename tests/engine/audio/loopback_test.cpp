// Renders through OpenAL Soft's loopback device to show that volume, pitch and mixer levels really
// change what is heard.
#include "audio_fixture.hpp"
#include "engine/audio/openal_backend.hpp"

#include <cmath>
#include <vector>

namespace {

using engine::AudioSource;

// Used for both the loopback output and the sine clip, so at pitch 1 one clip sample corresponds
// to one output frame.
constexpr int kRate = 48000;
constexpr std::size_t kBlockFrames = kRate / 5;   // 0.2 s
constexpr std::size_t kSettleFrames = kRate / 50; // 20 ms

struct Block {
    double rms = 0.0;  // left channel
    int crossings = 0; // left channel sign changes
};

class AudioLoopbackTest : public test::AudioFixture {
protected:
    AudioLoopbackTest() : AudioFixture({engine::AudioOutput::Loopback, {}, kRate}) {}

    void SetUp() override {
        // Without the extension the backend has another name. Skipping in SetUp keeps the test
        // body from running, so the tests need no check of their own.
        if (audio().backendName() != "OpenAL Soft loopback") {
            GTEST_SKIP() << "OpenAL Soft's loopback device (ALC_SOFT_loopback) is not available here; "
                            "the rendering checks are skipped";
        }
    }

    // A looping 480 Hz sine of whole cycles, so the loop point is seamless.
    static engine::AudioClipPtr sineClip() {
        engine::synth::Tone tone;
        tone.frequency = 480.0f;
        tone.duration = 1.0f;
        tone.amplitude = 0.5f;
        // No attack, decay or release and full sustain: the amplitude stays constant, so the join
        // between two passes has no dip that would lower the measured RMS.
        tone.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
        return engine::synth::makeClip("sine", engine::synth::renderTone(tone, kRate), kRate);
    }

    AudioSource& addSine(const std::function<void(AudioSource&)>& setup = {}) {
        return addSource(sineClip(), [&](AudioSource& s) {
            // Set before the caller's setup runs, so a setup can still turn looping off.
            s.setLoop(true);
            // Calling an empty std::function throws std::bad_function_call, and the default
            // argument is empty.
            if (setup) {
                setup(s);
            }
        });
    }

    // Lets gain and pitch ramps settle, then measures one block.
    Block measure() {
        // Samples are interleaved stereo, so a block of 9600 frames needs 19200 floats.
        std::vector<float> frames(2 * kBlockFrames);
        // The settling samples go into the front of the same buffer and are overwritten by the
        // next render. Each call to measure() therefore moves playback on by 0.02 + 0.2 = 0.22 s.
        EXPECT_TRUE(audio().renderLoopback(std::span<float>(frames).first(2 * kSettleFrames)));
        EXPECT_TRUE(audio().renderLoopback(frames));
        Block block;
        double sum = 0.0;
        for (std::size_t i = 0; i < kBlockFrames; ++i) {
            const float left = frames[2 * i];
            sum += static_cast<double>(left) * left;
            // The first frame has no predecessor, and i - 1 would wrap around for an unsigned
            // zero. Zero counts as positive here, so silence gives no crossings.
            if (i > 0 && (frames[2 * (i - 1)] < 0.0f) != (left < 0.0f)) {
                ++block.crossings;
            }
        }
        block.rms = std::sqrt(sum / static_cast<double>(kBlockFrames));
        return block;
    }
};

TEST_F(AudioLoopbackTest, PlayingSourceIsHeardAndAStoppedOneIsNot) {
    AudioSource& source = addSine();
    EXPECT_LT(measure().rms, 1e-6);
    source.play();
    const Block playing = measure();
    EXPECT_GT(playing.rms, 0.05);
    // 480 Hz: 2 crossings a cycle, 96 cycles a block.
    EXPECT_NEAR(playing.crossings, 192, 2);
    source.stop();
    EXPECT_LT(measure().rms, 1e-6);
}

TEST_F(AudioLoopbackTest, VolumeScalesTheAmplitude) {
    AudioSource& source = addSine();
    source.play();
    // Later levels are compared with this one as ratios, so the test does not depend on the
    // absolute gain of the output path. The lower bound keeps the division away from a reading of
    // near silence.
    const double full = measure().rms;
    ASSERT_GT(full, 0.05);
    for (float volume : {0.5f, 0.25f, 0.1f}) {
        source.setVolume(volume);
        EXPECT_NEAR(measure().rms / full, volume, 0.01 * volume) << "volume " << volume;
    }
    source.setVolume(0.0f);
    EXPECT_LT(measure().rms, 1e-6);
}

TEST_F(AudioLoopbackTest, PitchScalesTheFrequency) {
    AudioSource& source = addSine();
    source.play();
    const int base = measure().crossings;
    for (float pitch : {2.0f, 0.5f, 1.5f}) {
        source.setPitch(pitch);
        // About 192 crossings at pitch 1 become about 384 at pitch 2 and 96 at 0.5. Each pitch
        // replaces the one before, so all ratios refer to the same base.
        const double ratio = static_cast<double>(measure().crossings) / base;
        EXPECT_NEAR(ratio, pitch, 0.02 * pitch) << "pitch " << pitch;
    }
}

TEST_F(AudioLoopbackTest, PitchTwoEndsAOneSecondClipInHalfASecond) {
    AudioSource& source = addSource(sineClip(), [](AudioSource& s) { s.setPitch(2.0f); });
    source.play();
    // 9600 floats are 4800 stereo frames, or 0.1 s per render. No engine frames are run in this
    // test: rendering alone moves playback on. The end at 0.5 s is checked from both sides, at 0.4
    // s and 0.6 s, and not at the boundary itself.
    std::vector<float> frames(std::size_t{2} * kRate / 10);
    for (int i = 0; i < 4; ++i) {
        audio().renderLoopback(frames);
    }
    EXPECT_TRUE(source.isPlaying()) << "0.4 s rendered";
    audio().renderLoopback(frames);
    audio().renderLoopback(frames);
    EXPECT_FALSE(source.isPlaying()) << "0.6 s rendered";
}

TEST_F(AudioLoopbackTest, MixerLevelScalesOnlyItsGroup) {
    AudioSource& sound = addSine([](AudioSource& s) { s.setOutputGroup("Sound"); });
    sound.play();
    const double full = measure().rms;
    ASSERT_GT(full, 0.05);

    // 20 * log10(0.5) is about -6.02 dB, which halves the amplitude. A frame is run after each
    // level change, before the next measurement.
    audio().mixer().setFloat("Sound", 20.0f * std::log10(0.5f));
    runFrames(1);
    EXPECT_NEAR(measure().rms / full, 0.5, 0.005);

    audio().mixer().setFloat("Music", -80.0f);
    runFrames(1);
    EXPECT_NEAR(measure().rms / full, 0.5, 0.005) << "the Music level leaves Sound alone";

    audio().mixer().setFloat("Sound", -80.0f);
    runFrames(1);
    EXPECT_LT(measure().rms, 1e-6) << "-80 dB is silence";
}

TEST_F(AudioLoopbackTest, OneClipPlaysOnSeveralSourcesAtOnce) {
    const engine::AudioClipPtr clip = sineClip();
    std::vector<AudioSource*> sources;
    sources.reserve(3);
    for (int i = 0; i < 3; ++i) {
        sources.push_back(&addSource(clip, [](AudioSource& s) {
            s.setLoop(true);
            // Three sines in phase, each with a peak of 0.5 * 0.25 = 0.125, add up to 0.375, well
            // below the limit of 1, so clipping cannot distort the ratio.
            s.setVolume(0.25f);
        }));
    }
    sources[0]->play();
    const double one = measure().rms;
    // The first source is played again along with the others. The measurement above moved it on by
    // 0.22 s, or 105.6 cycles; restarting it brings it back to the same phase as the two new ones.
    for (AudioSource* source : sources) {
        source->play();
    }
    // Started between the same two renders, the three sum in phase.
    EXPECT_NEAR(measure().rms / one, 3.0, 0.03);
    runFrames(1);
    EXPECT_EQ(audio().activeSourceCount(), 3u);
}

TEST_F(AudioLoopbackTest, VoicesComeFromABoundedPoolAndAreReused) {
    constexpr int kVoices = engine::OpenAlBackend::kMaximumVoices;
    const engine::AudioClipPtr blip = test::toneClip(0.01f, "blip");
    std::vector<AudioSource*> sources;
    sources.reserve(kVoices + 1);
    // The loop includes kVoices, so there is one more source than there are voices. Looping keeps
    // the 0.01 s clips from ending and freeing a voice early.
    for (int i = 0; i <= kVoices; ++i) {
        sources.push_back(&addSource(blip, [](AudioSource& s) { s.setLoop(true); }));
    }
    for (AudioSource* source : sources) {
        source->play();
    }
    // The sources are started in order, so the last one is the one that finds no voice left.
    EXPECT_FALSE(sources.back()->isPlaying());
    EXPECT_EQ(log_.count(engine::log::Level::Warning, "voices are busy"), 1);

    sources.front()->stop();
    sources.back()->play();
    EXPECT_TRUE(sources.back()->isPlaying()) << "a stopped voice is free again";

    // Voices of clips that ended by themselves are free again too.
    for (AudioSource* source : sources) {
        source->setLoop(false);
    }
    // Renders 0.22 s, far more than the 0.01 s clip needs to reach its end once looping is off;
    // the frame after it lets the audio system take note.
    measure();
    runFrames(1);
    EXPECT_EQ(audio().activeSourceCount(), 0u);
    for (int i = 0; i < kVoices; ++i) {
        sources[static_cast<std::size_t>(i)]->play();
    }
    // Still the one warning from before: a full pool's worth of play() calls found a free voice
    // each time.
    EXPECT_EQ(log_.count(engine::log::Level::Warning, "voices are busy"), 1);
}

} // namespace
