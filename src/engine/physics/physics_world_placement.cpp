// Where colliders and wheels go in Bullet: a body's compound shape, an object of their own, a vehicle.
#include "engine/core/game_object.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/bullet_math.hpp"
#include "engine/physics/bullet_world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/pose.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/runtime.hpp"
#include "engine/physics/wheel_collider.hpp"

#include <algorithm>

namespace engine {
namespace {

using physics_detail::ColliderRuntime;
using physics_detail::Pose;
using physics_detail::toBullet;

// Keeps a compound's children in creation order, whatever order the colliders happen to be placed
// in.
bool byCreation(const Ref<Collider>& a, const Ref<Collider>& b) {
    return a->creationOrder() < b->creationOrder();
}

// A body without colliders turns like a 1 m cube of its mass.
btVector3 cubeInertia(float mass) {
    // A cube of side s has inertia m·s²/6 about each axis through its centre; with s = 1, a mass
    // of 12 gives 2.
    const float i = mass / 6.0f;
    return {i, i, i};
}

} // namespace

// Walks from the object itself up through its parents, so a body on the same object wins over one
// above it, and of several on one object the first registered is taken. The bounds check is needed
// because onObjects_ grows on demand and an object without physics may lie past its end.
Rigidbody* PhysicsWorld::nearestBody(const GameObject& object) const {
    for (const GameObject* o = &object; o; o = o->parent()) {
        const std::size_t index = o->handleId().index;
        if (index < onObjects_.size() && !onObjects_[index].bodies.empty()) {
            return onObjects_[index].bodies.front().get();
        }
    }
    return nullptr;
}

// Gives a collider its place: as a child of the nearest body's compound, or as a collision object
// of its own through placeStandalone. It expects the runtime to exist and an earlier placement to
// have been undone by unplace. Pending is cleared first, so a collider whose shape cannot be made
// stays unplaced until colliderChanged queues it again.
void PhysicsWorld::place(Collider& collider) {
    ColliderRuntime& runtime = *collider.runtime_;
    runtime.pending = false;
    Rigidbody* body = collider.isController() ? nullptr : nearestBody(collider.gameObject());
    if (body && !collider.canJoinBody()) {
        if (!runtime.warnedMeshUnderBody) {
            // The flag lives in the runtime, so placing the same collider again after a change
            // does not repeat the warning.
            runtime.warnedMeshUnderBody = true;
            log::warning("MeshCollider on \"" + collider.gameObject().name() +
                         "\" stays static: mesh colliders cannot be part of a Rigidbody");
        }
        body = nullptr;
    }
    // In Bullet, contact response is switched off for a whole collision object and not for one
    // child of a compound, so a trigger gets its own object even under a body. The body is still
    // passed on, to be tagged and followed.
    if (!body || collider.isTrigger_) {
        placeStandalone(collider, body);
        return;
    }
    runtime.shapeScale = collider.gameObject().transform().lossyScale();
    runtime.shape = collider.createShape(runtime.shapeScale);
    if (!runtime.shape) {
        return;
    }
    runtime.placement = ColliderRuntime::Placement::Compound;
    runtime.body = Ref<Rigidbody>(body);
    std::vector<Ref<Collider>>& children = body->runtime_->tag.children;
    // Inserting in sorted position spares a sort: creation order 5 going into 2, 4, 9 lands before
    // 9.
    children.insert(std::upper_bound(children.begin(), children.end(), Ref<Collider>(collider), byCreation),
                    Ref<Collider>(collider));
    rebuildBody(*body);
}

void PhysicsWorld::placeStandalone(Collider& collider, Rigidbody* body) {
    ColliderRuntime& runtime = *collider.runtime_;
    const GameObject& object = collider.gameObject();
    // Controllers ignore their object's scale, which is also why syncCollider does not rebuild
    // them when it changes.
    runtime.shapeScale = collider.isController() ? glm::vec3(1.0f) : object.transform().lossyScale();
    runtime.shape = collider.createShape(runtime.shapeScale);
    if (!runtime.shape) {
        return;
    }
    physics_detail::ObjectTag& tag = runtime.tag;
    tag = {};
    tag.layer = object.layer();
    tag.isTrigger = collider.isTrigger_;
    tag.isController = collider.isController();
    tag.hasBody = body != nullptr;
    tag.bodyGroup = body ? physics_detail::bodyGroupOf(body->handleId()) : 0;
    tag.collider = Ref<Collider>(collider);

    runtime.object = std::make_unique<btCollisionObject>();
    btCollisionObject& bullet = *runtime.object;
    bullet.setCollisionShape(runtime.shape.get());
    // Bullet keeps the bare pointer. The tag is a member of the runtime that also owns the object,
    // so it must not be moved elsewhere while the object is in use.
    bullet.setUserPointer(&tag);
    int flags = collider.isTrigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    // An object attached to a body moves with it and a controller is moved by code, so both are
    // kinematic and kept awake; moveStandalone also asks whether a trigger is awake before leaving
    // its bounds for later.
    if (body || tag.isController) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        bullet.setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Static colliders sleep; bodies wake the pairs they are in.
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        bullet.setActivationState(ISLAND_SLEEPING);
    }
    bullet.setCollisionFlags(flags);
    runtime.body = Ref<Rigidbody>(body);
    runtime.placement = ColliderRuntime::Placement::Standalone;
    // The pose goes in before the object is added, because Bullet works out the first bounds from
    // the world transform at that moment.
    moveStandalone(collider);
    bullet_->dynamics().addCollisionObject(&bullet);
    runtime.world = &bullet_->dynamics();
}

