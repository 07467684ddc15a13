/*
 * Converts a slider's linear volume to decibels for the mixer.
 */
#include "menu/volume_level.hpp"

#include "engine/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

float volumeToDecibels(float volume) {
    // Written as a negation because comparisons with NaN are false, so NaN also takes this branch.
    if (!(volume > 0.0f)) {
        return engine::AudioMixer::kMinimumDecibels;
    }
    return std::max(engine::AudioMixer::kMinimumDecibels, 20.0f * std::log10(volume));
}
