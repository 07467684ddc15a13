/*
 * Tracks voices by arithmetic on a clock: each voice stores a position and the clock reading at
 * which it was there, and its state is derived from the two on demand. Changes to settings or
 * pause first fold the elapsed time into that base, so they affect only the time to come. A voice
 * that has reached its end reads as stopped at once, but keeps its slot and clip until advance()
 * or stop() removes it.
 */
#include "engine/audio/silent_backend.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {
// Frame times are sums of doubles and positions pass through float (AudioSource::setTime): a voice
// within a microsecond of its end has ended.
constexpr double kEndSlack = 1e-6;
} // namespace

SilentBackend::SilentBackend(Clock clock) : clock_(std::move(clock)) {}

VoiceId SilentBackend::start(const AudioClipPtr& clip, const VoiceSettings& settings, double offsetSeconds) {
    if (!clip || clip->empty()) {
        return {};
    }
    // Clamping lets a looping voice start at the very end and wrap to 0; a non-looping one there
    // counts as ended and is refused below.
    Voice voice{clip, settings, std::clamp(offsetSeconds, 0.0, clip->length()), clock_(), false};
    if (ended(voice)) {
        return {};
    }
    return voices_.add(std::move(voice));
}

void SilentBackend::stop(VoiceId voice) {
    voices_.remove(voice);
}

void SilentBackend::setPaused(VoiceId id, bool paused) {
    if (Voice* voice = voices_.find(id); voice && !ended(*voice)) {
        // For a paused voice this only moves baseClock to now, so the time spent paused is not
        // counted after resuming.
        rebase(*voice);
        voice->paused = paused;
    }
}

void SilentBackend::update(VoiceId id, const VoiceSettings& settings) {
    // Every source's settings come again every frame, mostly unchanged: nothing to rebase then.
    if (Voice* voice = voices_.find(id); voice && voice->settings != settings && !ended(*voice)) {
        // Must run before the new settings are stored: 2 s played at pitch 1 stays 2 s after a
        // switch to pitch 2, instead of jumping to 4 s.
        rebase(*voice);
        voice->settings = settings;
    }
}

void SilentBackend::seek(VoiceId id, double offsetSeconds) {
    if (Voice* voice = voices_.find(id); voice && !ended(*voice)) {
        voice->basePosition = std::clamp(offsetSeconds, 0.0, voice->clip->length());
        voice->baseClock = clock_();
    }
}

VoiceState SilentBackend::state(VoiceId id) const {
    const Voice* voice = voices_.find(id);
    if (!voice || ended(*voice)) {
        return {};
    }
    return {true, voice->paused, position(*voice)};
}

void SilentBackend::advance() {
    std::vector<VoiceId> finished;
    voices_.forEach([&](VoiceId id, const Voice& voice) {
        if (ended(voice)) {
            finished.push_back(id);
        }
    });
    for (VoiceId id : finished) {
        voices_.remove(id);
    }
}

double SilentBackend::unwrappedPosition(const Voice& voice) const {
    if (voice.paused) {
        return voice.basePosition;
    }
    return voice.basePosition + (clock_() - voice.baseClock) * voice.settings.pitch;
}

bool SilentBackend::ended(const Voice& voice) const {
    return !voice.settings.loop && unwrappedPosition(voice) >= voice.clip->length() - kEndSlack;
}

double SilentBackend::position(const Voice& voice) const {
    const double length = voice.clip->length();
    const double unwrapped = unwrappedPosition(voice);
    // A looping voice 2.5 s into a 1 s clip reads as 0.5 s.
    return voice.settings.loop ? std::fmod(unwrapped, length) : std::min(unwrapped, length);
}

void SilentBackend::rebase(Voice& voice) const {
    voice.basePosition = position(voice);
    voice.baseClock = clock_();
}

} // namespace engine
