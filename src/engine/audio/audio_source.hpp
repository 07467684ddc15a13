#pragma once
// A sound emitter on a scene object: plays one clip at a volume and a pitch, once or looping, through a
// group of the engine's mixer. It plays only while it is enabled on an object active in the hierarchy:
// disabling either stops it. Sources are heard unpositioned (2D).
//
// Playback follows the real clock: the game's pause (time scale 0) does not pause a source; the game
// stops or pauses it when it should be quiet. A clip that does not loop stops by itself at its end
// (after length / pitch seconds), on every backend.
#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"

#include <string>
#include <string_view>

namespace engine {

class AudioSystem;

class AudioSource final : public Component {
public:
    static constexpr std::string_view typeName = "AudioSource";
    static constexpr float kMaximumPitch = 10.0f;

    AudioSource() = default;
    // A copy takes the settings, not the playback: it is silent until it plays.
    AudioSource(const AudioSource& other);

    // Plays when playOnCreate is set, each time the source becomes enabled.
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Changing the clip stops playback.
    void setClip(AudioClipPtr clip);
    const AudioClipPtr& clip() const { return clip_; }

    // Starts the clip from the start (or from the time set while stopped), also when it already plays
    // or is paused. Refused with a warning when the source is disabled, its object inactive, or it has
    // no clip.
    void play();
    void stop();
    // Holds the position; unPause() goes on from there, play() starts over.
    void pause();
    void unPause();
    // False while paused, once stopped, and after a non-looping clip's end.
    bool isPlaying() const;
    bool isPaused() const;

    // 0..1, typically 0.1..1; values outside are clamped, NaN is refused with a warning.
    float volume() const { return volume_; }
    void setVolume(float volume);
    // Playback rate: 1 as recorded, 2 twice as fast and an octave up. Must be above 0 (other values and
    // NaN are refused with a warning); capped at 10.
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    // Starts playing when the source is enabled (also when its object is first activated). Off by default.
    bool playOnCreate() const { return playOnCreate_; }
    void setPlayOnCreate(bool playOnCreate) { playOnCreate_ = playOnCreate; }
    // Name of the mixer group the source plays through ("Music", "Sound"); empty for the master group.
    // An unknown name logs a warning and plays through the master group.
    const std::string& outputGroup() const { return outputGroup_; }
    void setOutputGroup(std::string group);

    // Seconds into the clip (0..length, wrapping when looping); 0 once stopped or ended.
    float time() const;
    // While playing or paused, jumps there; a non-looping clip set to its end stops. While stopped, the
    // next play() starts there. Clamped to 0..length.
    void setTime(float seconds);

    // Fields and operations for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);

private:
    friend class AudioSystem;
    AudioSystem& audio() const;
    VoiceState voiceState() const;
    void pushSettings();

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnCreate_ = false;
    std::string outputGroup_;
    double startOffset_ = 0.0; // seconds, for the next play()
    VoiceId voice_;
};

} // namespace engine
