// Keeping Bullet and the transforms in step: code moves in before a step, simulated poses out after it.
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/bullet_math.hpp"
#include "engine/physics/bullet_world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/pose.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/runtime.hpp"
#include "engine/physics/wheel_collider.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using physics_detail::ColliderRuntime;
using physics_detail::Pose;
using physics_detail::toBullet;
using physics_detail::toGlm;

// Bullet's damping d shrinks velocities by (1 - d)^Δt per step; ours by 1 - drag·Δt.
float bulletDamping(float drag, float stepSeconds) {
    if (drag <= 0.0f) {
        return 0.0f;
    }
    const float kept = std::clamp(1.0f - drag * stepSeconds, 0.0f, 1.0f);
    return kept <= 0.0f ? 1.0f : 1.0f - std::pow(kept, 1.0f / stepSeconds);
}

} // namespace

void PhysicsWorld::synchronize() {
    if (matrixChanged_) {
        matrixChanged_ = false;
        btDiscreteDynamicsWorld& dynamics = bullet_->dynamics();
        btCollisionObjectArray& objects = dynamics.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            dynamics.refreshBroadphaseProxy(objects[i]);
        }
    }
    resolvePending();
    if (GameObject::reparentCount() != countedReparents_) {
        recountBelow();
    }
    if (physicsRootsStale_) {
        physicsRootsStale_ = false;
        physicsRoots_.clear();
        engine_.forEachRoot([&](GameObject& root) {
            if (physicsBelow(root)) {
                physicsRoots_.emplace_back(root);
            }
        });
    }
    const std::uint64_t since = syncedAt_;
    for (const Ref<GameObject>& root : physicsRoots_) {
        if (const GameObject* object = root.get()) {
            syncMovedBelow(*object, since, false);
        }
    }
    syncWheels();
}

void PhysicsWorld::syncMovedBelow(const GameObject& object, std::uint64_t since, bool ancestorMoved) {
    const Transform& transform = object.transform();
    if (!physicsBelow(object) || (!ancestorMoved && transform.subtreeChangeStamp() <= since)) {
        return;
    }
    const bool moved = ancestorMoved || transform.changeStamp() > since;
    if (moved) {
        syncComponentsOn(object);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        syncMovedBelow(object.child(i), since, moved);
    }
}

void PhysicsWorld::syncComponentsOn(const GameObject& object) {
    const std::size_t index = object.handleId().index;
    if (index >= onObjects_.size()) {
        return;
    }
    const ObjectPhysics& physics = onObjects_[index];
    // The body first: its teleport or rebuild is what its colliders are then measured against.
    for (std::size_t i = 0; i < physics.bodies.size(); ++i) {
        syncBody(*physics.bodies[i]);
    }
    for (std::size_t i = 0; i < physics.colliders.size(); ++i) {
        syncCollider(*physics.colliders[i]);
    }
}

void PhysicsWorld::resolvePending() {
    if (!pendingColliders_.empty()) {
        for (std::size_t i = 0; i < pendingColliders_.size(); ++i) {
            Collider* collider = pendingColliders_[i].get();
            if (collider && collider->runtime_ && collider->runtime_->pending) {
                place(*collider);
            }
        }
        pendingColliders_.clear();
    }
    if (!pendingWheels_.empty()) {
        for (std::size_t i = 0; i < pendingWheels_.size(); ++i) {
            WheelCollider* wheel = pendingWheels_[i].get();
            if (wheel && wheel->runtime_ && wheel->runtime_->pending) {
                placeWheel(*wheel);
            }
        }
        pendingWheels_.clear();
    }
}

void PhysicsWorld::syncBody(Rigidbody& body) {
    physics_detail::BodyRuntime& runtime = *body.runtime_;
    const GameObject& object = body.gameObject();
    if (object.layer() != runtime.tag.layer) {
        runtime.tag.layer = object.layer();
        bullet_->dynamics().refreshBroadphaseProxy(runtime.body.get());
    }
    if (physics_detail::worldStamp(object) != runtime.stamp) {
        teleportBody(body);
    }
}

