/*
 * Turns calls on a scene component into commands for at most one backend voice. play() hands the
 * clip to the backend and keeps the returned voice id; the other calls act on that id and leave
 * the backend alone while it is invalid. Setters store their value before pushing it, so a setting
 * made in silence counts at the next play(). A clip that ends by itself leaves its id behind until
 * AudioSystem::advance clears it, which is why the playing state is asked of the backend and not
 * read off the id.
 */
#include "engine/audio/audio_source.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

void AudioSource::describe(ClassBuilder& c) {
    c.field("isPlaying", [](const AudioSource& s) { return s.isPlaying(); });
    c.field("isPaused", [](const AudioSource& s) { return s.isPaused(); });
    c.field(
        "volume", [](const AudioSource& s) { return s.volume(); },
        [](AudioSource& s, float volume) { s.setVolume(volume); });
    c.field(
        "pitch", [](const AudioSource& s) { return s.pitch(); },
        [](AudioSource& s, float pitch) { s.setPitch(pitch); });
    c.field(
        "loop", [](const AudioSource& s) { return s.loop(); },
        [](AudioSource& s, bool loop) { s.setLoop(loop); });
    c.field("playOnCreate", [](const AudioSource& s) { return s.playOnCreate(); });
    c.field("outputGroup", [](const AudioSource& s) { return s.outputGroup(); });
    c.field("clip", [](const AudioSource& s) { return s.clip() ? s.clip()->name() : std::string(); });
    c.field("time", [](const AudioSource& s) { return s.time(); });
    c.operation("Play", &AudioSource::play);
    c.operation("Stop", &AudioSource::stop);
    c.operation("Pause", &AudioSource::pause);
    c.operation("UnPause", &AudioSource::unPause);
}

// voice_ and startOffset_ are left at their defaults on purpose: with a shared voice id, stopping
// the copy would silence the original.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip_(other.clip_), volume_(other.volume_), pitch_(other.pitch_), loop_(other.loop_),
      playOnCreate_(other.playOnCreate_), outputGroup_(other.outputGroup_) {}

void AudioSource::onEnable() {
    if (playOnCreate_) {
        play();
    }
}

void AudioSource::onDisable() {
    stop();
}

// Harmless after onDisable(): the first stop() cleared the voice id, so a second one returns at
// once.
void AudioSource::onDestroy() {
    stop();
}

// Setting the same clip again does not interrupt it. For a different one the pending start time is
// dropped too, since it was clamped to the old clip's length.
void AudioSource::setClip(AudioClipPtr clip) {
    if (clip != clip_) {
        stop();
        clip_ = std::move(clip);
        startOffset_ = 0.0;
    }
}

void AudioSource::play() {
    if (!gameObject().activeInHierarchy() || !enabled()) {
        log::warning("Audio source on \"" + gameObject().name() + "\" is disabled or inactive; not playing");
        return;
    }
    if (!clip_ || clip_->empty()) {
        log::warning("Audio source on \"" + gameObject().name() + "\" has no clip to play");
        return;
    }
    AudioSystem& system = audio();
    AudioBackend& backend = system.backend();
    // The old voice is stopped directly, without stop(), so the source's tracking entry stays and
    // track() below only swaps the voice in it.
    if (voice_.valid()) {
        backend.stop(voice_);
    }
    // The start time is used up here, so a later play() begins at 0 unless setTime() is called
    // again.
    double offset = std::exchange(startOffset_, 0.0);
    // A start time equal to the length wraps to the beginning: for a 4 s clip, 4.0 becomes 0.0.
    if (loop_) {
        offset = std::fmod(offset, clip_->length());
    }
    voice_ = backend.start(clip_, system.settingsFor(*this), offset);
    if (voice_.valid()) {
        system.track(*this, voice_);
    } else {
        // No voice was given, so the entry of a voice stopped above must go, or the source would
        // still count as active.
        system.untrack(*this);
    }
}

// Leaves startOffset_ alone: a time set while stopped survives a further stop().
void AudioSource::stop() {
    if (!voice_.valid()) {
        return;
    }
    AudioSystem& system = audio();
    system.backend().stop(voice_);
    system.untrack(*this);
    voice_ = {};
}

void AudioSource::pause() {
    if (voice_.valid()) {
        audio().backend().setPaused(voice_, true);
    }
}

void AudioSource::unPause() {
    if (voice_.valid()) {
        audio().backend().setPaused(voice_, false);
    }
}

bool AudioSource::isPlaying() const {
    const VoiceState state = voiceState();
    return state.active && !state.paused;
}

bool AudioSource::isPaused() const {
    const VoiceState state = voiceState();
    return state.active && state.paused;
}

void AudioSource::setVolume(float volume) {
    // NaN has to be caught before the clamp: its comparisons are all false, so std::clamp would
    // let it through.
    if (std::isnan(volume)) {
        log::warning("Audio source on \"" + gameObject().name() + "\": NaN volume refused");
        return;
    }
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    // Unchanged, the voice has it already; mixer levels reach it at the end of the frame.
    if (clamped == volume_) {
        return;
    }
    volume_ = clamped;
    pushSettings();
}

void AudioSource::setPitch(float pitch) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(pitch > 0.0f)) {
        log::warning("Audio source on \"" + gameObject().name() + "\": pitch " + std::to_string(pitch) +
                     " refused (must be above 0)");
        return;
    }
    const float limited = std::min(pitch, kMaximumPitch);
    if (limited == pitch_) {
        return;
    }
    pitch_ = limited;
    pushSettings();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    pushSettings();
}

// An unknown name is still stored, because the group is looked up by name each time the settings
// are computed.
void AudioSource::setOutputGroup(std::string group) {
    if (!group.empty() && !audio().mixer().hasGroup(group)) {
        log::warning("Audio source on \"" + gameObject().name() + "\": the mixer has no group \"" + group +
                     "\"; it plays through \"Master\"");
    }
    outputGroup_ = std::move(group);
    pushSettings();
}

float AudioSource::time() const {
    if (voice_.valid()) {
        return static_cast<float>(voiceState().position);
    }
    return static_cast<float>(startOffset_);
}

void AudioSource::setTime(float seconds) {
    if (std::isnan(seconds)) {
        log::warning("Audio source on \"" + gameObject().name() + "\": NaN time refused");
        return;
    }
    // Without a clip the length is 0, so any time set becomes 0.
    const double length = clip_ ? clip_->length() : 0.0;
    const double clamped = std::clamp(static_cast<double>(seconds), 0.0, length);
    // Asks the backend rather than testing voice_, since a clip that has just ended may still have
    // its id; the time then goes to the next play().
    if (!voiceState().active) {
        startOffset_ = clamped;
        return;
    }
    if (!loop_ && clamped >= length) {
        stop();
        return;
    }
    // The voice is active, so its clip is the current one: setClip() stops playback on a change. A
    // looping 4 s clip set to 4 s wraps to 0.
    audio().backend().seek(voice_, loop_ ? std::fmod(clamped, length) : clamped);
}

AudioSystem& AudioSource::audio() const {
    return engine().system<AudioSystem>();
}

VoiceState AudioSource::voiceState() const {
    if (!voice_.valid()) {
        return {};
    }
    return audio().backend().state(voice_);
}

void AudioSource::pushSettings() {
    if (voice_.valid()) {
        AudioSystem& system = audio();
        system.backend().update(voice_, system.settingsFor(*this));
    }
}

} // namespace engine
