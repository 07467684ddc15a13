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
    // With drag 0.5 and a step of 0.02, 0.99 is kept per step; 0.99^50 is about 0.605, so Bullet
    // gets 0.395. Drag 60 would keep -0.2, which clamps to 0 and becomes full damping. The step
    // length must not be zero.
    const float kept = std::clamp(1.0f - drag * stepSeconds, 0.0f, 1.0f);
    return kept <= 0.0f ? 1.0f : 1.0f - std::pow(kept, 1.0f / stepSeconds);
}

// Sets a body's pose with no velocity of its own: the step takes a kinematic body's velocity from its
// interpolation pose to its world pose, so both get it, as every teleport does. Each is set in place
// rather than built and copied: a copy reads back at once what was just stored float by float, and
// waits for the stores.
void placeStill(btRigidBody& body, const btQuaternion& rotation, const btVector3& origin) {
    btTransform& world = body.getWorldTransform();
    world.getBasis().setRotation(rotation);
    world.setOrigin(origin);
    btTransform& interpolation = body.getInterpolationWorldTransform();
    interpolation.getBasis().setRotation(rotation);
    interpolation.setOrigin(origin);
}

} // namespace

// Brings Bullet up to date with the transforms, in an order that matters. Pending colliders and
// wheels are placed first, as that may rebuild bodies and drop their handed poses. Handed poses
// follow, because the tree walk skips objects whose last change was a hand-off. Counts and roots
// are renewed before the walk that prunes by them, and wheels come last, when bodies have their
// final centre of mass. The caller moves syncedAt_ forward.
void PhysicsWorld::synchronize() {
    bodyPosesWritten_ = 0;
    if (matrixChanged_) {
        matrixChanged_ = false;
        btDiscreteDynamicsWorld& dynamics = bullet_->dynamics();
        btCollisionObjectArray& objects = dynamics.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            // Bullet keeps overlapping pairs it has already let through. Renewing the proxies
            // drops those pairs, so they are filtered again under the new matrix.
            dynamics.refreshBroadphaseProxy(objects[i]);
        }
    }
    resolvePending();
    syncHanded();
    if (GameObject::reparentCount() != countedReparents_) {
        recountBelow();
    }
    // The list of roots with physics below them is kept between syncs until a count changes.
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

