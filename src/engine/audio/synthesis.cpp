/*
 * Renders tones sample by sample into mono float buffers, then joins, layers and repeats such
 * buffers. For each sample, renderTone() takes the waveform's value at a running phase, scales it
 * by envelope and amplitude, and advances the phase by the current frequency. The sequence, mixing
 * and repeat functions work only on finished samples, so their inputs must share one sample rate
 * to keep pitch and timing.
 */
#include "engine/audio/synthesis.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine::synth {
namespace {

// NaN and both infinities become the minimum, so an infinite duration renders nothing instead of
// overflowing the sample count.
float finiteAtLeast(float value, float minimum) {
    return std::isfinite(value) ? std::max(value, minimum) : minimum;
}

// A tiny xorshift generator: the same seed gives the same noise on every machine.
class NoiseSource {
public:
    // Xorshift never leaves a state of 0, so a zero seed is replaced by a nonzero constant.
    explicit NoiseSource(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
    // Uniform in -1..1.
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2 before centring: a state of 2^30 gives
        // 0.5 - 1 = -0.5.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// The release factor multiplies whatever attack and decay give, so a tone shorter than attack plus
// release never reaches full gain. With attack 0.1, decay 0.1, sustain 0.5, release 0.2 and
// duration 1, t = 0.15 gives 0.75 and t = 0.9 gives 0.5 * 0.5 = 0.25.
float envelopeGain(const Envelope& envelope, float t, float duration) {
    const float attack = finiteAtLeast(envelope.attack, 0.0f);
    const float decay = finiteAtLeast(envelope.decay, 0.0f);
    const float release = finiteAtLeast(envelope.release, 0.0f);
    const float sustain = std::clamp(finiteAtLeast(envelope.sustain, 0.0f), 0.0f, 1.0f);
    float gain = 1.0f;
    // A zero attack or decay is never divided by, because its branch condition cannot hold then.
    if (t < attack) {
        gain = t / attack;
    } else if (t < attack + decay) {
        gain = 1.0f + (sustain - 1.0f) * ((t - attack) / decay);
    } else {
        gain = sustain;
    }
    if (release > 0.0f) {
        gain *= std::clamp((duration - t) / release, 0.0f, 1.0f);
    }
    return gain;
}

// One cycle's shape at `phase` in 0..1.
float periodicWave(Waveform waveform, double phase) {
    switch (waveform) {
    case Waveform::Sine:
        return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    case Waveform::Square:
        return phase < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle:
        // Rises from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then falls back to -1.
        return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Waveform::Sawtooth:
        return static_cast<float>(2.0 * phase - 1.0);
    case Waveform::Noise:
        break;
    }
    return 0.0f;
}

} // namespace

Tone rest(float seconds) {
    Tone silence;
    silence.duration = seconds;
    silence.amplitude = 0.0f;
    return silence;
}

float noteFrequency(int midiNote) {
    // Twelve semitones double the frequency: note 81 gives 440 * 2 = 880 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

std::vector<float> renderTone(const Tone& tone, int sampleRate) {
    const int rate = std::clamp(sampleRate, AudioClip::kMinimumSampleRate, AudioClip::kMaximumSampleRate);
    const float duration = finiteAtLeast(tone.duration, 0.0f);
    const auto count = static_cast<std::size_t>(std::lround(static_cast<double>(duration) * rate));
    std::vector<float> samples(count, 0.0f);
    const float amplitude = std::clamp(finiteAtLeast(tone.amplitude, 0.0f), 0.0f, 1.0f);
    // A rest returns its full length in zeros, so it still takes up its time in a sequence.
    if (amplitude == 0.0f || count == 0) {
        return samples;
    }
    const float startFrequency = finiteAtLeast(tone.frequency, 0.0f);
    const float endFrequency =
        tone.endFrequency > 0.0f ? finiteAtLeast(tone.endFrequency, 0.0f) : startFrequency;
    NoiseSource noise(tone.seed);
    float held = noise.next();
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(static_cast<double>(i) / rate);
        const float progress = static_cast<float>(i) / static_cast<float>(count);
        const double frequency = startFrequency + (endFrequency - startFrequency) * progress;
        const float value = tone.waveform == Waveform::Noise ? held : periodicWave(tone.waveform, phase);
        samples[i] = amplitude * envelopeGain(tone.envelope, t, duration) * value;
        // Summing per-sample steps keeps the wave continuous during a sweep; multiplying t by the
        // current frequency would sweep twice as far.
        phase += frequency / rate;
        if (phase >= 1.0) {
            // The phase also times the noise: at 441 Hz and a 44100 Hz rate, each random value is
            // held for about 100 samples. Above the sample rate, floor() drops several cycles at
            // once and noise draws one value per sample.
            phase -= std::floor(phase);
            if (tone.waveform == Waveform::Noise) {
                held = noise.next();
            }
        }
    }
    return samples;
}

std::vector<float> renderSequence(std::span<const Tone> tones, int sampleRate) {
    std::vector<float> samples;
    for (const Tone& tone : tones) {
        const std::vector<float> rendered = renderTone(tone, sampleRate);
        samples.insert(samples.end(), rendered.begin(), rendered.end());
    }
    return samples;
}

// The layer must not view the target's own storage, since the resize may move it and leave the
// span dangling.
void mixInto(std::vector<float>& target, std::span<const float> layer, std::size_t offsetSamples) {
    if (target.size() < offsetSamples + layer.size()) {
        target.resize(offsetSamples + layer.size(), 0.0f);
    }
    for (std::size_t i = 0; i < layer.size(); ++i) {
        target[offsetSamples + i] += layer[i];
    }
}

std::vector<float> repeat(std::span<const float> samples, int times) {
    std::vector<float> repeated;
    // Without max(), a negative count would become a huge size in the cast; with it, the result is
    // empty, as for 0.
    repeated.reserve(samples.size() * static_cast<std::size_t>(std::max(times, 0)));
    for (int i = 0; i < times; ++i) {
        repeated.insert(repeated.end(), samples.begin(), samples.end());
    }
    return repeated;
}

AudioClipPtr makeClip(std::string name, std::vector<float> samples, int sampleRate) {
    return AudioClip::fromFloat(std::move(name), sampleRate, 1, std::move(samples));
}

} // namespace engine::synth
