#pragma once
// An engine on the silent audio backend with a fixed frame step, and helpers to build sources.
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/synthesis.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace test {

inline constexpr double kFrameStep = 0.05; // seconds, divides every clip length used below

// A sine clip of `seconds` at 8 kHz: short to build, exact in length.
inline engine::AudioClipPtr toneClip(float seconds, const std::string& name = "tone") {
    engine::synth::Tone tone;
    tone.duration = seconds;
    return engine::synth::makeClip(name, engine::synth::renderTone(tone, 8000), 8000);
}

class AudioFixture : public ::testing::Test {
protected:
    explicit AudioFixture(engine::AudioOptions options = {engine::AudioOutput::Silent, {}, 48000}) {
        audio().configure(std::move(options));
    }

    engine::AudioSystem& audio() { return engine_.system<engine::AudioSystem>(); }

    // A source on a new object (or on `object`), its fields set by `setup` before it is enabled.
    engine::AudioSource& addSource(engine::AudioClipPtr clip,
                                   const std::function<void(engine::AudioSource&)>& setup = {},
                                   engine::GameObject* object = nullptr) {
        engine::Engine::BuildScope scope(engine_);
        engine::GameObject& owner = object ? *object : engine_.createObject("speaker");
        auto& source = owner.addComponent<engine::AudioSource>();
        source.setClip(std::move(clip));
        if (setup) {
            setup(source);
        }
        return source;
    }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_.runFrame(kFrameStep);
        }
    }
    void runSeconds(double seconds) { runFrames(static_cast<int>(seconds / kFrameStep + 0.5)); }

    // Real seconds from now until the source stops playing; -1 when it still plays after `limit`.
    double secondsUntilSilent(const engine::AudioSource& source, double limit = 10.0) {
        for (double elapsed = 0.0; elapsed <= limit + 1e-9;) {
            if (!source.isPlaying()) {
                return elapsed;
            }
            engine_.runFrame(kFrameStep);
            elapsed += kFrameStep;
        }
        return -1.0;
    }

    engine::log::CaptureSink log_;
    engine::Engine engine_;
};

} // namespace test
