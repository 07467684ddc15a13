#pragma once
// Small synthesizer for building the game's clips at start-up: tones (sine, square, triangle, sawtooth,
// noise) with a linear attack/decay/sustain/release envelope and an optional pitch sweep, strung into
// sequences and mixed in layers. Everything renders mono float samples; makeClip turns them into a clip.
// Deterministic: noise comes from the tone's own seed.
//
// For a clip that loops without a click, give it whole waveform cycles and no attack or release.
#include "engine/audio/audio_clip.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine::synth {

constexpr int kDefaultSampleRate = 44100; // Hz

enum class Waveform { Sine, Square, Triangle, Sawtooth, Noise };

// Gain over a tone's life: 0 -> 1 over `attack`, 1 -> `sustain` over `decay`, held, then -> 0 over the
// last `release` seconds of the tone.
struct Envelope {
    float attack = 0.005f; // seconds, typically 0.002..0.05
    float decay = 0.0f;    // seconds
    float sustain = 1.0f;  // level 0..1 after the decay
    float release = 0.01f; // seconds, ends exactly at the tone's end
};

struct Tone {
    Waveform waveform = Waveform::Sine;
    float frequency = 440.0f;  // Hz at the start; for noise, new random values per second
    float endFrequency = 0.0f; // Hz at the end, swept linearly; 0 keeps `frequency`
    float duration = 0.2f;     // seconds
    float amplitude = 0.5f;    // peak, 0..1; 0 makes a rest
    Envelope envelope;
    std::uint32_t seed = 1; // noise only
};

// A silent tone of `seconds`, for gaps in a sequence.
Tone rest(float seconds);
// Equal-tempered frequency of a MIDI note number: 69 is A4 = 440 Hz, 60 is middle C.
float noteFrequency(int midiNote);

// One tone, round(duration * sampleRate) samples. Bad values (negative duration or frequency, amplitude
// outside 0..1, non-finite numbers) are clamped to the nearest sensible value.
std::vector<float> renderTone(const Tone& tone, int sampleRate = kDefaultSampleRate);
// The tones one after another.
std::vector<float> renderSequence(std::span<const Tone> tones, int sampleRate = kDefaultSampleRate);
// Adds `layer` into `target` from `offsetSamples` on, growing `target` as needed. Sums may exceed 1:
// keep the layers' amplitudes summing below 1 (clips clamp to -1..1).
void mixInto(std::vector<float>& target, std::span<const float> layer, std::size_t offsetSamples = 0);
// `times` copies of `samples` back to back (a bar repeated to make a longer loop).
std::vector<float> repeat(std::span<const float> samples, int times);
// A mono float clip of the samples.
AudioClipPtr makeClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);

} // namespace engine::synth
