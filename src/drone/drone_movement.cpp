/*
 * Flies a drone in fixed physics steps. readyToFly gates each step and fills the cached
 * references; then the speed is limited or braked, the axes become forces and smoothed angles, and
 * ApplyForces writes the heading, lift and model tilt. The stages share these values through
 * members, so the axis stages must run before ApplyForces in the same step. SetStartingRotation
 * has to come before the first step, or a drone placed at another heading would be turned to 0.
 */
#include "drone/drone_movement.hpp"

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/math/math.hpp"

void DroneMovement::onCreate() {
    _rigidbody = getComponent<engine::Rigidbody>();
}

void DroneMovement::onStart() {
    SetStartingRotation();
}

void DroneMovement::onPhysicsStep() {
    // Nothing is applied while a part is missing, hover force included. A true result also means
    // InputManager() has filled _inputManager, which the calls below dereference unchecked.
    if (!readyToFly()) {
        return;
    }
    ClampingSpeedValues();
    ThrottleForce(_inputManager->ThrottleInput());
    RollForce(_inputManager->RollInput());
    YawForce(_inputManager->YawInput());
    PitchForce(_inputManager->PitchInput());
    ApplyForces();
}

void DroneMovement::ClampingSpeedValues() {
    engine::Rigidbody* body = _rigidbody.get();
    const DroneMovementData* data = _droneMovementData.get();
    ::InputManager* input = InputManager();
    if (!body || !data || !input) {
        return;
    }
    const float deltaTime = engine().time().fixedDeltaTime;
    glm::vec3 velocity = body->velocity();
    const float speed = glm::length(velocity);
    // Above the limit only a share of the excess goes per step, so the speed eases down to it.
    const float limit = engine::lerp(speed, data->MaximumPitchSpeed, 5.0f * deltaTime);
    // With a step of 0.02 s and a maximum of 15, a speed of 20 gives a limit of 19.5 and a scale
    // of 0.975; a speed of 10 gives 10.5 and is left alone. At rest the limit is above zero, so
    // the division by speed is not reached.
    if (glm::dot(velocity, velocity) > limit * limit) {
        velocity *= limit / speed;
    }
    body->setVelocity(velocity);
    if (input->IsInputIdle()) {
        body->setVelocity(engine::smoothDamp(body->velocity(), glm::vec3(0.0f), _smoothDampToStopVelocity,
                                             data->SlowDownTime, deltaTime));
    } else {
        // A braking state left over from an interrupted idle period would push a drone at rest.
        _smoothDampToStopVelocity = glm::vec3(0.0f);
    }
}

void DroneMovement::ThrottleForce(float throttleInput) {
    const engine::Rigidbody* body = _rigidbody.get();
    const DroneMovementData* data = _droneMovementData.get();
    if (!body || !data) {
        return;
    }
    float force = 0.0f;
    if (throttleInput > 0.0f) {
        force = data->UpwardMovementForce;
    } else if (throttleInput < 0.0f) {
        force = data->DownwardMovementForce;
    }
    // The input brings the sign, so both force settings are positive. For a mass of 10 the hover
    // share is 98.1 N; throttle -0.5 with the default data gives 98.1 - 125 = -26.9 N, a push
    // downwards.
    _currentUpForce = body->mass() * kGravity + force * throttleInput;
}

void DroneMovement::RollForce(float rollInput) {
    engine::Rigidbody* body = _rigidbody.get();
    const DroneMovementData* data = _droneMovementData.get();
    if (!body || !data) {
        return;
    }
    // The force follows the input at once while the bank is eased: with the default data, roll 0.5
    // pushes with 225 N and aims for a bank of 15 degrees.
    body->addRelativeForce({rollInput * data->SidewardMovementForce, 0.0f, 0.0f});
    _currentRollAmount = engine::smoothDamp(_currentRollAmount, data->MaximumRollAmount * rollInput,
                                            _currentRollAmountVelocity, data->PitchRollTiltSpeed,
                                            engine().time().fixedDeltaTime);
}

void DroneMovement::YawForce(float yawInput) {
    const DroneMovementData* data = _droneMovementData.get();
    if (!data) {
        return;
    }
    // Added per step without the step length: at 50 steps a second, the default 3 degrees turn the
    // target by 150 degrees a second, and another step rate changes that. Neither angle is
    // wrapped, because wrapping one alone would make the smoothing swing back through a full
    // circle.
    _targetYRotation += data->MaximumYawSpeed * yawInput;
    _currentYRotation = engine::smoothDamp(_currentYRotation, _targetYRotation, _targetYRotationVelocity,
                                           kHeadingSmoothTime, engine().time().fixedDeltaTime);
}