// Undoes place for either kind of placement and drops the shapes. The pending flag is left alone,
// so the caller decides whether the collider is queued again.
void PhysicsWorld::unplace(Collider& collider) {
    ColliderRuntime& runtime = *collider.runtime_;
    if (runtime.placement == ColliderRuntime::Placement::Compound) {
        Rigidbody* body = runtime.body.get();
        runtime.placement = ColliderRuntime::Placement::None;
        runtime.body.reset();
        if (body && body->runtime_) {
            // The child leaves the list before the rebuild, so the new compound is made without
            // it. Its shape may be freed only afterwards, since a compound holds bare pointers to
            // its children.
            std::erase(body->runtime_->tag.children, Ref<Collider>(collider));
            rebuildBody(*body);
        }
    } else if (runtime.placement == ColliderRuntime::Placement::Standalone) {
        runtime.removeObject();
        runtime.placement = ColliderRuntime::Placement::None;
        runtime.body.reset();
    }
    runtime.shape.reset();
    runtime.replacement.reset();
}

void PhysicsWorld::rebuildBody(Rigidbody& body) {
    // Placed from its transform below, which holds any handed pose already.
    dropHanded(body);
    // Takes the body out of the world, builds a new compound around a new centre of mass, sets
    // mass and flags, and adds it back at its transform's pose. Bullet decides on adding how a
    // body is filtered and whether it is simulated, so these must not change while it is inside.
    physics_detail::BodyRuntime& runtime = *body.runtime_;
    btRigidBody& bullet = *runtime.body;
    if (runtime.world) {
        runtime.world->removeRigidBody(&bullet);
        runtime.world = nullptr;
    }
    const GameObject& object = body.gameObject();
    const Pose bodyPose = physics_detail::worldPose(object);
    std::vector<Ref<Collider>>& children = runtime.tag.children;
    for (const Ref<Collider>& child : children) {
        // Replacement shapes wait until the body is out of the world; swapping one in earlier
        // would free a shape that the compound in use still points to.
        if (child && child->runtime_ && child->runtime_->replacement) {
            child->runtime_->shape = std::move(child->runtime_->replacement);
        }
    }
    // After this, children[i], poses[i] and child i of the compound stand for the same collider,
    // which the loops below rely on.
    std::erase_if(children, [](const Ref<Collider>& child) {
        return !child || !child->runtime_ || !child->runtime_->shape;
    });

    // Child poses in the body's axes, and the automatic centre of mass from their volumes.
    glm::vec3 weighted(0.0f);
    float totalVolume = 0.0f;
    std::vector<Pose> poses;
    poses.reserve(children.size());
    for (const Ref<Collider>& ref : children) {
        const Collider& child = *ref;
        poses.push_back(physics_detail::relativePose(
            bodyPose, physics_detail::offsetPose(child.gameObject(), child.center())));
        const float volume = child.volume(child.runtime_->shapeScale);
        // Volume-weighted mean: volume 1 at x = 0 and volume 3 at x = 2 sum to 6 over a total of
        // 4, so the centre is at x = 1.5. Without volume it stays at the object's origin.
        weighted += poses.back().position * volume;
        totalVolume += volume;
    }
    glm::vec3 centerOfMass(0.0f);
    if (body.customCenterOfMass_) {
        centerOfMass = body.centerOfMass_;
    } else if (totalVolume > 0.0f) {
        centerOfMass = weighted / totalVolume;
    }

    std::unique_ptr<btCompoundShape> compound;
    if (!children.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
        for (std::size_t i = 0; i < children.size(); ++i) {
            // Bullet takes a body's origin as its centre of mass, so children shift the other way:
            // with the centre at 1.5, the child at 2 goes to 0.5 and the one at 0 to -1.5.
            compound->addChildShape(toBullet(poses[i].position - centerOfMass, poses[i].rotation),
                                    children[i]->runtime_->shape.get());
            children[i]->runtime_->stamp = physics_detail::relativeStamp(children[i]->gameObject(), object);
        }
        bullet.setCollisionShape(compound.get());
    } else {
        bullet.setCollisionShape(&runtime.emptyShape);
    }
    // Read before setMassProps, which marks a body of zero mass static. Writing these flags back
    // afterwards replaces that mark, so a kinematic body ends up kinematic and not static.
    int flags = bullet.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (body.isKinematic_) {
        bullet.setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        btVector3 inertia = cubeInertia(body.mass_);
        if (compound) {
            compound->calculateLocalInertia(body.mass_, inertia);
        }
        bullet.setMassProps(body.mass_, inertia);
    }
    bullet.setCollisionFlags(flags);
    // The previous compound is freed here, once the Bullet body already points to the new one or
    // to the empty shape.
    runtime.compound = std::move(compound);
    runtime.centerOfMass = centerOfMass;
    // Tells setupWheel that connection points measured from the old centre are out of date.
    ++runtime.comVersion;
    runtime.shapeScale = object.transform().lossyScale();
    runtime.tag.layer = object.layer();

    // The frame sits at the centre of mass: an unturned object at x = 10 with its centre at 1.5
    // gives 11.5. writeBack takes the same offset off again.
    const btTransform frame =
        toBullet(bodyPose.position + bodyPose.rotation * centerOfMass, bodyPose.rotation);
    bullet.setWorldTransform(frame);
    bullet.setInterpolationWorldTransform(frame);
    bullet.updateInertiaTensor();
    // Remembering the stamp keeps the next syncBody from taking this pose for a teleport.
    runtime.stamp = physics_detail::worldStamp(object);
    bullet_->dynamics().addRigidBody(&bullet);
    runtime.world = &bullet_->dynamics();
}

