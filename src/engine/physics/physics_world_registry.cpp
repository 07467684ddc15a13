// Components joining and leaving the world while they are enabled.
#include "engine/core/engine.hpp"
#include "engine/physics/bullet_math.hpp"
#include "engine/physics/bullet_world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/contact_tracker.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/runtime.hpp"
#include "engine/physics/wheel_collider.hpp"

#include <algorithm>

namespace engine {
namespace {

using physics_detail::ColliderRuntime;

// Removes the first match, keeps the order of the rest and does nothing when there is none.
template <class T> void eraseRef(std::vector<Ref<T>>& refs, T& target) {
    const auto found = std::find(refs.begin(), refs.end(), Ref<T>(target));
    if (found != refs.end()) {
        refs.erase(found);
    }
}

} // namespace

// Registers and queues the collider; its shape and Bullet object are made by place at the next
// resolvePending. A runtime marks a collider as being in the world, so adding it twice has no
// effect.
void PhysicsWorld::addCollider(Collider& collider) {
    if (collider.runtime_) {
        return;
    }
    collider.runtime_ = std::make_unique<ColliderRuntime>();
    collider.runtime_->pending = true;
    onObject(collider.gameObject()).colliders.emplace_back(collider);
    countBelow(collider.gameObject(), +1);
    colliders_.emplace_back(collider);
    pendingColliders_.emplace_back(collider);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    if (!collider.runtime_) {
        return;
    }
    // Exits go out while the collider still knows its body.
    tracker_->removeCollider(collider, !unloading_);
    // A receiver may have enabled it again.
    if (!collider.runtime_ || collider.isActiveAndEnabled()) {
        return;
    }
    // The runtime goes last, because unplace needs it to find the body or object to leave. An
    // entry still in pendingColliders_ may stay: resolvePending skips colliders without a runtime.
    unplace(collider);
    eraseRef(colliders_, collider);
    eraseRef(onObject(collider.gameObject()).colliders, collider);
    countBelow(collider.gameObject(), -1);
    collider.runtime_.reset();
}

// Takes the collider out at once and puts it back at the next resolvePending. The pending flag
// keeps the queue short: three changes before a sync add one entry.
void PhysicsWorld::colliderChanged(Collider& collider) {
    ColliderRuntime& runtime = *collider.runtime_;
    unplace(collider);
    if (!runtime.pending) {
        runtime.pending = true;
        pendingColliders_.emplace_back(collider);
    }
}

// Makes the Bullet body, registers it, has bodyChanged put it into the world, then queues again
// the colliders and wheels below that it takes over.
void PhysicsWorld::addBody(Rigidbody& body) {
    if (body.runtime_) {
        return;
    }
    auto runtime = std::make_unique<physics_detail::BodyRuntime>();
    runtime->tag.isBody = true;
    runtime->tag.hasBody = true;
    runtime->tag.bodyGroup = physics_detail::bodyGroupOf(body.handleId());
    runtime->tag.layer = body.gameObject().layer();
    // No motion state is given, since writeBack reads poses straight from the world transform. The
    // empty shape serves until rebuildBody finds children.
    const btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, &runtime->emptyShape);
    runtime->body = std::make_unique<btRigidBody>(info);
    // The tag sits inside the heap-allocated runtime, so its address survives the move into
    // body.runtime_ below.
    runtime->body->setUserPointer(&runtime->tag);
    runtime->body->setActivationState(DISABLE_DEACTIVATION);
    body.runtime_ = std::move(runtime);
    // Must come before the search below, as nearestBody finds bodies through this entry.
    onObject(body.gameObject()).bodies.emplace_back(body);
    countBelow(body.gameObject(), +1);
    bodies_.emplace_back(body);
    bodyChanged(body);
    // removeBody saves the velocities in these fields, so a body that is disabled and enabled
    // again goes on as it was.
    body.setVelocity(body.velocity_);
    body.setAngularVelocity(body.angularVelocity_);

