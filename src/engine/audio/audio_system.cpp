/*
 * Opens the audio backend on demand and keeps it in step with the sources that have a voice.
 * AudioSource::play registers its voice through track(), and advance() visits each entry once a
 * frame: it drops those that are gone, disabled or finished and sends fresh settings to the rest.
 * Mixer changes reach playing voices through that pass.
 */
#include "engine/audio/audio_system.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/audio/backend_choice.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"

#include <algorithm>
#include <utility>

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::configure(AudioOptions options) {
    if (backend_) {
        log::warning("Audio: the output is already open (" + std::string(backend_->name()) +
                     "); configure() must come before the first sound");
        return false;
    }
    options_ = std::move(options);
    return true;
}

AudioBackend& AudioSystem::backend() {
    if (!backend_) {
        backend_ = openAudioBackend(options_, [&engine = engine_] { return engine.time().realTime; });
        silenceAsked_ = silenceAsked(options_);
    }
    return *backend_;
}

bool AudioSystem::soundDeviceMissing() {
    // isSilent() must come first: it opens the backend, and opening sets silenceAsked_.
    return isSilent() && !silenceAsked_;
}

// Before the backend opens nothing can be tracked, so a game without sound never opens a device
// here. The voice id is cleared directly because AudioSource::stop() would call untrack() and
// change tracked_ during this walk.
void AudioSystem::advance(const Time&) {
    if (!backend_) {
        return;
    }
    std::erase_if(tracked_, [this](const Tracked& entry) {
        AudioSource* source = entry.source.get();
        if (!source) {
            backend_->stop(entry.voice);
            return true;
        }
        // An object deactivated before its source was ever enabled gets no onDisable.
        if (!source->gameObject().activeInHierarchy() || !source->enabled()) {
            backend_->stop(entry.voice);
            source->voice_ = {};
            return true;
        }
        if (!backend_->state(entry.voice).active) {
            source->voice_ = {};
            return true;
        }
        backend_->update(entry.voice, settingsFor(*source));
        return false;
    });
    backend_->advance();
}

// Keeps one entry per source. A second one with the old voice would look finished in advance() and
// clear the id of the new voice.
void AudioSystem::track(AudioSource& source, VoiceId voice) {
    for (Tracked& entry : tracked_) {
        if (entry.source.get() == &source) {
            entry.voice = voice;
            return;
        }
    }
    tracked_.push_back({Ref<AudioSource>(source), voice});
}

void AudioSystem::untrack(const AudioSource& source) {
    std::erase_if(tracked_, [&source](const Tracked& entry) { return entry.source.get() == &source; });
}

// A volume of 0.5 through a group whose total gain is 0.1 (-20 dB) gives 0.05.
VoiceSettings AudioSystem::settingsFor(const AudioSource& source) const {
    return {source.volume() * mixer_.groupGain(source.outputGroup()), source.pitch(), source.loop()};
}

} // namespace engine
