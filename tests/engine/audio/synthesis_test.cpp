/*
 * Checks the sample data behind the sounds: how AudioClip validates and stores samples, and how
 * the synthesis functions render tones, sequences and mixes into plain float vectors. No engine or
 * audio output is involved, so results are judged from the samples themselves, by their count,
 * their sign changes as a measure of frequency and their peak as a measure of loudness. Most tests
 * render at 8000 Hz, where durations turn into round sample counts, such as 0.25 s into 2000.
 */
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/synthesis.hpp"
#include "engine/log/log.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using engine::AudioClip;
using engine::synth::Tone;
using engine::synth::Waveform;

// Zero counts as positive, so a step from 0 up to a positive sample is no crossing, while one from
// a negative sample to 0 is. A steady wave gives two crossings a cycle; fewer than two samples
// give 0.
int zeroCrossings(const std::vector<float>& samples) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if ((samples[i - 1] < 0.0f) != (samples[i] < 0.0f)) {
            ++crossings;
        }
    }
    return crossings;
}

// Returns 0 for an empty vector as well as for silence, so a test for silence also has to check
// the sample count.
float peak(const std::vector<float>& samples) {
    float highest = 0.0f;
    for (float sample : samples) {
        highest = std::max(highest, std::fabs(sample));
    }
    return highest;
}

TEST(AudioClip, LengthIsFramesOverSampleRate) {
    const auto mono = AudioClip::fromPcm16("mono", 8000, 1, std::vector<std::int16_t>(4000));
    EXPECT_EQ(mono->frameCount(), 4000u);
    EXPECT_DOUBLE_EQ(mono->length(), 0.5);
    // The same 4000 values hold half as many frames in stereo: 4000 / 2 = 2000 frames, and 2000 /
    // 8000 = 0.25 s.
    const auto stereo = AudioClip::fromFloat("stereo", 8000, 2, std::vector<float>(4000));
    EXPECT_EQ(stereo->frameCount(), 2000u);
    EXPECT_DOUBLE_EQ(stereo->length(), 0.25);
    EXPECT_EQ(stereo->name(), "stereo");
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_EQ(stereo->format(), engine::SampleFormat::Float32);
}

struct BadClipCase {
    int sampleRate;
    int channels;
};

class AudioClipLayoutTest : public ::testing::TestWithParam<BadClipCase> {};

TEST_P(AudioClipLayoutTest, BadLayoutGivesAnEmptyClipAndAnError) {
    engine::log::CaptureSink log;
    const auto clip =
        AudioClip::fromFloat("bad", GetParam().sampleRate, GetParam().channels, std::vector<float>(800));
    // A bad layout still gives a clip object, never null, so callers can use it without a null
    // check and find it empty with length 0.
    EXPECT_TRUE(clip->empty());
    EXPECT_EQ(clip->length(), 0.0);
    EXPECT_EQ(log.count(engine::log::Level::Error, "Audio clip \"bad\""), 1);
}

// The rates are zero, negative and far too high, each with a valid channel count; the last two
// rows pair a valid rate with too few and too many channels.
INSTANTIATE_TEST_SUITE_P(AudioRows, AudioClipLayoutTest,
                         ::testing::Values(BadClipCase{0, 1}, BadClipCase{-44100, 1}, BadClipCase{1000000, 1},
                                           BadClipCase{44100, 0}, BadClipCase{44100, 3}));

TEST(AudioClip, PartialFrameIsDropped) {
    engine::log::CaptureSink log;
    // Five samples in two channels make two full frames; the fifth has no partner and is dropped,
    // leaving four stored samples.
    const auto clip = AudioClip::fromPcm16("odd", 8000, 2, std::vector<std::int16_t>(5));
    EXPECT_EQ(clip->frameCount(), 2u);
    EXPECT_EQ(clip->pcm16().size(), 4u);
    EXPECT_TRUE(log.contains("partial frame"));
}

TEST(AudioClip, FloatSamplesAreClampedAndCleaned) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto clip = AudioClip::fromFloat("loud", 8000, 1, {2.0f, -3.0f, nan, 0.25f});
    const std::vector<float> kept(clip->float32().begin(), clip->float32().end());
    // The comparison is exact and NaN is unequal to itself, so a NaN left in the clip would fail
    // here. Out-of-range values go to the nearest limit, NaN becomes 0, and 0.25 stays as it is.
    EXPECT_EQ(kept, (std::vector<float>{1.0f, -1.0f, 0.0f, 0.25f}));
}

