/*
 * Synthesises the game's sounds from short tone descriptions instead of loading them. Each maker
 * fills in tones, renders them singly or one after another, mixes in a second layer where there is
 * one, and wraps the samples in a named clip. Clips that loop need whole cycles in every layer, or
 * the join is heard.
 */
#include "content/sounds.hpp"

#include "engine/audio/synthesis.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace content {
namespace {

using engine::synth::Envelope;
using engine::synth::Tone;
using engine::synth::Waveform;

// Eight of these make a bar of 2 s.
constexpr float kBeat = 0.25f; // seconds: 120 beats per minute in eighth notes

// An endFrequency of 0 is passed for tones that hold their pitch; the others slide to it.
Tone makeTone(Waveform waveform, float frequency, float endFrequency, float duration, float amplitude,
              Envelope envelope) {
    Tone tone;
    tone.waveform = waveform;
    tone.frequency = frequency;
    tone.endFrequency = endFrequency;
    tone.duration = duration;
    tone.amplitude = amplitude;
    tone.envelope = envelope;
    return tone;
}

// A loop's tone: no attack or release, so consecutive copies join without a click.
Tone loopTone(Waveform waveform, float frequency, float duration, float amplitude) {
    return makeTone(waveform, frequency, 0.0f, duration, amplitude, Envelope{0.0f, 0.0f, 1.0f, 0.0f});
}

// Rounds a duration to whole cycles of `frequency`, so a looped tone ends where it began.
float wholeCycles(float frequency, float seconds) {
    // At least one cycle is kept, so a very short request cannot round to an empty tone: 120 Hz
    // for 0.001 s is 0.12 cycles and becomes 1. A request of 33.3 cycles becomes 33.
    const float cycles = std::max(1.0f, std::round(frequency * seconds));
    return cycles / frequency;
}

engine::AudioClipPtr makeMusic() {
    // Four bars of an arpeggiated progression (C, A minor, F, G) over a soft bass; each bar 2 s.
    constexpr std::array<std::array<int, 4>, 4> chords{
        {{60, 64, 67, 72}, {57, 60, 64, 69}, {53, 57, 60, 65}, {55, 59, 62, 67}}};
    std::vector<Tone> melody;
    std::vector<Tone> bass;
    for (const auto& chord : chords) {
        for (int step = 0; step < 8; ++step) {
            // Climbs the chord and comes back, playing the top note twice: the indices run 0 1 2 3
            // 3 2 1 0, so the first bar is 60 64 67 72 72 67 64 60.
            const int note = chord[static_cast<std::size_t>(step < 4 ? step : 7 - step)];
            Tone tone = makeTone(Waveform::Triangle, engine::synth::noteFrequency(note), 0.0f, kBeat, 0.22f,
                                 Envelope{0.01f, 0.08f, 0.5f, 0.05f});
            melody.push_back(tone);
        }
        // The root lies two octaves below the chord's first note, 60 becoming 36, and lasts all
        // eight steps, so the bass stays in line with the melody when the two are mixed.
        Tone root = makeTone(Waveform::Sine, engine::synth::noteFrequency(chord[0] - 24), 0.0f, 8 * kBeat,
                             0.25f, Envelope{0.02f, 0.3f, 0.7f, 0.1f});
        bass.push_back(root);
    }
    std::vector<float> samples = engine::synth::renderSequence(melody);
    engine::synth::mixInto(samples, engine::synth::renderSequence(bass));
    return engine::synth::makeClip("MenuMusic", std::move(samples));
}

engine::AudioClipPtr makeClick() {
    Tone tone =
        makeTone(Waveform::Square, 1200.0f, 600.0f, 0.06f, 0.25f, Envelope{0.001f, 0.02f, 0.3f, 0.02f});
    return engine::synth::makeClip("Click", engine::synth::renderTone(tone));
}

engine::AudioClipPtr makeSiren() {
    std::vector<Tone> wails;
    // Each wail rises and falls between 600 and 1200 Hz. The rise has no release and the fall no
    // attack, so they meet at full level at the top; only the ends of the wail are softened.
    for (int i = 0; i < 2; ++i) {
        Tone up =
            makeTone(Waveform::Sawtooth, 600.0f, 1200.0f, 0.4f, 0.3f, Envelope{0.01f, 0.0f, 1.0f, 0.0f});
        Tone down =
            makeTone(Waveform::Sawtooth, 1200.0f, 600.0f, 0.4f, 0.3f, Envelope{0.0f, 0.0f, 1.0f, 0.02f});
        wails.push_back(up);
        wails.push_back(down);
    }
    return engine::synth::makeClip("ViolationSiren", engine::synth::renderSequence(wails));
}

engine::AudioClipPtr makeScannerHum() {
    // One second holds 110 whole cycles of this tone and 440 of the one two octaves above, so both
    // layers loop cleanly. A frequency that is not a whole number would need wholeCycles.
    const float low = 110.0f;
    std::vector<float> samples = engine::synth::renderTone(loopTone(Waveform::Sine, low, 1.0f, 0.3f));
    engine::synth::mixInto(samples,
                           engine::synth::renderTone(loopTone(Waveform::Triangle, 4.0f * low, 1.0f, 0.1f)));
    return engine::synth::makeClip("ScannerHum", std::move(samples));
}

engine::AudioClipPtr makeChime() {
    std::vector<Tone> notes;
    // Three rising notes, the last held twice as long as the others.
    for (int note : {76, 79, 84}) {
        Tone tone = makeTone(Waveform::Sine, engine::synth::noteFrequency(note), 0.0f,
                             note == 84 ? 0.35f : 0.175f, 0.4f, Envelope{0.005f, 0.1f, 0.4f, 0.08f});
        notes.push_back(tone);
    }
    return engine::synth::makeClip("DetectionChime", engine::synth::renderSequence(notes));
}

engine::AudioClipPtr makeMotor() {
    const float buzz = 120.0f;
    // 120 Hz for 0.5 s is exactly 60 cycles, so the length stays 0.5 s; the layer at twice the
    // frequency then fits 120 cycles and loops as well.
    const float length = wholeCycles(buzz, 0.5f);
    std::vector<float> samples = engine::synth::renderTone(loopTone(Waveform::Sawtooth, buzz, length, 0.25f));
    engine::synth::mixInto(samples,
                           engine::synth::renderTone(loopTone(Waveform::Square, 2.0f * buzz, length, 0.08f)));
    return engine::synth::makeClip("DroneMotor", std::move(samples));
}

} // namespace

const GameSounds& gameSounds() {
    // Rendered once, on the first call, and shared by all later ones. The order must match the
    // members of GameSounds: all six are clips of one type, so a swapped pair would still compile.
    static const GameSounds sounds{makeMusic(),      makeClick(), makeSiren(),
                                   makeScannerHum(), makeChime(), makeMotor()};
    return sounds;
}

} // namespace content
