/*
 * Drives the fixed physics step and owns the Bullet world, the layer matrix and the contact
 * tracker. Each step copies scene changes into Bullet, simulates, writes poses back, and only then
 * gathers and delivers contact events. The lists of bodies, colliders and wheels serve here to
 * refresh damping, sum vehicle tallies and release runtimes at the end.
 */
#include "engine/physics/physics_world.hpp"

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/bullet_math.hpp"
#include "engine/physics/bullet_world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/contact_tracker.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/runtime.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace engine {

using physics_detail::toBullet;

// Members initialise in declaration order, so matrix_ is ready before bullet_ is built from it.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), stepSeconds_(engine.time().fixedDeltaTime),
      bullet_(std::make_unique<physics_detail::BulletWorld>(matrix_)),
      tracker_(std::make_unique<physics_detail::ContactTracker>()) {
    bullet_->dynamics().setGravity(toBullet(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    // The engine destroys its objects before its systems; anything still here leaves Bullet first.
    for (const Ref<WheelCollider>& wheel : wheels_) {
        // Runtimes are released in this body because bullet_, a member, is destroyed only after
        // it. A reference whose object is already gone gives null and is skipped.
        if (WheelCollider* w = wheel.get()) {
            w->runtime_.reset();
        }
    }
    for (const Ref<Collider>& collider : colliders_) {
        if (Collider* c = collider.get()) {
            c->runtime_.reset();
        }
    }
    for (const Ref<Rigidbody>& body : bodies_) {
        if (Rigidbody* b = body.get()) {
            b->runtime_.reset();
        }
    }
}

void PhysicsWorld::physicsStep(float stepSeconds) {
    if (stepSeconds <= 0.0f) {
        return;
    }
    // Damping is set again for every body when the step length changes, before Bullet simulates
    // with it.
    if (stepSeconds != stepSeconds_) {
        stepSeconds_ = stepSeconds;
        for (const Ref<Rigidbody>& body : bodies_) {
            updateBodyDamping(*body);
        }
    }
    synchronize();
    // Zero as the maximum of sub-steps makes Bullet advance once by the whole length, with no
    // leftover time carried into the next call.
    bullet_->dynamics().stepSimulation(stepSeconds, 0, stepSeconds);
    writeBack();
    afterWriteBack();
    // The write-back's own moves are in Bullet already; the contact callbacks' moves come after.
    syncedAt_ = Transform::currentStamp();
    tracker_->collect(bullet_->dispatcher());
    tracker_->deliver();
}

// Clearing the tracker drops its pairs without exit events; the flag stays set until sceneLoaded.
void PhysicsWorld::sceneUnloading() {
    unloading_ = true;
    tracker_->clear();
}

void PhysicsWorld::sceneLoaded(std::string_view) {
    unloading_ = false;
}

void PhysicsWorld::setGravity(glm::vec3 metresPerSecondSquared) {
    gravity_ = metresPerSecondSquared;
    bullet_->dynamics().setGravity(toBullet(gravity_));
}

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        log::error("setLayerCollision: layers are 0..31, not " + std::to_string(layerA) + " and " +
                   std::to_string(layerB));
        return;
    }
    // Setting the value a pair already has leaves matrixChanged_ alone, so repeated calls cause no
    // extra work.
    if (matrix_.collides(layerA, layerB) != collide) {
        matrix_.set(layerA, layerB, collide);
        matrixChanged_ = true;
    }
}

PhysicsWorld::BulletCounts PhysicsWorld::bulletCounts() const {
    btDiscreteDynamicsWorld& world = bullet_->dynamics();
    btCollisionDispatcher& dispatcher = bullet_->dispatcher();
    BulletCounts counts;
    counts.objects = world.getNumCollisionObjects();
    for (int i = 0; i < counts.objects; ++i) {
        counts.awake += world.getCollisionObjectArray()[i]->isActive() ? 1 : 0;
    }
    counts.pairs = world.getBroadphase()->getOverlappingPairCache()->getNumOverlappingPairs();
    counts.manifolds = dispatcher.getNumManifolds();
    // A manifold may hold no points while its pair is merely close, so contacts can be 0 when
    // manifolds is not.
    for (int m = 0; m < counts.manifolds; ++m) {
        counts.contacts += dispatcher.getManifoldByIndexInternal(m)->getNumContacts();
    }
    for (const Ref<Rigidbody>& body : bodies_) {
        // Bodies without a vehicle add nothing, and a vehicle that leaves takes its tallies with
        // it, so these sums can fall.
        if (const physics_detail::Vehicle* vehicle = body ? body->runtime_->vehicle.get() : nullptr) {
            counts.wheelRays += vehicle->raysCast();
            counts.wheelSubsteps += vehicle->substepsRun();
        }
    }
    return counts;
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    // Out-of-range layers, such as 32, answer false without the error line that setLayerCollision
    // writes.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        return false;
    }
    return matrix_.collides(layerA, layerB);
}

} // namespace engine
