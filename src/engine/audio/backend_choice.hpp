#pragma once
// The one place where the backend is chosen: from the options, the environment and whether a device
// opens.
#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_options.hpp"
#include "engine/audio/silent_backend.hpp"

#include <memory>

namespace engine {

// Never fails: when OpenAL cannot serve the options, logs one warning beginning with "audio off" and
// gives the silent backend on `clock`.
std::unique_ptr<AudioBackend> openAudioBackend(const AudioOptions& options, SilentBackend::Clock clock);

// Whether the options, after the environment, ask for silence (rather than get it for want of a device).
bool silenceAsked(const AudioOptions& options);

} // namespace engine
