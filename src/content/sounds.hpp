#pragma once
// The game's sounds, synthesized once per run at first use (there are no sound files): the menu music
// loop, the button click, the violation siren of a briefing, the scanner's hum, the detection chime and
// the drone's motor loop. The loops are whole waveform cycles without fades, so they repeat cleanly.
#include "engine/audio/audio_clip.hpp"

namespace content {

struct GameSounds {
    engine::AudioClipPtr music;      // 8 s loop
    engine::AudioClipPtr click;      // 60 ms
    engine::AudioClipPtr siren;      // 1.6 s, two rising and falling wails
    engine::AudioClipPtr scannerHum; // 1 s loop
    engine::AudioClipPtr chime;      // 0.7 s, three rising notes
    engine::AudioClipPtr motor;      // 0.5 s loop
};

const GameSounds& gameSounds();

} // namespace content