// A wheel has no shape; it joins the vehicle of the nearest body. Without a body it stays unplaced
// and no longer pending, until addBody finds it below a new body and queues it.
void PhysicsWorld::placeWheel(WheelCollider& wheel) {
    physics_detail::WheelRuntime& runtime = *wheel.runtime_;
    runtime.pending = false;
    Rigidbody* body = nearestBody(wheel.gameObject());
    if (!body) {
        return;
    }
    runtime.body = Ref<Rigidbody>(body);
    rebuildVehicle(*body);
}

void PhysicsWorld::unplaceWheel(WheelCollider& wheel) {
    physics_detail::WheelRuntime& runtime = *wheel.runtime_;
    Rigidbody* body = runtime.body.get();
    // Cleared before rebuildVehicle, which picks its wheels by this reference and would otherwise
    // take the wheel back in.
    runtime.body.reset();
    runtime.index = -1;
    runtime.rpm = 0.0f;
    if (body) {
        rebuildVehicle(*body);
    }
}

// Collects the wheels that name this body and numbers them from 0 in creation order, so a wheel
// that joins or leaves can change the index of the others. Without wheels the vehicle goes away.
void PhysicsWorld::rebuildVehicle(Rigidbody& body) {
    physics_detail::BodyRuntime& runtime = *body.runtime_;
    std::vector<WheelCollider*> wheels;
    for (const Ref<WheelCollider>& ref : wheels_) {
        if (WheelCollider* wheel = ref.get(); wheel && wheel->runtime_->body.get() == &body) {
            wheels.push_back(wheel);
        }
    }
    if (wheels.empty()) {
        runtime.vehicle.reset();
        return;
    }
    std::sort(wheels.begin(), wheels.end(), [](const WheelCollider* a, const WheelCollider* b) {
        return a->creationOrder_ < b->creationOrder_;
    });
    // An existing vehicle is kept and resized. Substeps come from the first wheel at creation;
    // later changes arrive through wheelSubstepsChanged.
    if (!runtime.vehicle) {
        runtime.vehicle =
            std::make_unique<physics_detail::Vehicle>(bullet_->dynamics(), *runtime.body, matrix_);
        const WheelCollider& first = *wheels.front();
        runtime.vehicle->setSubsteps(first.substepThreshold_, first.substepsBelow_, first.substepsAbove_);
    }
    runtime.vehicle->resize(static_cast<int>(wheels.size()));
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        wheels[i]->runtime_->index = static_cast<int>(i);
        // The stamp passed below then differs from the stored one, so setupWheel measures the
        // connection point afresh.
        wheels[i]->runtime_->stamp = 0;
        setupWheel(*wheels[i], physics_detail::relativeStamp(wheels[i]->gameObject(), body.gameObject()));
    }
}

} // namespace engine
