/*
 * Splits a step into one full Bullet vehicle update and lighter repeats. Impulses from one substep
 * change the chassis velocity, which the next reads; 0.02 s in 4 substeps gives one updateVehicle
 * and three laterSubstep calls of 0.005 s.
 */
#include "engine/physics/substepped_vehicle.hpp"

#include <algorithm>

namespace engine::physics_detail {

void SubsteppedVehicle::substepped(btScalar seconds, int substeps) {
    const btScalar substep = seconds / static_cast<btScalar>(substeps);
    updateVehicle(substep);
    for (int s = 1; s < substeps; ++s) {
        laterSubstep(substep);
    }
}

void SubsteppedVehicle::laterSubstep(btScalar seconds) {
    btRigidBody& chassis = *getRigidBody();
    for (int i = 0; i < getNumWheels(); ++i) {
        // Refreshes the suspension's relative velocity, which the spring damping in
        // updateSuspension uses.
        rayCast(m_wheelInfo[i]);
    }
    updateSuspension(seconds);
    for (int i = 0; i < getNumWheels(); ++i) {
        const btWheelInfo& wheel = m_wheelInfo[i];
        const btScalar force = std::min(wheel.m_wheelsSuspensionForce, wheel.m_maxSuspensionForce);
        chassis.applyImpulse(wheel.m_raycastInfo.m_contactNormalWS * force * seconds,
                             wheel.m_raycastInfo.m_contactPointWS - chassis.getCenterOfMassPosition());
    }
    // Runs after updateSuspension because tyre grip is limited by the suspension force.
    updateFriction(seconds);
    const btMatrix3x3& basis = getChassisWorldTransform().getBasis();
    const int forwardAxis = getForwardAxis();
    const btVector3 forward(basis[0][forwardAxis], basis[1][forwardAxis], basis[2][forwardAxis]);
    for (int i = 0; i < getNumWheels(); ++i) {
        btWheelInfo& wheel = m_wheelInfo[i];
        if (wheel.m_raycastInfo.m_isInContact) {
            const btVector3 velocity = chassis.getVelocityInLocalPoint(wheel.m_raycastInfo.m_hardPointWS -
                                                                       chassis.getCenterOfMassPosition());
            const btVector3& normal = wheel.m_raycastInfo.m_contactNormalWS;
            // Drops the part of forward along the contact normal, leaving the rolling direction on
            // the ground.
            const btVector3 rolling = forward - normal * forward.dot(normal);
            // Distance over radius gives radians: 10 m/s for 0.005 s on a 0.5 m wheel turns it
            // 0.1. An airborne wheel keeps its last value.
            wheel.m_deltaRotation = rolling.dot(velocity) * seconds / wheel.m_wheelsRadius;
        }
        wheel.m_rotation += wheel.m_deltaRotation;
        // Bullet's damping of a wheel's spin in the air.
        wheel.m_deltaRotation *= btScalar(0.99);
    }
}

} // namespace engine::physics_detail
