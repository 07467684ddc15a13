#pragma once
// The animation service of one engine: advances every live Animation component in game time with the
// engine services after every onFrame (nothing moves at time scale 0). Components register themselves.
#include "engine/core/engine_system.hpp"
#include "engine/core/handle.hpp"

#include <vector>

namespace engine {

class Animation;
class Engine;

class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine& engine);

    void advance(const Time& time) override;

    // Called by Animation as it goes live and stops being live.
    void add(Animation& animation);
    void remove(Animation& animation);

private:
    std::vector<Ref<Animation>> animations_;
};

} // namespace engine
