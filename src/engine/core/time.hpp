#pragma once
// The engine's clocks. Game time is real time scaled by the global time scale.
#include <cstdint>

namespace engine {

struct Time {
    double time = 0.0;                    // game seconds since the engine started
    double realTime = 0.0;                // real seconds since the engine started (not scaled, not paused)
    float deltaTime = 0.0f;               // game seconds of this frame; the step length inside onPhysicsStep
    float realDeltaTime = 0.0f;           // real seconds of this frame
    float timeScale = 1.0f;               // 0 pauses physics, game-time waits, delayed calls and tweens
    float fixedDeltaTime = 0.02f;         // physics step, game seconds
    float maximumDeltaTime = 1.0f / 3.0f; // a longer frame is cut to this, so a stall never bursts steps
    std::uint64_t frameCount = 0;
    bool inPhysicsStep = false;
};

} // namespace engine
