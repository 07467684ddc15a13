#pragma once
// Hands each frame to the active ad network, so that its notifications arrive on the main thread
// during the frame, after routines and delayed calls. The ad manager creates it on the engine it runs on.
#include "engine/core/engine.hpp"

class AdNetworkPump final : public engine::EngineSystem {
public:
    explicit AdNetworkPump(engine::Engine&) {}
    void advance(const engine::Time& time) override;
};
