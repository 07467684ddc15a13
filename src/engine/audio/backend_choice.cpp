/*
 * Settles which backend plays the sound and falls back to silence when OpenAL cannot open. Both
 * functions pass the requested output through the same environment check, so the reported wish for
 * silence agrees with the backend opened as long as the variable stays the same.
 */
#include "engine/audio/backend_choice.hpp"

#include "engine/audio/openal_backend.hpp"
#include "engine/log/log.hpp"

#include <cstdlib>
#include <string_view>
#include <utility>

namespace engine {
namespace {

// Only a Device request can be overridden: Loopback stays Loopback even when the variable says
// "silent". An empty value counts as unset and gives no warning.
AudioOutput outputAfterEnvironment(AudioOutput requested) {
    const char* value = std::getenv(kAudioEnvironmentVariable);
    if (!value || requested != AudioOutput::Device) {
        return requested;
    }
    const std::string_view choice(value);
    if (choice == "silent") {
        return AudioOutput::Silent;
    }
    if (!choice.empty() && choice != "device") {
        log::warning(std::string(kAudioEnvironmentVariable) + "=\"" + std::string(choice) +
                     "\" is neither \"silent\" nor \"device\"; using the sound device");
    }
    return requested;
}

} // namespace

bool silenceAsked(const AudioOptions& options) {
    return outputAfterEnvironment(options.output) == AudioOutput::Silent;
}

// The clock is needed by the silent backend alone, so it is moved only on the two paths that
// return one.
std::unique_ptr<AudioBackend> openAudioBackend(const AudioOptions& options, SilentBackend::Clock clock) {
    const AudioOutput output = outputAfterEnvironment(options.output);
    if (output == AudioOutput::Silent) {
        return std::make_unique<SilentBackend>(std::move(clock));
    }
    std::string failure;
    std::unique_ptr<AudioBackend> backend;
    if (output == AudioOutput::Loopback) {
        backend = OpenAlBackend::openLoopback(options.loopbackSampleRate, failure);
    } else {
        backend = OpenAlBackend::openDevice(options.deviceName, failure);
    }
    // A null backend comes with its reason in `failure`, which goes into the single warning here.
    if (!backend) {
        log::warning("audio off: " + failure + "; the game goes on without sound");
        return std::make_unique<SilentBackend>(std::move(clock));
    }
    log::info("Audio: " + std::string(backend->name()));
    return backend;
}

} // namespace engine
