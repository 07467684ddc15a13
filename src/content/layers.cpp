/*
 * Sets the collision table pair by pair; pairs it does not name, such as traffic with the drone,
 * keep the world's own setting.
 */
#include "content/layers.hpp"

#include "engine/physics/physics_world.hpp"

namespace content::layers {

void configureCollisions(engine::PhysicsWorld& physics) {
    constexpr int kLayers = 32;
    for (int layer = 0; layer < kLayers; ++layer) {
        physics.setLayerCollision(kScanner, layer, layer == kOffender);
    }
    for (int layer : {kCity, kParkedCar, kTraffic, kOffender}) {
        physics.setLayerCollision(kTraffic, layer, false);
        physics.setLayerCollision(kPedestrian, layer, false);
    }
    physics.setLayerCollision(kPedestrian, kPedestrian, false);
    // Must follow the loop above, which turned pedestrians with traffic off.
    physics.setLayerCollision(kTraffic, kPedestrian, true);
    for (int layer = 0; layer < kLayers; ++layer) {
        physics.setLayerCollision(kCarSensor, layer, layer == kTraffic);
    }
}

} // namespace content::layers