void DroneMovement::PitchForce(float pitchInput) {
    engine::Rigidbody* body = _rigidbody.get();
    const DroneMovementData* data = _droneMovementData.get();
    if (!body || !data) {
        return;
    }
    body->addRelativeForce({0.0f, 0.0f, pitchInput * data->ForwardMovementForce});
    _currentPitchAmount = engine::smoothDamp(_currentPitchAmount, data->MaximumPitchAmount * pitchInput,
                                             _currentPitchAmountVelocity, data->PitchRollTiltSpeed,
                                             engine().time().fixedDeltaTime);
}

void DroneMovement::ApplyForces() {
    engine::Rigidbody* body = _rigidbody.get();
    if (!body) {
        return;
    }
    // The forces above act along the rotation of the previous step; the new heading applies from here.
    body->addRelativeForce({0.0f, _currentUpForce, 0.0f});
    // Through the transform: the world teleports the body to it before the step, keeping a position
    // given from outside since the last step (Rigidbody::setRotation would put the old one back).
    transform().setRotation(engine::quatFromEuler({0.0f, _currentYRotation, 0.0f}));
    // Drops spin picked up from contacts, which would otherwise go on turning the body during the
    // coming step.
    body->setAngularVelocity(glm::vec3(0.0f));
    // Only the model leans. The body stays level, so its relative up force stays vertical and the
    // roll and pitch forces stay horizontal.
    if (engine::GameObject* model = _droneObject.get()) {
        model->transform().setLocalRotation(
            engine::quatFromEuler({_currentPitchAmount, 0.0f, -_currentRollAmount}));
    }
}

glm::vec3 DroneMovement::Velocity() const {
    const engine::Rigidbody* body = _rigidbody.get();
    return body ? body->velocity() : glm::vec3(0.0f);
}

// Looks the manager up again whenever the cached reference is empty, so one created after the
// drone is still found. The method hides the class name inside this class, hence the leading :: on
// the type.
InputManager* DroneMovement::InputManager() {
    if (!_inputManager) {
        _inputManager = ::InputManager::Instance;
    }
    return _inputManager.get();
}

void DroneMovement::SetStartingRotation() {
    _currentYRotation = transform().eulerAngles().y;
    _targetYRotation = _currentYRotation;
}

bool DroneMovement::readyToFly() {
    if (!_rigidbody) {
        _rigidbody = getComponent<engine::Rigidbody>();
    }
    const bool ready = _rigidbody && _droneMovementData && _droneObject && InputManager();
    // The flag is never cleared, so a drone warns once and not on each step.
    if (!ready && !warnedIncomplete_) {
        warnedIncomplete_ = true;
        engine::log::warning("DroneMovement on \"" + gameObject().name() +
                             "\" needs a Rigidbody, its tuning data, its model and an InputManager");
    }
    return ready;
}

void DroneMovement::describe(engine::ClassBuilder& c) {
    c.field("_droneObject", &DroneMovement::_droneObject);
    c.field("_rigidbody", &DroneMovement::_rigidbody);
    c.field("_inputManager", &DroneMovement::_inputManager);
    c.field("_smoothDampToStopVelocity", &DroneMovement::_smoothDampToStopVelocity);
    c.field("_currentRollAmount", &DroneMovement::_currentRollAmount);
    c.field("_currentRollAmountVelocity", &DroneMovement::_currentRollAmountVelocity);
    c.field("_currentPitchAmount", &DroneMovement::_currentPitchAmount);
    c.field("_currentPitchAmountVelocity", &DroneMovement::_currentPitchAmountVelocity);
    c.field("_currentYRotation", &DroneMovement::_currentYRotation);
    c.field("_targetYRotation", &DroneMovement::_targetYRotation);
    c.field("_targetYRotationVelocity", &DroneMovement::_targetYRotationVelocity);
    c.field("_currentUpForce", &DroneMovement::_currentUpForce);
    c.field("CurrentYRotation", [](const DroneMovement& d) { return d.CurrentYRotation(); });
    c.field("Velocity", [](const DroneMovement& d) { return d.Velocity(); });
}