void PhysicsWorld::teleportBody(Rigidbody& body) {
    physics_detail::BodyRuntime& runtime = *body.runtime_;
    const GameObject& object = body.gameObject();
    if (object.transform().lossyScale() != runtime.shapeScale) {
        // Every child's shape scales with the body's object.
        for (const Ref<Collider>& ref : runtime.tag.children) {
            Collider& child = *ref;
            child.runtime_->shapeScale = child.gameObject().transform().lossyScale();
            child.runtime_->replacement = child.createShape(child.runtime_->shapeScale);
        }
        rebuildBody(body);
        return;
    }
    const Pose pose = physics_detail::worldPose(object);
    btRigidBody& bullet = *runtime.body;
    const btQuaternion rotation = toBullet(pose.rotation);
    const btVector3 origin = toBullet(pose.position + pose.rotation * runtime.centerOfMass);
    bullet.setWorldTransform(btTransform(rotation, origin));
    // Filled from the same values rather than copied: a copy reads back at once what was just stored
    // float by float, and waits for the stores.
    btTransform& interpolation = bullet.getInterpolationWorldTransform();
    interpolation.setRotation(rotation);
    interpolation.setOrigin(origin);
    if (!body.isKinematic_) {
        // Kinematic bodies have no inertia to turn.
        bullet.updateInertiaTensor();
    }
    runtime.stamp = physics_detail::worldStamp(object);
    aabbsStale_ = true;
}

void PhysicsWorld::recordBodyPose(Rigidbody& body) {
    body.runtime_->stamp = physics_detail::worldStamp(body.gameObject());
}

void PhysicsWorld::updateBodyDamping(Rigidbody& body) const {
    body.runtime_->body->setDamping(bulletDamping(body.drag_, stepSeconds_),
                                    bulletDamping(body.angularDrag_, stepSeconds_));
}

void PhysicsWorld::syncCarriedBelow(const GameObject& object) {
    if (!physicsBelow(object)) {
        return;
    }
    const std::size_t index = object.handleId().index;
    if (index < onObjects_.size()) {
        const ObjectPhysics& physics = onObjects_[index];
        // A kinematic body first, as in the sync: its colliders are measured against it.
        for (std::size_t i = 0; i < physics.bodies.size(); ++i) {
            if (physics.bodies[i]->isKinematic_) {
                syncBody(*physics.bodies[i]);
            }
        }
        for (std::size_t i = 0; i < physics.colliders.size(); ++i) {
            syncCollider(*physics.colliders[i]);
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        syncCarriedBelow(object.child(i));
    }
}

void PhysicsWorld::syncCollider(Collider& collider) {
    ColliderRuntime& runtime = *collider.runtime_;
    const GameObject& object = collider.gameObject();
    if (runtime.placement == ColliderRuntime::Placement::Compound) {
        Rigidbody* body = runtime.body.get();
        if (physics_detail::relativeStamp(object, body->gameObject()) == runtime.stamp) {
            return;
        }
        if (nearestBody(object) != body) {
            unplace(collider);
            place(collider);
        } else {
            runtime.shapeScale = object.transform().lossyScale();
            runtime.replacement = collider.createShape(runtime.shapeScale);
            if (runtime.replacement) {
                rebuildBody(*body);
            } else {
                unplace(collider);
            }
        }
    } else if (runtime.placement == ColliderRuntime::Placement::Standalone) {
        if (object.layer() != runtime.tag.layer) {
            runtime.tag.layer = object.layer();
            bullet_->dynamics().refreshBroadphaseProxy(runtime.object.get());
        }
        if (physics_detail::worldStamp(object) == runtime.stamp) {
            return;
        }
        Rigidbody* expected =
            collider.isController() || !collider.canJoinBody() ? nullptr : nearestBody(object);
        const bool joinsCompound = expected && !collider.isTrigger_;
        if (expected != runtime.body.get() || joinsCompound) {
            unplace(collider);
            place(collider);
        } else if (!collider.isController() && object.transform().lossyScale() != runtime.shapeScale) {
            unplace(collider);
            place(collider);
        } else {
            moveStandalone(collider);
        }
    }
}

void PhysicsWorld::moveStandalone(Collider& collider) {
    ColliderRuntime& runtime = *collider.runtime_;
    const GameObject& object = collider.gameObject();
    Pose pose;
    if (collider.isController()) {
        // Controllers stand upright whatever their object's rotation.
        pose.position = object.transform().position() + object.transform().rotation() * collider.center();
    } else {
        pose = physics_detail::offsetPose(object, collider.center());
    }
    runtime.object->setWorldTransform(toBullet(pose.position, pose.rotation));
    if (collider.isTrigger_ && runtime.world == &bullet_->dynamics() && runtime.object->isActive()) {
        // The step brings an awake trigger's bounds up to date, and a ray cast before it does so first;
        // sweeps and contact tests pass triggers by.
        aabbsStale_ = true;
    } else if (runtime.world) {
        runtime.world->updateSingleAabb(runtime.object.get());
    }
    runtime.stamp = physics_detail::worldStamp(object);
}

void PhysicsWorld::syncWheels() {
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        WheelCollider& wheel = *wheels_[i];
        physics_detail::WheelRuntime& runtime = *wheel.runtime_;
        Rigidbody* body = runtime.body.get();
        if (!body || runtime.index < 0) {
            continue;
        }
        const std::uint64_t stamp = physics_detail::relativeStamp(wheel.gameObject(), body->gameObject());
        if (stamp != runtime.stamp && nearestBody(wheel.gameObject()) != body) {
            unplaceWheel(wheel);
            placeWheel(wheel);
            continue;
        }
        setupWheel(wheel, stamp);
    }
}

