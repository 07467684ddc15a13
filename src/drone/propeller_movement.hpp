#pragma once
// Spins the drone's propeller models every frame, faster the faster the drone travels. The turn of
// each frame is not scaled by time, so the propellers keep turning while the game is paused. The sign
// flips at every odd index and carries on: +a, -a, -a, +a, +a, -a ... (with four, 0 and 3 turn one way).
#include "drone/drone_movement.hpp"
#include "engine/core/component.hpp"

#include <vector>

class PropellerMovement : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>>
        _propellers;                  // in authored order; each turns about its up axis
    float _rotationSpeed = 3.0f;      // degrees per frame at rest
    float _velocityMultiplier = 0.3f; // extra degrees per frame per unit of speed

    void onFrame() override;

    // The DroneMovement of this object, fetched again whenever absent.
    ::DroneMovement* DroneMovement();

    static void describe(engine::ClassBuilder& c);

private:
    engine::Ref<::DroneMovement> _droneMovement;
};