// Walks down to what changed after since. With since = 40, a subtree stamp of 38 ends the walk; a
// subtree stamp of 45 with an own stamp of 30 goes on to the children without syncing this object;
// an own stamp of 45 syncs it and everything with physics below, since a parent's move carries its
// children.
void PhysicsWorld::syncMovedBelow(const GameObject& object, std::uint64_t since, bool ancestorMoved) {
    const Transform& transform = object.transform();
    if (!physicsBelow(object) || (!ancestorMoved && transform.subtreeChangeStamp() <= since)) {
        return;
    }
    // The last change here was the hand-off, which syncHanded has already written. If an ancestor
    // moved, the shortcut does not apply.
    if (!ancestorMoved && handedUntouched(object)) {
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
    // Held by reference, so nothing called below may add entries to onObjects_.
    const ObjectPhysics& physics = onObjects_[index];
    // The body first: its teleport or rebuild is what its colliders are then measured against.
    for (std::size_t i = 0; i < physics.bodies.size(); ++i) {
        syncBody(*physics.bodies[i]);
    }
    for (std::size_t i = 0; i < physics.colliders.size(); ++i) {
        syncCollider(*physics.colliders[i]);
    }
}

// Places what was queued, colliders before wheels, so that wheels are measured against a body that
// already has its shapes.
void PhysicsWorld::resolvePending() {
    if (!pendingColliders_.empty()) {
        for (std::size_t i = 0; i < pendingColliders_.size(); ++i) {
            Collider* collider = pendingColliders_[i].get();
            // An entry can be out of date: the collider may have left, or left and come back and
            // so be listed twice. place clears the flag, which makes the second entry do nothing.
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

// Layer and pose are checked apart, as a layer change does not move the body. A changed layer
// needs a new proxy, so that pairs made under the old one are filtered again.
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

// A plain move just writes the pose. A changed scale alters the children's shapes and with them
// volumes, centre of mass and inertia, so the whole body is rebuilt.
void PhysicsWorld::teleportBody(Rigidbody& body) {
    physics_detail::BodyRuntime& runtime = *body.runtime_;
    const GameObject& object = body.gameObject();
    if (object.transform().lossyScale() != runtime.shapeScale) {
        // Every child's shape scales with the body's object.
        for (const Ref<Collider>& ref : runtime.tag.children) {
            Collider& child = *ref;
            child.runtime_->shapeScale = child.gameObject().transform().lossyScale();
            // Kept beside the live shape until rebuildBody has taken the body out of the world.
            child.runtime_->replacement = child.createShape(child.runtime_->shapeScale);
        }
        rebuildBody(body);
        return;
    }
    writeBodyPose(body);
    runtime.stamp = physics_detail::worldStamp(object);
}

void PhysicsWorld::writeBodyPose(Rigidbody& body) {
    // The pose written below is the transform's current one, so a queued hand-off would just write
    // it a second time.
    dropHanded(body);
    physics_detail::BodyRuntime& runtime = *body.runtime_;
    const Pose pose = physics_detail::worldPose(body.gameObject());
    btRigidBody& bullet = *runtime.body;
    placeStill(bullet, toBullet(pose.rotation),
               toBullet(pose.position + pose.rotation * runtime.centerOfMass));
    if (!body.isKinematic_) {
        // Kinematic bodies have no inertia to turn.
        bullet.updateInertiaTensor();
    }
    ++bodyPosesWritten_;
    // Bounds are not updated per body; raycast does it for the whole world when it finds this
    // flag.
    aabbsStale_ = true;
}

// Queues a pose that code gave to a body, so that syncHanded can write it without the tree walk.
// The walk may skip the body only if nothing else changed in its subtree and nothing there needs a
// sync of its own. Example: synced at 40, a before of 38 is untouched; with handedAt 45, a before
// of 45 still is, but 47 means another change came in between.
void PhysicsWorld::handOver(Rigidbody& body, std::uint64_t before) {
    const GameObject& object = body.gameObject();
    const Transform& transform = body.transform();
    // The body's own entry, there while it is in the world.
    ObjectPhysics& physics = onObjects_[object.handleId().index];
    // Untouched: nothing in the subtree changed since Bullet last matched it but earlier hand-offs.
    const bool untouched = before <= syncedAt_ || (physics.handedAt != 0 && before == physics.handedAt);
    physics_detail::BodyRuntime& runtime = *body.runtime_;
    // One entry per body and round. It holds the transform and not the pose, so after several
    // hand-offs syncHanded reads the latest one.
    if (runtime.handedRound != handedRound_) {
        runtime.handedRound = handedRound_;
        runtime.handedSlot = handed_.size();
        handed_.push_back({runtime.body.get(), &transform, runtime.centerOfMass});
    }
    if (untouched && carriesOnlyItself(body)) {
        // The transform worked its world pose out as it was written; the sync reads it as it is.
        runtime.stamp = physics_detail::worldStamp(object);
        physics.handedAt = transform.subtreeChangeStamp();
    } else {
        // Whatever else changed is found and synced as any move from code is, this pose included.
        physics.handedAt = 0;
    }
}

void PhysicsWorld::dropHanded(Rigidbody& body) {
    physics_detail::BodyRuntime& runtime = *body.runtime_;
    if (runtime.handedRound == handedRound_) {
        // Blanked and not erased, because erasing would shift the slots that other bodies
        // remember. Resetting the round lets the body be queued again before the next sync.
        handed_[runtime.handedSlot].body = nullptr;
        runtime.handedRound = 0;
    }
}

// Compares the count below the body with what moves along inside it. A body with three compound
// children expects 4; an attached trigger makes it 5, and that trigger needs its own sync. Counts
// older than the last reparenting prove nothing, so the answer is then no.
bool PhysicsWorld::carriesOnlyItself(const Rigidbody& body) const {
    if (GameObject::reparentCount() != countedReparents_) {
        return false;
    }
    const std::size_t index = body.gameObject().handleId().index;
    return index < physicsBelow_.size() &&
           static_cast<std::size_t>(physicsBelow_[index]) == 1 + body.runtime_->tag.children.size();
}

bool PhysicsWorld::handedUntouched(const GameObject& object) const {
    const std::size_t index = object.handleId().index;
    if (index >= onObjects_.size()) {
        return false;
    }
    // Zero stands for no hand-off. A later change in the subtree gives it another stamp, and the
    // normal walk takes over.
    const std::uint64_t handedAt = onObjects_[index].handedAt;
    return handedAt != 0 && handedAt == object.transform().subtreeChangeStamp();
}

// Writes the queued poses, shifted to the centre of mass as in writeBodyPose. Entries blanked by
// dropHanded are passed over.
void PhysicsWorld::syncHanded() {
    for (const HandedPose& handed : handed_) {
        if (btRigidBody* bullet = handed.body) {
            const glm::vec3 position = handed.transform->position();
            const glm::quat rotation = handed.transform->rotation();
            placeStill(*bullet, toBullet(rotation), toBullet(position + rotation * handed.centerOfMass));
            ++bodyPosesWritten_;
            aabbsStale_ = true;
        }
    }
    handed_.clear();
    // Every slot handed out so far is stale now.
    ++handedRound_;
}

// Marks the transform's present pose as one Bullet already has, so that syncBody does not write it
// back.
void PhysicsWorld::recordBodyPose(Rigidbody& body) {
    body.runtime_->stamp = physics_detail::worldStamp(body.gameObject());
}

// The converted values depend on the step length, so they hold only for the stepSeconds_ they were
// worked out with.
void PhysicsWorld::updateBodyDamping(Rigidbody& body) const {
    body.runtime_->body->setDamping(bulletDamping(body.drag_, stepSeconds_),
                                    bulletDamping(body.angularDrag_, stepSeconds_));
}

// Follows what a simulated body carried along. Change stamps are not used to prune here; the
// checks in syncBody and syncCollider return early for what is up to date, also when nested bodies
// lead to the same object twice.
void PhysicsWorld::syncCarriedBelow(const GameObject& object) {
    if (!physicsBelow(object)) {
        return;
    }
    const std::size_t index = object.handleId().index;
    if (index < onObjects_.size()) {
        const ObjectPhysics& physics = onObjects_[index];
        // A kinematic body first, as in the sync: its colliders are measured against it.
        for (std::size_t i = 0; i < physics.bodies.size(); ++i) {
            // A simulated body has its pose from Bullet, so it is not written, but the walk still
            // goes on below it.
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

// Finds the cheapest way to bring one collider up to date: nothing, a move, a new shape or a new
// placement. An unplaced collider is left for resolvePending.
void PhysicsWorld::syncCollider(Collider& collider) {
    ColliderRuntime& runtime = *collider.runtime_;
    const GameObject& object = collider.gameObject();
    if (runtime.placement == ColliderRuntime::Placement::Compound) {
        Rigidbody* body = runtime.body.get();
        // The stamp is relative to the body, so a body that moves with its colliders costs nothing
        // here.
        if (physics_detail::relativeStamp(object, body->gameObject()) == runtime.stamp) {
            return;
        }
        // The collider now hangs under another body, or under none, and has to change compound.
        if (nearestBody(object) != body) {
            unplace(collider);
            place(collider);
        } else {
            runtime.shapeScale = object.transform().lossyScale();
            // Same body, but the collider moved or was scaled within it. That shifts the centre of
            // mass, so the body is rebuilt; a collider that no longer yields a shape leaves the
            // compound.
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
        // Worked out as in place, so that a collider which belongs in no body does not look
        // wrongly placed each time it moves.
        Rigidbody* expected =
            collider.isController() || !collider.canJoinBody() ? nullptr : nearestBody(object);
        const bool joinsCompound = expected && !collider.isTrigger_;
        // A solid collider with a body above belongs in the compound, so it is placed anew even if
        // its recorded body matches.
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

// Writes the pose of a collider that has its own object and records the stamp. placeStandalone
// calls it before adding the object, when there are no bounds in the world to update yet.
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

// Runs through the placed wheels on each sync, moved or not, because torque, brake and steering
// are read anew from their fields.
void PhysicsWorld::syncWheels() {
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        WheelCollider& wheel = *wheels_[i];
        physics_detail::WheelRuntime& runtime = *wheel.runtime_;
        Rigidbody* body = runtime.body.get();
        if (!body || runtime.index < 0) {
            continue;
        }
        const std::uint64_t stamp = physics_detail::relativeStamp(wheel.gameObject(), body->gameObject());
        // The parents are searched only when the stamp differs. A wheel that changed bodies has
        // been set up by placeWheel through rebuildVehicle, so the loop moves on.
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
    // The connection point is kept until the wheel moves against the body or the centre of mass
    // shifts.
    if (stamp != runtime.stamp || runtime.comVersion != bodyRuntime.comVersion) {
        runtime.stamp = stamp;
        runtime.comVersion = bodyRuntime.comVersion;
        const Pose bodyPose = physics_detail::worldPose(body.gameObject());
        const glm::vec3 centre = wheel.transform().transformPoint(wheel.center_);
        // Turns the world position into the body's axes, then measures it from the centre of mass,
        // where Bullet has the body's origin.
        runtime.connection =
            glm::inverse(bodyPose.rotation) * (centre - bodyPose.position) - bodyRuntime.centerOfMass;
    }
    setup.connection = toBullet(runtime.connection);
    setup.radius = wheel.radius_;
    setup.restLength = wheel.suspensionDistance_;
    // Spring and damper are passed per unit of mass: 30000 on a mass of 1500 becomes 20. A
    // kinematic body counts as 1.
    const float mass = body.isKinematic_ ? 1.0f : body.mass_;
    setup.stiffness = wheel.suspensionSpring_ / mass;
    setup.damping = wheel.suspensionDamper_ / mass;
    setup.frictionSlip = wheel.frictionSlip_;
    // Torque over radius is the force at the ground: 600 at a radius of 0.5 gives 1200. The radius
    // must not be zero.
    const float motorForce = wheel.motorTorque_ / wheel.radius_;
    const float brakeForce = wheel.brakeTorque_ / wheel.radius_;
    // A brake at least as strong as the motor holds the wheel: no engine force, full brake.
    if (wheel.brakeTorque_ > 0.0f && wheel.brakeTorque_ >= std::abs(wheel.motorTorque_)) {
        setup.engineForce = 0.0f;
        setup.brakeForce = brakeForce;
    } else {
        // A weaker brake takes its force off the drive, whatever the direction: 1200 with a brake
        // of 300 leaves 900, and -1200 leaves -900.
        setup.engineForce = motorForce - std::copysign(brakeForce, motorForce);
        setup.brakeForce = 0.0f;
    }
    setup.steering = glm::radians(wheel.steerAngle_);
    bodyRuntime.vehicle->setup(runtime.index, setup);
}

// The cached list is rebuilt on the next call after a body was added, changed or removed. The
// reference shows the new content then, so it should not be held across such changes.
const std::vector<Ref<Rigidbody>>& PhysicsWorld::dynamicBodies() {
    if (dynamicBodiesStale_) {
        dynamicBodiesStale_ = false;
        dynamicBodies_.clear();
        for (const Ref<Rigidbody>& body : bodies_) {
            if (!body->isKinematic_) {
                dynamicBodies_.push_back(body);
            }
        }
    }
    return dynamicBodies_;
}

void PhysicsWorld::writeBack() {
    const std::vector<Ref<Rigidbody>>& moved = dynamicBodies();
    for (std::size_t i = 0; i < moved.size(); ++i) {
        Rigidbody& body = *moved[i];
        const physics_detail::BodyRuntime& runtime = *body.runtime_;
        const btTransform& frame = runtime.body->getWorldTransform();
        const glm::quat rotation = toGlm(frame.getRotation());
        // Goes back from the centre of mass to the object's origin: a frame at x = 11.5 with an
        // unturned centre of 1.5 puts the object at 10.
        body.transform().setPositionAndRotation(toGlm(frame.getOrigin()) - rotation * runtime.centerOfMass,
                                                rotation);
    }
    // After every body has moved, so a body below another one does not count as teleported. A kinematic
    // body is left out: carried by a body above it, it has moved where Bullet does not know yet.
    for (std::size_t i = 0; i < moved.size(); ++i) {
        recordBodyPose(*moved[i]);
    }
}

// Runs after writeBack, whose recorded stamps keep the simulated bodies from being taken for moved
// ones while their attachments catch up.
void PhysicsWorld::afterWriteBack() {
    // Attached triggers and kinematic bodies follow the bodies that just moved; nothing else has moved
    // since synchronize().
    const std::vector<Ref<Rigidbody>>& moved = dynamicBodies();
    for (std::size_t i = 0; i < moved.size(); ++i) {
        syncCarriedBelow(moved[i]->gameObject());
    }
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        physics_detail::WheelRuntime& runtime = *wheels_[i]->runtime_;
        const Rigidbody* body = runtime.body.get();
        if (body && runtime.index >= 0) {
            // Read after the step and kept in the runtime, so the value stays available until the
            // next step or until unplaceWheel resets it.
            runtime.rpm = body->runtime_->vehicle->rpm(runtime.index);
        }
    }
    aabbsStale_ = true;
}

} // namespace engine