TEST(AudioSynthesis, ToneHasItsDurationInSamples) {
    Tone tone;
    tone.duration = 0.25f;
    EXPECT_EQ(engine::synth::renderTone(tone, 8000).size(), 2000u);
    // Neither call names a sample rate, so both rely on their defaults. These have to agree, or
    // the clip's length would differ from the tone's duration.
    const auto clip = engine::synth::makeClip("beep", engine::synth::renderTone(tone));
    EXPECT_DOUBLE_EQ(clip->length(), 0.25);
    EXPECT_EQ(clip->sampleRate(), engine::synth::kDefaultSampleRate);
}

struct WaveCase {
    Waveform waveform;
    float frequency;
    // Zero means no sweep: the tone keeps its start frequency throughout.
    float endFrequency;
    int crossings; // over one second
};

class AudioSynthesisWaveformTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(AudioSynthesisWaveformTest, FrequencyShowsInTheZeroCrossings) {
    Tone tone;
    tone.waveform = GetParam().waveform;
    tone.frequency = GetParam().frequency;
    tone.endFrequency = GetParam().endFrequency;
    tone.duration = 1.0f;
    // A flat envelope at full level, so the peak check below can expect the tone's amplitude
    // itself.
    tone.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    const std::vector<float> samples = engine::synth::renderTone(tone, 44100);
    // Expected values are twice the frequency, as 441 Hz gives 882 in one second, and a sweep uses
    // its mean: (200 + 400) / 2 * 2 = 600. The margin of 3 covers where the wave starts and ends.
    EXPECT_NEAR(zeroCrossings(samples), GetParam().crossings, 3);
    EXPECT_NEAR(peak(samples), tone.amplitude, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(AudioRows, AudioSynthesisWaveformTest,
                         ::testing::Values(WaveCase{Waveform::Sine, 441.0f, 0.0f, 882},
                                           WaveCase{Waveform::Square, 441.0f, 0.0f, 882},
                                           WaveCase{Waveform::Triangle, 300.0f, 0.0f, 600},
                                           WaveCase{Waveform::Sawtooth, 300.0f, 0.0f, 600},
                                           // a sweep from 200 to 400 Hz averages 300 Hz
                                           WaveCase{Waveform::Sine, 200.0f, 400.0f, 600}));

TEST(AudioSynthesis, EnvelopeRisesHoldsAndFallsToSilence) {
    Tone tone;
    tone.frequency = 100.0f;
    tone.duration = 1.0f;
    tone.amplitude = 0.8f;
    // Attack, decay, sustain level and release. The level rises to 0.8 by 0.1 s, falls to 0.5 *
    // 0.8 = 0.4 by 0.3 s, holds until 0.8 s and reaches zero at 1.0 s.
    tone.envelope = {0.1f, 0.2f, 0.5f, 0.2f};
    const std::vector<float> samples = engine::synth::renderTone(tone, 8000);
    // Peak between two times given in seconds. A 100 Hz cycle lasts 0.01 s, so even the shortest
    // window of 0.02 s holds two cycles, and the peak follows the envelope rather than the phase
    // of the wave.
    auto window = [&](float from, float to) {
        return peak(std::vector<float>(samples.begin() + static_cast<long>(from * 8000),
                                       samples.begin() + static_cast<long>(to * 8000)));
    };
    EXPECT_EQ(samples.front(), 0.0f);
    // After 0.02 s of the 0.1 s attack the level is a fifth of 0.8, or 0.16.
    EXPECT_LT(window(0.0f, 0.02f), 0.2f);           // rising
    EXPECT_NEAR(window(0.09f, 0.12f), 0.8f, 0.05f); // attack peak
    EXPECT_NEAR(window(0.4f, 0.7f), 0.4f, 0.01f);   // sustain at half
    // With 0.02 s of the 0.2 s release left, the level is at most a tenth of 0.4, or 0.04.
    EXPECT_LT(window(0.98f, 1.0f), 0.05f);          // released
}

TEST(AudioSynthesis, NoiseIsRepeatableBySeed) {
    Tone tone;
    tone.waveform = Waveform::Noise;
    // Noise draws new values at this frequency. Equal to the sample rate, it gives a new value for
    // each sample.
    tone.frequency = 8000.0f;
    tone.duration = 0.1f;
    const auto first = engine::synth::renderTone(tone, 8000);
    const auto again = engine::synth::renderTone(tone, 8000);
    tone.seed = 7;
    const auto other = engine::synth::renderTone(tone, 8000);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // 800 samples with independent random signs change sign about 400 times, so 200 leaves a wide
    // margin.
    EXPECT_GT(zeroCrossings(first), 200) << "white noise changes sign often";
    EXPECT_LE(peak(first), tone.amplitude);
}

TEST(AudioSynthesis, LowNoiseHoldsEachValue) {
    Tone tone;
    tone.waveform = Waveform::Noise;
    tone.frequency = 100.0f; // a new value every 80 samples at 8 kHz
    tone.duration = 1.0f;
    // The envelope has to be flat: a changing level would alter each sample and hide the held
    // values.
    tone.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    const auto samples = engine::synth::renderTone(tone, 8000);
    int changes = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        changes += samples[i] != samples[i - 1] ? 1 : 0;
    }
    // 8000 samples in runs of 80 make 100 values with 99 changes between them. The margin also
    // allows for two neighbours that happen to be equal.
    EXPECT_NEAR(changes, 100, 2);
}

TEST(AudioSynthesis, SequencePlaysTonesAndRestsInOrder) {
    Tone high;
    high.frequency = 800.0f;
    high.duration = 0.1f;
    const std::vector<Tone> tones{high, engine::synth::rest(0.05f), high};
    const std::vector<float> samples = engine::synth::renderSequence(tones, 8000);
    // 800 samples of tone, 400 of rest and 800 of tone. The rest therefore covers indices 800 to
    // 1199, which must be exactly zero, and the second tone starts at 1200.
    ASSERT_EQ(samples.size(), 2000u);
    EXPECT_TRUE(
        std::all_of(samples.begin() + 800, samples.begin() + 1200, [](float s) { return s == 0.0f; }));
    EXPECT_GT(peak(std::vector<float>(samples.begin() + 1200, samples.end())), 0.4f);
}

TEST(AudioSynthesis, MixAddsLayersAtTheirOffsets) {
    std::vector<float> target{0.1f, 0.1f};
    const std::vector<float> layer{0.2f, 0.2f, 0.2f};
    // With an offset of 1, the three-sample layer ends at index 4, so the target grows from two
    // samples to four. Only index 1 overlaps and holds 0.1 + 0.2 = 0.3; the new samples hold the
    // layer alone.
    engine::synth::mixInto(target, layer, 1);
    ASSERT_EQ(target.size(), 4u);
    EXPECT_FLOAT_EQ(target[0], 0.1f);
    EXPECT_FLOAT_EQ(target[1], 0.3f);
    EXPECT_FLOAT_EQ(target[3], 0.2f);
    EXPECT_EQ(engine::synth::repeat(layer, 3).size(), 9u);
}

TEST(AudioSynthesis, NoteFrequencies) {
    EXPECT_FLOAT_EQ(engine::synth::noteFrequency(69), 440.0f);
    EXPECT_FLOAT_EQ(engine::synth::noteFrequency(81), 880.0f);
    // Note numbers follow MIDI, with 69 at 440 Hz and twelve steps to an octave. Note 60 lies nine
    // steps lower: 440 * 2^(-9/12) = 261.626 Hz.
    EXPECT_NEAR(engine::synth::noteFrequency(60), 261.626f, 0.001f);
}

TEST(AudioSynthesis, BadToneValuesGiveSilenceNotGarbage) {
    Tone tone;
    tone.duration = -1.0f;
    EXPECT_TRUE(engine::synth::renderTone(tone, 8000).empty());
    tone.duration = 0.1f;
    tone.amplitude = std::numeric_limits<float>::quiet_NaN();
    const auto silent = engine::synth::renderTone(tone, 8000);
    // An unusable amplitude silences the tone but keeps its length, so tones that follow in a
    // sequence keep their place. A negative duration, by contrast, gives no samples.
    EXPECT_EQ(silent.size(), 800u);
    EXPECT_EQ(peak(silent), 0.0f);
    tone.amplitude = 5.0f;
    // An amplitude above 1 still renders, with its samples held within the range of -1 to 1.
    EXPECT_LE(peak(engine::synth::renderTone(tone, 8000)), 1.0f);
}

} // namespace
