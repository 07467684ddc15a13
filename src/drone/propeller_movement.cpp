#include "drone/propeller_movement.hpp"

void PropellerMovement::onFrame() {
    const ::DroneMovement* drone = DroneMovement();
    const float speed = drone ? glm::length(drone->Velocity()) : 0.0f;
    float angle = _rotationSpeed + speed * _velocityMultiplier;
    for (std::size_t i = 0; i < _propellers.size(); ++i) {
        if (i % 2 == 1) {
            angle = -angle;
        }
        if (engine::GameObject* propeller = _propellers[i].get()) {
            propeller->transform().rotateLocal({0.0f, angle, 0.0f});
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
