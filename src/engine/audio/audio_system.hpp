#pragma once
// The engine's audio service (engine.system<engine::AudioSystem>()): owns the backend and the game's
// mixer, and once a frame hands every playing source's volume, pitch and mixer gain to the backend and
// notices the sources whose clips ended.
//
// The backend opens on first use (the first sound played, or backend()): OpenAL Soft on the sound
// device, or the silent backend when none opens, when configure() asks for it, or when the environment
// says DRONEPATROL_AUDIO=silent (audio_options.hpp). Once open, the choice holds for the engine's life.
//
// Sound runs on the real clock: a time scale of 0 (the game's pause) does not pause or stop sources.
// The silent backend moves voices by the engine's real time, frame by frame, so with a fixed frame
// step a run is repeatable.
#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_options.hpp"
#include "engine/core/engine_system.hpp"
#include "engine/core/handle.hpp"

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class AudioSource;

class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem() override;

    // Chooses the output; only before the backend opens. Later calls log a warning and give false.
    bool configure(AudioOptions options);
    // The backend, opened on the first call.
    AudioBackend& backend();
    // "silent", "OpenAL Soft" or "OpenAL Soft loopback"; opens the backend.
    std::string_view backendName() { return backend().name(); }
    bool isSilent() { return backend().silent(); }
    // Silent because no sound device opened, not because configure() or the environment asked for it:
    // the player hears nothing without having chosen so. Decided when the output opened (a notice asks
    // every frame).
    bool soundDeviceMissing();

    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }

    // Loopback output only: mixes the next interleavedStereo.size() / 2 frames at the loopback sample
    // rate. False (nothing written) on any other backend.
    bool renderLoopback(std::span<float> interleavedStereo) { return backend().render(interleavedStereo); }

    // Sources playing or paused, as of the last frame or play.
    std::size_t activeSourceCount() const { return tracked_.size(); }

    void advance(const Time& time) override;

private:
    friend class AudioSource;
    struct Tracked {
        Ref<AudioSource> source;
        VoiceId voice;
    };
    void track(AudioSource& source, VoiceId voice);
    void untrack(const AudioSource& source);
    // Volume times the gain of the source's mixer group, pitch and loop.
    VoiceSettings settingsFor(const AudioSource& source) const;

    Engine& engine_;
    AudioOptions options_;
    AudioMixer mixer_;
    std::unique_ptr<AudioBackend> backend_;
    bool silenceAsked_ = false; // by configure() or the environment, when backend_ opened
    std::vector<Tracked> tracked_;
};

} // namespace engine
