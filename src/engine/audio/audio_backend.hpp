#pragma once
// What plays the sound: one interface, two implementations chosen once when the AudioSystem opens
// (backend_choice.hpp). OpenAlBackend plays through OpenAL Soft; SilentBackend plays nothing but keeps
// every voice's position in real time, so sources start, loop and end exactly as they would be heard.
// The game never knows which one runs.
//
// A voice is one playing (or paused) clip. It lives from start() until stop() or, for a clip that does
// not loop, until it reaches its end; after that its id reads as inactive and is never reused.
#include "engine/audio/audio_clip.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

struct VoiceId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 names no voice
    bool valid() const { return generation != 0; }
    friend bool operator==(VoiceId, VoiceId) = default;
};

struct VoiceSettings {
    float gain = 1.0f;  // linear, source volume times mixer gain; 0..10
    float pitch = 1.0f; // playback rate, > 0; 2 plays twice as fast and an octave up
    bool loop = false;

    bool operator==(const VoiceSettings&) const = default;
};

struct VoiceState {
    bool active = false; // playing or paused
    bool paused = false;
    double position = 0.0; // seconds into the clip at pitch 1, 0..length
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // "silent", "OpenAL Soft" or "OpenAL Soft loopback".
    virtual std::string_view name() const = 0;
    // True when nothing is heard.
    virtual bool silent() const { return false; }

    // Starts `clip` at `offsetSeconds` (0..length). An invalid id when the clip is empty or no voice is
    // free.
    virtual VoiceId start(const AudioClipPtr& clip, const VoiceSettings& settings, double offsetSeconds) = 0;
    // Stale ids are ignored by every call below.
    virtual void stop(VoiceId voice) = 0;
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    virtual void update(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void seek(VoiceId voice, double offsetSeconds) = 0;
    virtual VoiceState state(VoiceId voice) const = 0;
    // Once a frame: frees voices that ended and clips that nothing holds any more.
    virtual void advance() = 0;
    // Mixes the next frames into `interleavedStereo` (two floats a frame). Only a loopback backend can;
    // the others give false.
    virtual bool render(std::span<float> interleavedStereo) {
        (void)interleavedStereo;
        return false;
    }
};

} // namespace engine
