#pragma once
// The backend for machines without sound and for tests: plays nothing, but moves every voice along the
// clock it is given (the engine's real time) at the voice's pitch. A voice started during a frame starts
// at that frame's time, so a 1 s clip played before ten 0.1 s frames has ended after the tenth.
#include "engine/audio/audio_backend.hpp"
#include "engine/audio/voice_table.hpp"

#include <functional>

namespace engine {

class SilentBackend final : public AudioBackend {
public:
    using Clock = std::function<double()>; // seconds, never decreasing

    explicit SilentBackend(Clock clock);

    std::string_view name() const override { return "silent"; }
    bool silent() const override { return true; }
    VoiceId start(const AudioClipPtr& clip, const VoiceSettings& settings, double offsetSeconds) override;
    void stop(VoiceId voice) override;
    void setPaused(VoiceId voice, bool paused) override;
    void update(VoiceId voice, const VoiceSettings& settings) override;
    void seek(VoiceId voice, double offsetSeconds) override;
    VoiceState state(VoiceId voice) const override;
    void advance() override;

private:
    struct Voice {
        AudioClipPtr clip;
        VoiceSettings settings;
        double basePosition = 0.0; // position at baseClock
        double baseClock = 0.0;
        bool paused = false;
    };
    // Seconds into the clip now, not wrapped for loops.
    double unwrappedPosition(const Voice& voice) const;
    bool ended(const Voice& voice) const;
    double position(const Voice& voice) const;
    // Makes the current position the base, before the pitch or the pause state changes.
    void rebase(Voice& voice) const;

    Clock clock_;
    VoiceTable<Voice> voices_;
};

} // namespace engine
