#pragma once
// Bullet's raycast vehicle, updated several times per physics step. Only the first update of a step
// places the wheels: they hang on the chassis pose and the steering, which hold still between the
// updates of one step, and a wheel's spin about its axle turns no axle the tyre solver reads. The later
// updates redo the springs, the tyres and the spin from the chassis's new velocity.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace engine::physics_detail {

class SubsteppedVehicle final : public btRaycastVehicle {
public:
    using btRaycastVehicle::btRaycastVehicle;

    // `substeps` (at least 1) updates of `seconds` / `substeps` each.
    void substepped(btScalar seconds, int substeps);

private:
    void laterSubstep(btScalar seconds);
};

} // namespace engine::physics_detail
