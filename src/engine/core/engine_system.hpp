#pragma once
// An engine service with a part in the frame (physics world, tweens, animation, audio, ...).
// Created on first use through Engine::system<S>(), which passes the engine to S's constructor.
#include <string_view>

namespace engine {

struct Time;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After every component's onPhysicsStep, once per physics step.
    virtual void physicsStep(float stepSeconds) { (void)stepSeconds; }
    // With routines and delayed calls, after every onFrame.
    virtual void advance(const Time& time) { (void)time; }
    // Before the objects of the old scene are destroyed.
    virtual void sceneUnloading() {}
    // After the new scene's builder ran.
    virtual void sceneLoaded(std::string_view name) { (void)name; }
    // Last in every frame, after its end-of-frame destruction and scene load; `realSeconds` is the
    // length the frame was asked to run, before the cap.
    virtual void frameEnded(double realSeconds) { (void)realSeconds; }
};

} // namespace engine
