#pragma once
// Flies the city's active drone after a moving object, as a player chasing the thief would: 25 m above
// and 10 m behind it, through the InputManager's four axes only. Call beforeFrame() before every frame.
#include "engine/core/engine.hpp"

#include <glm/glm.hpp>

class DroneMovement;

namespace game_bench {

class ChasePilot {
public:
    ChasePilot(engine::Engine& engine, engine::GameObject& target);
    void beforeFrame();

private:
    engine::Engine& engine_;
    engine::Ref<engine::GameObject> target_;
    engine::Ref<DroneMovement> drone_;
    glm::vec3 lastTarget_{0.0f};
    bool seen_ = false;
};

} // namespace game_bench