    // Colliders and wheels below that now belong to this body find their place again.
    std::vector<Collider*> below;
    body.gameObject().getComponentsInChildren<Collider>(below);
    for (Collider* collider : below) {
        // Colliders closer to another body stay with it, and those that already name this one are
        // left alone.
        if (collider->runtime_ && !collider->isController() && nearestBody(collider->gameObject()) == &body &&
            collider->runtime_->body.get() != &body) {
            colliderChanged(*collider);
        }
    }
    std::vector<WheelCollider*> wheels;
    body.gameObject().getComponentsInChildren<WheelCollider>(wheels);
    for (WheelCollider* wheel : wheels) {
        // A wheel that is already pending will find the new body by itself, so just the placed
        // ones are detached and queued.
        if (wheel->runtime_ && !wheel->runtime_->pending && nearestBody(wheel->gameObject()) == &body) {
            unplaceWheel(*wheel);
            wheel->runtime_->pending = true;
            pendingWheels_.emplace_back(*wheel);
        }
    }
}

void PhysicsWorld::removeBody(Rigidbody& body) {
    if (!body.runtime_) {
        return;
    }
    physics_detail::BodyRuntime& runtime = *body.runtime_;
    // Read while the Bullet body still exists; addBody hands them back.
    body.velocity_ = body.velocity();
    body.angularVelocity_ = body.angularVelocity();
    for (const Ref<WheelCollider>& ref : wheels_) {
        WheelCollider* wheel = ref.get();
        if (wheel && wheel->runtime_->body.get() == &body) {
            // Detached by hand, because unplaceWheel would rebuild the vehicle once per wheel just
            // before it is dropped.
            wheel->runtime_->body.reset();
            wheel->runtime_->index = -1;
            if (!wheel->runtime_->pending) {
                wheel->runtime_->pending = true;
                pendingWheels_.emplace_back(*wheel);
            }
        }
    }
    // The vehicle was built on a reference to the Bullet body, so it goes before the runtime that
    // owns that body.
    runtime.vehicle.reset();
    // The body's own compound goes with it; its children wait for a new place.
    for (const Ref<Collider>& ref : runtime.tag.children) {
        if (Collider* child = ref.get(); child && child->runtime_) {
            // Set directly for the same reason: unplace would rebuild the whole body for each
            // child.
            child->runtime_->placement = ColliderRuntime::Placement::None;
            child->runtime_->body.reset();
            if (!child->runtime_->pending) {
                child->runtime_->pending = true;
                pendingColliders_.emplace_back(*child);
            }
        }
    }
    runtime.tag.children.clear();
    // Triggers attached to the body have objects of their own and are not among its children.
    // colliderChanged does not touch colliders_, so the loop stays valid.
    for (const Ref<Collider>& ref : colliders_) {
        Collider* collider = ref.get();
        if (collider && collider->runtime_->placement == ColliderRuntime::Placement::Standalone &&
            collider->runtime_->body.get() == &body) {
            colliderChanged(*collider);
        }
    }
    // handed_ holds a bare pointer to the Bullet body, which must be blanked before the runtime is
    // destroyed.
    dropHanded(body);
    eraseRef(bodies_, body);
    dynamicBodiesStale_ = true;
    eraseRef(onObject(body.gameObject()).bodies, body);
    onObject(body.gameObject()).handedAt = 0;
    countBelow(body.gameObject(), -1);
    body.runtime_.reset();
}

// Grows the table up to the object's index. A later call may move the entries, so the returned
// reference must not be kept across one.
PhysicsWorld::ObjectPhysics& PhysicsWorld::onObject(const GameObject& object) {
    const std::size_t index = object.handleId().index;
    if (index >= onObjects_.size()) {
        onObjects_.resize(index + 1);
    }
    return onObjects_[index];
}