void PhysicsWorld::setupWheel(WheelCollider& wheel, std::uint64_t stamp) {
    physics_detail::WheelRuntime& runtime = *wheel.runtime_;
    Rigidbody& body = *runtime.body;
    physics_detail::BodyRuntime& bodyRuntime = *body.runtime_;
    physics_detail::WheelSetup setup;
    if (stamp != runtime.stamp || runtime.comVersion != bodyRuntime.comVersion) {
        runtime.stamp = stamp;
        runtime.comVersion = bodyRuntime.comVersion;
        const Pose bodyPose = physics_detail::worldPose(body.gameObject());
        const glm::vec3 centre = wheel.transform().transformPoint(wheel.center_);
        runtime.connection =
            glm::inverse(bodyPose.rotation) * (centre - bodyPose.position) - bodyRuntime.centerOfMass;
    }
    setup.connection = toBullet(runtime.connection);
    setup.radius = wheel.radius_;
    setup.restLength = wheel.suspensionDistance_;
    const float mass = body.isKinematic_ ? 1.0f : body.mass_;
    setup.stiffness = wheel.suspensionSpring_ / mass;
    setup.damping = wheel.suspensionDamper_ / mass;
    setup.frictionSlip = wheel.frictionSlip_;
    const float motorForce = wheel.motorTorque_ / wheel.radius_;
    const float brakeForce = wheel.brakeTorque_ / wheel.radius_;
    if (wheel.brakeTorque_ > 0.0f && wheel.brakeTorque_ >= std::abs(wheel.motorTorque_)) {
        setup.engineForce = 0.0f;
        setup.brakeForce = brakeForce;
    } else {
        setup.engineForce = motorForce - std::copysign(brakeForce, motorForce);
        setup.brakeForce = 0.0f;
    }
    setup.steering = glm::radians(wheel.steerAngle_);
    bodyRuntime.vehicle->setup(runtime.index, setup);
}

void PhysicsWorld::writeBack() {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody& body = *bodies_[i];
        if (body.isKinematic_) {
            continue;
        }
        const physics_detail::BodyRuntime& runtime = *body.runtime_;
        const btTransform& frame = runtime.body->getWorldTransform();
        const glm::quat rotation = toGlm(frame.getRotation());
        body.transform().setPositionAndRotation(toGlm(frame.getOrigin()) - rotation * runtime.centerOfMass,
                                                rotation);
    }
    // After every body has moved, so a body below another one does not count as teleported. A kinematic
    // body is left out: carried by a body above it, it has moved where Bullet does not know yet.
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (!bodies_[i]->isKinematic_) {
            recordBodyPose(*bodies_[i]);
        }
    }
}

void PhysicsWorld::afterWriteBack() {
    // Attached triggers and kinematic bodies follow the bodies that just moved; nothing else has moved
    // since synchronize().
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (!bodies_[i]->isKinematic_) {
            syncCarriedBelow(bodies_[i]->gameObject());
        }
    }
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        physics_detail::WheelRuntime& runtime = *wheels_[i]->runtime_;
        const Rigidbody* body = runtime.body.get();
        if (body && runtime.index >= 0) {
            runtime.rpm = body->runtime_->vehicle->rpm(runtime.index);
        }
    }
    aabbsStale_ = true;
}

} // namespace engine
