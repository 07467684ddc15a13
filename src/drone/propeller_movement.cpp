#include "drone/propeller_movement.hpp"

#include "engine/math/math.hpp"

void PropellerMovement::onFrame() {
    const ::DroneMovement* drone = DroneMovement();
    const float speed = drone ? glm::length(drone->Velocity()) : 0.0f;
    const float angle = _rotationSpeed + speed * _velocityMultiplier;
    // Two turns serve every propeller: the sign alone changes from one to the next.
    const glm::quat turn = engine::quatFromEuler({0.0f, angle, 0.0f});
    const glm::quat reverse = engine::quatFromEuler({0.0f, -angle, 0.0f});
    bool forward = true;
    for (std::size_t i = 0; i < _propellers.size(); ++i) {
        if (i % 2 == 1) {
            forward = !forward;
        }
        if (engine::GameObject* propeller = _propellers[i].get()) {
            engine::Transform& spun = propeller->transform();
            spun.setLocalRotation(spun.localRotation() * (forward ? turn : reverse));
        }
    }
}

DroneMovement* PropellerMovement::DroneMovement() {
    if (!_droneMovement) {
        _droneMovement = getComponent<::DroneMovement>();
    }
    return _droneMovement.get();
}

void PropellerMovement::describe(engine::ClassBuilder& c) {
    c.field("_propellers", &PropellerMovement::_propellers);
    c.field("_rotationSpeed", &PropellerMovement::_rotationSpeed);
    c.field("_velocityMultiplier", &PropellerMovement::_velocityMultiplier);
    c.field("_droneMovement", &PropellerMovement::_droneMovement);
}
