#include "drone/propeller_movement.hpp"

#include "engine/math/math.hpp"

#include <cmath>
#include <utility>

namespace {

// quatFromEuler({0, degrees, 0}) and quatFromEuler({0, -degrees, 0}), to the bit, from one sine and
// cosine: the pitch and roll parts of quatFromEuler are identities that leave a yaw of under half a
// turn as it is, and the mirrored yaw only flips the sine. Larger turns take the general path.
std::pair<glm::quat, glm::quat> yawTurns(float degrees) {
    if (!(std::abs(degrees) < 180.0f)) {
        return {engine::quatFromEuler({0.0f, degrees, 0.0f}), engine::quatFromEuler({0.0f, -degrees, 0.0f})};
    }
    const float half = glm::radians(degrees) * 0.5f;
    const float cosine = std::cos(half);
    const float sine = std::sin(half);
    return {glm::quat(cosine, 0.0f, sine, 0.0f), glm::quat(cosine, 0.0f, -sine, 0.0f)};
}

} // namespace

void PropellerMovement::onFrame() {
    const ::DroneMovement* drone = DroneMovement();
    const float speed = drone ? glm::length(drone->Velocity()) : 0.0f;
    const float angle = _rotationSpeed + speed * _velocityMultiplier;
    // Two turns serve every propeller: the sign alone changes from one to the next.
    const auto [turn, reverse] = yawTurns(angle);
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