// Adds the change to the object and its ancestors: a collider on a grandchild counts once there,
// once on the parent and once on the root. The sync uses these counts to skip subtrees without
// bodies or colliders.
void PhysicsWorld::countBelow(const GameObject& object, int change) {
    physicsRootsStale_ = true;
    // After a reparenting, the present parents may not be the ones that were counted before, so
    // adding here could leave wrong totals behind.
    if (GameObject::reparentCount() != countedReparents_) {
        return; // recounted before the next sync
    }
    for (const GameObject* o = &object; o; o = o->parent()) {
        const std::size_t index = o->handleId().index;
        if (index >= physicsBelow_.size()) {
            physicsBelow_.resize(index + 1, 0);
        }
        physicsBelow_[index] += change;
    }
}

void PhysicsWorld::recountBelow() {
    // Must be set first, or countBelow would take the counts for outdated and return early in the
    // loops below.
    countedReparents_ = GameObject::reparentCount();
    physicsRootsStale_ = true;
    std::fill(physicsBelow_.begin(), physicsBelow_.end(), 0);
    for (const Ref<Rigidbody>& body : bodies_) {
        countBelow(body->gameObject(), +1);
    }
    for (const Ref<Collider>& collider : colliders_) {
        countBelow(collider->gameObject(), +1);
    }
}

bool PhysicsWorld::physicsBelow(const GameObject& object) const {
    const std::size_t index = object.handleId().index;
    return index < physicsBelow_.size() && physicsBelow_[index] > 0;
}

// Pushes the body's settings to Bullet. Gravity and its flag go first, because rebuildBody adds
// the body to the world again, and there Bullet gives its own gravity to a simulated body without
// the flag.
void PhysicsWorld::bodyChanged(Rigidbody& body) {
    dynamicBodiesStale_ = true;
    physics_detail::BodyRuntime& runtime = *body.runtime_;
    btRigidBody& bullet = *runtime.body;
    int flags = bullet.getFlags();
    if (body.useGravity_ && !body.isKinematic_) {
        bullet.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        bullet.setGravity(physics_detail::toBullet(gravity_));
    } else {
        bullet.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        bullet.setGravity(btVector3(0, 0, 0));
    }
    updateBodyDamping(body);
    const std::uint32_t frozen = body.constraints_;
    // A factor of 0 stops motion along that world axis, 1 leaves it free.
    bullet.setLinearFactor(btVector3((frozen & kFreezePositionX) ? 0.0f : 1.0f,
                                     (frozen & kFreezePositionY) ? 0.0f : 1.0f,
                                     (frozen & kFreezePositionZ) ? 0.0f : 1.0f));
    bullet.setAngularFactor(btVector3((frozen & kFreezeRotationX) ? 0.0f : 1.0f,
                                      (frozen & kFreezeRotationY) ? 0.0f : 1.0f,
                                      (frozen & kFreezeRotationZ) ? 0.0f : 1.0f));
    // Mass, inertia and the kinematic flag are set with the shape.
    rebuildBody(body);
}

// Wheels are not part of the physicsBelow_ counts; syncWheels goes through the whole list instead.
void PhysicsWorld::addWheel(WheelCollider& wheel) {
    if (wheel.runtime_) {
        return;
    }
    wheel.runtime_ = std::make_unique<physics_detail::WheelRuntime>();
    wheel.runtime_->pending = true;
    wheels_.emplace_back(wheel);
    pendingWheels_.emplace_back(wheel);
}

void PhysicsWorld::removeWheel(WheelCollider& wheel) {
    if (!wheel.runtime_) {
        return;
    }
    // Needs the runtime for the old body, whose remaining wheels are numbered anew.
    unplaceWheel(wheel);
    eraseRef(wheels_, wheel);
    wheel.runtime_.reset();
}

// A vehicle has one set of substeps, so the wheel that changed last decides for its whole body.
void PhysicsWorld::wheelSubstepsChanged(WheelCollider& wheel) {
    Rigidbody* body = wheel.runtime_->body.get();
    if (body && body->runtime_->vehicle) {
        body->runtime_->vehicle->setSubsteps(wheel.substepThreshold_, wheel.substepsBelow_,
                                             wheel.substepsAbove_);
    }
}

} // namespace engine
