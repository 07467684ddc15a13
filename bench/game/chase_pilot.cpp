/*
 * Steers the drone once per frame by giving a flight controller the drone's state and a moving
 * goal, then writing the resulting axes into the input manager. The goal sits at the offset from
 * the target and shares its velocity, while the heading points at the target itself. The target's
 * last position is kept between calls to estimate that velocity.
 */
#include "chase_pilot.hpp"

#include "app/scenario/flight_controller.hpp"
#include "drone/drone_movement.hpp"
#include "drone/input_manager.hpp"
#include "engine/physics/rigidbody.hpp"

namespace game_bench {
ChasePilot::ChasePilot(engine::Engine& engine, engine::GameObject& target, glm::vec3 offset)
    : engine_(engine), target_(target), offset_(offset) {}

void ChasePilot::setTarget(engine::GameObject& target, glm::vec3 offset) {
    target_ = target;
    offset_ = offset;
    // Without this, the jump from the old target to the new one would be read as speed.
    seen_ = false;
}

void ChasePilot::beforeFrame() {
    // The drone is looked up again once it is gone or inactive; if several are found, the last one
    // is used.
    if (!drone_ || !drone_->isActiveAndEnabled()) {
        drone_ = {};
        for (DroneMovement* drone : engine_.findComponents<DroneMovement>()) {
            drone_ = *drone;
        }
    }
    InputManager* input = InputManager::Instance.get();
    if (!drone_ || !target_ || !input) {
        return;
    }
    const engine::Rigidbody* body = drone_->getComponent<engine::Rigidbody>();
    const glm::vec3 target = target_->transform().position();
    const float dt = engine_.time().deltaTime > 0.0f ? engine_.time().deltaTime : 1.0f / 60.0f;
    // A move of 0.5 m in 1/60 s gives 30 m/s; a first sighting counts as standing still.
    const glm::vec3 targetVelocity = seen_ ? (target - lastTarget_) / dt : glm::vec3(0.0f);
    lastTarget_ = target;
    seen_ = true;

    scenario::DroneState state;
    state.position = drone_->transform().position();
    state.velocity = body ? body->velocity() : glm::vec3(0.0f);
    state.headingDegrees = drone_->transform().eulerAngles().y;
    scenario::FlightGoal goal;
    goal.position = target + offset_;
    goal.velocity = targetVelocity;
    goal.headingDegrees = scenario::headingToward(state.position, target);
    scenario::DroneResponse response;
    response.mass = body ? body->mass() : 1.0f;
    const scenario::FlightAxesValues axes = scenario::steerToward(state, goal, response);
    input->SetPitch(axes.pitch);
    input->SetRoll(axes.roll);
    input->SetYaw(axes.yaw);
    input->SetThrottle(axes.throttle);
}

} // namespace game_bench
