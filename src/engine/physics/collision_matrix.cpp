/*
 * Keeps the layer masks symmetric by writing each pair into both layers' rows.
 */
#include "engine/physics/collision_matrix.hpp"

namespace engine {

void CollisionMatrix::set(int layerA, int layerB, bool collide) {
    // index() would wrap layer 32 to 0, so layers out of range must stop here.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        return;
    }
    const std::uint32_t bitA = 1u << layerA;
    const std::uint32_t bitB = 1u << layerB;
    if (collide) {
        masks_[index(layerA)] |= bitB;
        masks_[index(layerB)] |= bitA;
    } else {
        masks_[index(layerA)] &= ~bitB;
        masks_[index(layerB)] &= ~bitA;
    }
}

} // namespace engine
