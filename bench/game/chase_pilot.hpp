#pragma once
// Flies the city's active drone after an object, as a player chasing the thief would (by default 25 m
// above and 10 m behind it), through the InputManager's four axes only. Call beforeFrame() before every
// frame.
#include "engine/core/engine.hpp"

#include <glm/glm.hpp>

class DroneMovement;

namespace game_bench {

class ChasePilot {
public:
    static constexpr glm::vec3 kAboveAndBehind{0.0f, 25.0f, -10.0f};

    // `offset`: where to be from the target, world metres.
    ChasePilot(engine::Engine& engine, engine::GameObject& target, glm::vec3 offset = kAboveAndBehind);
    void setTarget(engine::GameObject& target, glm::vec3 offset);
    void beforeFrame();

private:
    engine::Engine& engine_;
    engine::Ref<engine::GameObject> target_;
    glm::vec3 offset_;
    engine::Ref<DroneMovement> drone_;
    glm::vec3 lastTarget_{0.0f};
    bool seen_ = false;
};

} // namespace game_bench
