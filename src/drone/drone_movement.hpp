#pragma once
// Flies one drone: a physics body that stays level and only turns about the vertical. Every physics
// step the four axes of the input manager become a hover force (mass x 9.81, so the body must fall
// under a gravity of 9.81) plus climb or sink, forces along the body's forward and right axes, a
// smoothed heading, and the tilt and bank of the visible model child. The speed is held near
// MaximumPitchSpeed, and the travel brakes while pitch, roll and throttle are idle. The body's rotation
// is rewritten every step, so contacts never tip or spin the drone. Nothing here allocates per step.
//
// Keep colliders off the tilting model (on the root or a child that does not tilt): a collider that
// turns relative to the body makes the physics world rebuild the body's shape every step.
#include "drone/drone_movement_data.hpp"
#include "drone/input_manager.hpp"
#include "engine/core/component.hpp"
#include "engine/physics/rigidbody.hpp"

#include <glm/glm.hpp>
#include <memory>

class DroneMovement : public engine::Component {
public:
    static constexpr float kGravity = 9.81f;           // m/s², the weight the hover force carries
    static constexpr float kHeadingSmoothTime = 0.25f; // seconds

    std::shared_ptr<DroneMovementData> _droneMovementData; // tuning; authored
    engine::Ref<engine::GameObject> _droneObject;          // the model child that tilts and banks; authored

    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;

    // The stages of the flight step, in the order it runs them.
    void ClampingSpeedValues();
    void ThrottleForce(float throttleInput);
    void RollForce(float rollInput);
    void YawForce(float yawInput);
    void PitchForce(float pitchInput);
    void ApplyForces();

    float CurrentYRotation() const { return _currentYRotation; } // degrees, smoothed heading, never wrapped
    glm::vec3 Velocity() const;                                  // the body's, m/s; zero without a body
    ::InputManager* InputManager();                              // the cached InputManager::Instance

    float targetYRotation() const { return _targetYRotation; } // degrees, grows without bound while turning
    float currentPitchAmount() const { return _currentPitchAmount; } // model tilt, degrees
    float currentRollAmount() const { return _currentRollAmount; }   // model bank, degrees
    float currentUpForce() const { return _currentUpForce; }         // N, the vertical force of this step

    static void describe(engine::ClassBuilder& c);

private:
    void SetStartingRotation();
    bool readyToFly();

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<::InputManager> _inputManager;
    glm::vec3 _smoothDampToStopVelocity{0.0f};
    float _currentRollAmount = 0.0f;
    float _currentRollAmountVelocity = 0.0f;
    float _currentPitchAmount = 0.0f;
    float _currentPitchAmountVelocity = 0.0f;
    float _currentYRotation = 0.0f;
    float _targetYRotation = 0.0f;
    float _targetYRotationVelocity = 0.0f;
    float _currentUpForce = 0.0f;
    bool warnedIncomplete_ = false;
};
