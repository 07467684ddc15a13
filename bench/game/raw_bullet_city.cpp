/*
 * Rebuilds the physics of a running engine as a plain Bullet world that can be stepped on its own.
 * The constructor copies bodies, colliders, triggers and wheels once; follow() then takes over the
 * poses, velocities and wheel inputs the engine has now, and step() advances the copy, with
 * kinematic bodies placed between their last two poses. Bullet objects carry an Info as user
 * pointer, from which the pair filter and the wheel rays read layer and owner. The world keeps raw
 * pointers, so shapes, meshes, bodies and vehicles are held in members for as long as it uses
 * them.
 */
#include "raw_bullet_city.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/physics/substepped_vehicle.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "support/step_raycaster.hpp"
#include "traffic/car_ai.hpp"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <map>

namespace game_bench {
namespace {

btVector3 toBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

btTransform toBullet(glm::vec3 position, glm::quat rotation) {
    // Bullet's quaternion takes w last, while glm's usual constructor takes it first, so the parts
    // are passed by name.
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), toBullet(position));
}

// Absolute values, so that a mirrored scale still gives a positive radius: (-2, 1, 0.5) gives 2.
float largest(glm::vec3 v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// The collider's shape at its object's world scale, centred on its own origin; nullptr for no shape.
std::unique_ptr<btCollisionShape> shapeOf(const engine::Collider& collider,
                                          std::vector<std::unique_ptr<btTriangleMesh>>& meshes) {
    const glm::vec3 scale = collider.gameObject().transform().lossyScale();
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        // Bullet wants half extents: size (2, 1, 4) at scale (1, -2, 1) gives (1, 1, 2).
        return std::make_unique<btBoxShape>(toBullet(glm::abs(box->size() * scale) * 0.5f));
    }
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
        return std::make_unique<btSphereShape>(sphere->radius() * largest(scale));
    }
    if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
        const float radius = capsule->radius() * std::max(std::abs(scale.x), std::abs(scale.z));
        // Bullet's capsule height is the distance between the centres of its two caps. Height 2
        // with radius 0.5 at scale 1 gives 1; a capsule shorter than its two caps gives 0, which
        // is a sphere.
        const float height = std::max(0.0f, capsule->height() * std::abs(scale.y) - 2.0f * radius);
        return std::make_unique<btCapsuleShape>(radius, height);
    }
    if (const auto* mesh = dynamic_cast<const engine::MeshCollider*>(&collider)) {
        if (mesh->indices().empty()) {
            return nullptr;
        }
        auto triangles = std::make_unique<btTriangleMesh>();
        const auto& vertices = mesh->vertices();
        const auto& indices = mesh->indices();
        // Three indices make a triangle; one or two left over at the end are ignored.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            triangles->addTriangle(toBullet(vertices[indices[i]] * scale),
                                   toBullet(vertices[indices[i + 1]] * scale),
                                   toBullet(vertices[indices[i + 2]] * scale));
        }
        auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
        // The BVH shape only refers to the triangle mesh, so the mesh goes to the caller's list
        // and has to outlive the shape.
        meshes.push_back(std::move(triangles));
        return shape;
    }
    return nullptr;
}

// World pose of the collider's centre.
btTransform poseOf(const engine::Collider& collider) {
    const engine::Transform& transform = collider.gameObject().transform();
    const glm::quat rotation = transform.rotation();
    // The centre is given in the object's space, so it is scaled first, then turned, then moved. A
    // centre of (0, 1, 0) at scale 2 without rotation lies 2 above the object.
    return toBullet(transform.position() + rotation * (collider.center() * transform.lossyScale()), rotation);
}

btTransform poseOf(const engine::GameObject& object) {
    return toBullet(object.transform().position(), object.transform().rotation());
}

} // namespace

// Decides which pairs the broadphase may form, from a copy of the engine's layer table taken at
// construction; later changes to the engine's table don't reach it. The table is a flat 32 by 32
// array, so layers have to lie between 0 and 31: layers 2 and 5 are looked up at 2 * 32 + 5 = 69.
class RawBulletCity::Filter final : public btOverlapFilterCallback {
public:
    explicit Filter(const engine::PhysicsWorld& physics) {
        for (int a = 0; a < 32; ++a) {
            for (int b = 0; b < 32; ++b) {
                collides_[static_cast<std::size_t>(a * 32 + b)] = physics.layersCollide(a, b);
            }
        }
    }
    bool collides(int a, int b) const { return collides_[static_cast<std::size_t>(a * 32 + b)]; }

    // Reads the Info of both objects without a null check, so the user pointer must be set before
    // an object is added to the world.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<const Info*>(
            static_cast<btCollisionObject*>(proxy0->m_clientObject)->getUserPointer());
        const auto* b = static_cast<const Info*>(
            static_cast<btCollisionObject*>(proxy1->m_clientObject)->getUserPointer());
        // Scenery and triggers without a body never need testing against each other.
        if (!a->hasBody && !b->hasBody) {
            return false;
        }
        // A trigger on a body carries that body's address, as the body itself does, so it meets
        // neither its own body nor that body's other triggers.
        if (a->body && a->body == b->body) {
            return false;
        }
        return collides(a->layer, b->layer);
    }

private:
    std::array<bool, 32 * 32> collides_{};
};

// Closest solid hit of a wheel's ray: not its own chassis, no trigger, layers that meet the chassis's.
class RawBulletCity::Raycaster final : public btVehicleRaycaster {
public:
    Raycaster(btDiscreteDynamicsWorld& world, const btRigidBody& chassis, const Filter& filter)
        : world_(world), chassis_(chassis), filter_(filter) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback final : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& from, const btVector3& to, const btRigidBody& chassis,
                     const Filter& filter)
                : ClosestRayResultCallback(from, to), chassis(chassis), filter(filter) {}
            // Replaces Bullet's test of collision groups, so rays follow the same layer table as
            // the pairs.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (object == &chassis || !object->hasContactResponse()) {
                    return false;
                }
                const auto* mine = static_cast<const Info*>(chassis.getUserPointer());
                const auto* theirs = static_cast<const Info*>(object->getUserPointer());
                return filter.collides(mine->layer, theirs->layer);
            }
            const btRigidBody& chassis;
            const Filter& filter;
        } callback(from, to, chassis_, filter_);
        // Counts the rays that reach the world; bulletCounts() adds them up over the vehicles.
        ++casts_;
        world_.rayTest(from, to, callback);
        if (!callback.hasHit()) {
            return nullptr;
        }
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        result.m_distFraction = callback.m_closestHitFraction;
        // Bullet's vehicle takes a non-null result as ground under the wheel. The cast is needed
        // because the interface hands back a plain void pointer.
        return const_cast<btCollisionObject*>(callback.m_collisionObject);
    }

    std::uint64_t casts() const { return casts_; }

private:
    btDiscreteDynamicsWorld& world_;
    const btRigidBody& chassis_;
    const Filter& filter_;
    std::uint64_t casts_ = 0;
};

// The car AI's sub-steps on one set of rays and one placing of the wheels per step, as our layer does them.
class RawBulletCity::SubsteppedVehicle final : public btActionInterface {
public:
    SubsteppedVehicle(const btRaycastVehicle::btVehicleTuning& tuning, btRigidBody& chassis,
                      Raycaster& raycaster, bool substepped)
        : rays_(raycaster), vehicle_(tuning, &chassis, &rays_), chassis_(chassis), substepped_(substepped) {
        // Axis indices for right, up and forward: x, y and z.
        vehicle_.setCoordinateSystem(0, 1, 2);
    }
    // The world calls this in each of its steps, because the constructor adds the vehicle as an
    // action. The chassis speed picks the number of sub-steps below or above the threshold; a car
    // not chosen for sub-stepping does the whole step in one.
    void updateAction(btCollisionWorld*, btScalar seconds) override {
        rays_.newStep();
        const bool slow = chassis_.getLinearVelocity().length() < CarAI::kSubstepSpeedThreshold;
        const int steps = substepped_ ? (slow ? CarAI::kSubstepsBelow : CarAI::kSubstepsAbove) : 1;
        vehicle_.substepped(seconds, steps);
        substeps_ += static_cast<std::uint64_t>(steps);
    }
    std::uint64_t substeps() const { return substeps_; }
    void debugDraw(btIDebugDraw*) override {}
    btRaycastVehicle& vehicle() { return vehicle_; }

private:
    bench::StepRaycaster rays_;
    engine::physics_detail::SubsteppedVehicle vehicle_;
    btRigidBody& chassis_;
    bool substepped_;
    std::uint64_t substeps_ = 0;
};

// Builds in three passes that lean on each other: bodies with their compounds, then triggers and
// scenery, which look up their owner among the bodies, then wheels, which need the chassis with
// its pose and mass.
RawBulletCity::RawBulletCity(engine::Engine& engine,
                             const std::vector<const engine::GameObject*>& substeppedCars)
    : filter_(std::make_unique<Filter>(engine.system<engine::PhysicsWorld>())),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    // With a callback set, Bullet's pair cache asks it instead of comparing groups and masks. It
    // is set before the first object goes in, since adding objects already forms pairs.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // Stretches the box of a moving object ahead in its direction of motion, so the tree is
    // updated less often, at the price of more candidate pairs.
    broadphase_->m_prediction = 2.0f;
    // Only active objects get their bounds recomputed in a step. The activation states set further
    // down rely on this.
    world_->setForceUpdateAllAabbs(false);
    const glm::vec3 gravity = engine.system<engine::PhysicsWorld>().gravity();
    world_->setGravity(toBullet(gravity));

    const auto info = [this](int layer, bool hasBody, const void* body) {
        // Held by unique_ptr, so the address given to Bullet stays valid when the vector grows.
        infos_.push_back(std::make_unique<Info>(Info{layer, hasBody, body}));
        return infos_.back().get();
    };

    // Bodies first, with the solid colliders that make up their compounds.
    std::map<const engine::Rigidbody*, btRigidBody*> bodyOf;
    const std::vector<engine::Collider*> colliders = engine.findComponents<engine::Collider>();
    for (engine::Rigidbody* body : engine.findComponents<engine::Rigidbody>()) {
        if (!body->isActiveAndEnabled()) {
            continue;
        }
        const btTransform frame = poseOf(body->gameObject());
        auto compound = std::make_unique<btCompoundShape>(true);
        for (const engine::Collider* collider : colliders) {
            // Triggers are left to the second pass: a compound responds to contacts as a whole, so
            // a trigger inside it would turn solid.
            if (!collider->isActiveAndEnabled() || collider->isTrigger() ||
                collider->attachedRigidbody() != body) {
                continue;
            }
            if (std::unique_ptr<btCollisionShape> shape = shapeOf(*collider, meshes_)) {
                // The child's pose is relative to the body: a body at x = 10 with a collider
                // centred at x = 12, both unrotated, gives an offset of 2.
                compound->addChildShape(frame.inverse() * poseOf(*collider), shape.get());
                shapes_.push_back(std::move(shape));
            }
        }
        // Zero mass is how Bullet marks a body that forces don't move.
        const float mass = body->isKinematic() ? 0.0f : body->mass();
        btVector3 inertia(0, 0, 0);
        // Without shapes or mass the inertia stays zero, which Bullet treats as a body that torque
        // can't turn.
        if (mass > 0.0f && compound->getNumChildShapes() > 0) {
            compound->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo construction(mass, nullptr, compound.get(), inertia);
        auto bullet = std::make_unique<btRigidBody>(construction);
        bullet->setWorldTransform(frame);
        // Bullet derives a kinematic body's velocity from the gap between these two transforms, so
        // they must start equal or the first step would see a jump from the origin.
        bullet->setInterpolationWorldTransform(frame);
        bullet->setUserPointer(info(body->gameObject().layer(), true, bullet.get()));
        bullet->setActivationState(DISABLE_DEACTIVATION);
        // Bullet's damping lies between 0 and 1, so a drag of 3 becomes 1.
        bullet->setDamping(std::clamp(body->drag(), 0.0f, 1.0f), std::clamp(body->angularDrag(), 0.0f, 1.0f));
        if (body->isKinematic()) {
            bullet->setCollisionFlags(bullet->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            const TrafficVehicle* vehicle = body->gameObject().getComponent<TrafficVehicle>();
            // A driving traffic vehicle goes to laneCars_ if that accepts it. Other kinematic
            // bodies are moved by step(); with both poses equal they stand still until follow()
            // brings a new one.
            if (!vehicle || !vehicle->driving() || !laneCars_.add(*bullet, *vehicle)) {
                kinematic_.push_back(
                    {bullet.get(), engine::Ref<engine::GameObject>(body->gameObject()), frame, frame});
            }
        } else {
            moving_.push_back({bullet.get(), engine::Ref<engine::Rigidbody>(*body)});
        }
        // The rotation is locked only if the whole mask is set; a body with a single frozen axis
        // still turns freely here.
        if ((body->constraints() & engine::kFreezeRotation) == engine::kFreezeRotation) {
            bullet->setAngularFactor(0.0f);
        }
        world_->addRigidBody(bullet.get());
        // Has to come after addRigidBody(), which gives a dynamic body the world's gravity and
        // would undo the zero.
        if (!body->useGravity()) {
            bullet->setGravity(btVector3(0, 0, 0));
        }
        bullet->setLinearVelocity(toBullet(body->velocity()));
        bodyOf[body] = bullet.get();
        shapes_.push_back(std::move(compound));
        bodies_.push_back(std::move(bullet));
    }

    // Static scenery and triggers, each an object of its own.
    for (const engine::Collider* collider : colliders) {
        if (!collider->isActiveAndEnabled()) {
            continue;
        }
        const engine::Rigidbody* body = collider->attachedRigidbody();
        // Solid colliders of a body belong to its compound and would otherwise appear twice.
        if (body && !collider->isTrigger()) {
            continue;
        }
        std::unique_ptr<btCollisionShape> shape = shapeOf(*collider, meshes_);
        if (!shape) {
            continue;
        }
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(poseOf(*collider));
        int flags = collider->isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
        btRigidBody* owner = body ? bodyOf[body] : nullptr;
        if (owner) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            object->setActivationState(DISABLE_DEACTIVATION);
            // Bullet doesn't carry this object along with its owner, so the offset is kept and
            // step() and follow() place it anew.
            attached_.push_back(
                {object.get(), owner, owner->getWorldTransform().inverse() * poseOf(*collider)});
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            // Scenery sleeps from the start, so its bounds are not recomputed in each step.
            object->setActivationState(ISLAND_SLEEPING);
        }
        object->setCollisionFlags(flags);
        object->setUserPointer(info(collider->gameObject().layer(), owner != nullptr, owner));
        world_->addCollisionObject(object.get());
        shapes_.push_back(std::move(shape));
        objects_.push_back(std::move(object));
    }

    // The wheels of each body, on one vehicle per body.
    std::map<btRigidBody*, std::vector<engine::WheelCollider*>> wheelsOf;
    std::map<btRigidBody*, bool> substepped;
    for (engine::WheelCollider* wheel : engine.findComponents<engine::WheelCollider>()) {
        const engine::Rigidbody* body = wheel->attachedRigidbody();
        if (wheel->isActiveAndEnabled() && body && bodyOf.count(body)) {
            wheelsOf[bodyOf[body]].push_back(wheel);
            substepped[bodyOf[body]] = std::find(substeppedCars.begin(), substeppedCars.end(),
                                                 &body->gameObject()) != substeppedCars.end();
        }
    }
    for (auto& [chassis, wheels] : wheelsOf) {
        // Recovers the mass from its inverse. The floor avoids a division by zero: a kinematic
        // chassis, with an inverse of 0, counts as 1,000,000.
        const float mass = 1.0f / std::max(chassis->getInvMass(), 1e-6f);
        // One raycaster per vehicle, because each leaves out its own chassis and keeps its own
        // count.
        raycasters_.push_back(std::make_unique<Raycaster>(*world_, *chassis, *filter_));
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_maxSuspensionForce = 1.0e7f;
        vehicles_.push_back(
            std::make_unique<SubsteppedVehicle>(tuning, *chassis, *raycasters_.back(), substepped[chassis]));
        btRaycastVehicle& vehicle = vehicles_.back()->vehicle();
        const btTransform inverse = chassis->getWorldTransform().inverse();
        for (engine::WheelCollider* wheel : wheels) {
            const engine::Transform& transform = wheel->gameObject().transform();
            const glm::vec3 centre = transform.position() + transform.rotation() * wheel->center();
            // Hub position in the chassis's frame, suspension pointing down and axle along
            // negative x.
            btWheelInfo& info =
                vehicle.addWheel(inverse * toBullet(centre), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                 wheel->suspensionDistance(), wheel->radius(), tuning, false);
            // Bullet wants this travel in centimetres: 0.3 becomes 30.
            info.m_maxSuspensionTravelCm = wheel->suspensionDistance() * 100.0f;
            // Bullet multiplies spring and damper forces by the chassis mass, so both are divided
            // by it first: a spring of 30000 on a mass of 1500 gives 20.
            info.m_suspensionStiffness = wheel->suspensionSpring() / mass;
            info.m_wheelsDampingCompression = wheel->suspensionDamper() / mass;
            info.m_wheelsDampingRelaxation = wheel->suspensionDamper() / mass;
            info.m_frictionSlip = wheel->frictionSlip();
            // Torque over radius is the force at the tyre: 300 at a radius of 0.3 gives 1000.
            info.m_engineForce = wheel->motorTorque() / wheel->radius();
            // Bullet takes the brake as a limit on impulse, not as a force: a torque of 600 at
            // radius 0.3 gives 2000 * 0.02 = 40.
            info.m_brake = wheel->brakeTorque() / wheel->radius() * 0.02f;
            info.m_steering = -glm::radians(wheel->steerAngle());
            // Keeps the index, not the reference, since adding another wheel may move Bullet's
            // wheel array.
            wheels_.push_back(
                {&vehicle, vehicle.getNumWheels() - 1, engine::Ref<engine::WheelCollider>(*wheel)});
        }
        world_->addAction(vehicles_.back().get());
    }
}

// Takes everything out while it still exists: the world doesn't own what was added, and removing
// an object also clears its pairs and contacts.
RawBulletCity::~RawBulletCity() {
    for (auto& vehicle : vehicles_) {
        world_->removeAction(vehicle.get());
    }
    for (auto& object : objects_) {
        world_->removeCollisionObject(object.get());
    }
    for (auto& body : bodies_) {
        world_->removeRigidBody(body.get());
    }
}

// Advances the copy by one step. The share along runs from 0, the pose before the last follow(),
// to 1, the pose it brought; at 0.25 a body going from x = 0 to x = 4 is put at 1. Kinematic poses
// must be set before the simulation so that it sees their motion, and triggers are placed after
// it, once their owners have moved.
void RawBulletCity::step(float seconds, float along) {
    laneCars_.step(seconds);
    for (const Kinematic& kinematic : kinematic_) {
        const btQuaternion rotation = kinematic.from.getRotation().slerp(kinematic.to.getRotation(), along);
        const btVector3 position = kinematic.from.getOrigin().lerp(kinematic.to.getOrigin(), along);
        kinematic.body->setWorldTransform(btTransform(rotation, position));
    }
    // With zero as the maximum of sub-steps Bullet makes exactly one step of the given length,
    // without saving up time or interpolating.
    world_->stepSimulation(seconds, 0, seconds);
    for (const Attached& trigger : attached_) {
        trigger.object->setWorldTransform(trigger.body->getWorldTransform() * trigger.local);
    }
}

void RawBulletCity::follow() {
    laneCars_.follow();
    for (Kinematic& kinematic : kinematic_) {
        // The old goal becomes the start of the next stretch. If the source object is gone, both
        // poses stay equal and the body stands still.
        kinematic.from = kinematic.to;
        if (const engine::GameObject* object = kinematic.object.get()) {
            kinematic.to = poseOf(*object);
        }
    }
    // Dynamic bodies are set back to the engine's state, so what the two simulations differ by
    // doesn't build up from one call to the next.
    for (const Moving& moving : moving_) {
        if (const engine::Rigidbody* source = moving.source.get()) {
            const btTransform frame = poseOf(source->gameObject());
            moving.body->setWorldTransform(frame);
            moving.body->setInterpolationWorldTransform(frame);
            moving.body->setLinearVelocity(toBullet(source->velocity()));
            moving.body->setAngularVelocity(toBullet(source->angularVelocity()));
        }
    }
    for (const Attached& trigger : attached_) {
        trigger.object->setWorldTransform(trigger.body->getWorldTransform() * trigger.local);
    }
    // Only the driver's inputs are refreshed; suspension and friction keep the values from
    // construction.
    for (const Wheel& wheel : wheels_) {
        if (const engine::WheelCollider* source = wheel.source.get()) {
            btWheelInfo& info = wheel.vehicle->getWheelInfo(wheel.index);
            info.m_engineForce = source->motorTorque() / source->radius();
            info.m_brake = source->brakeTorque() / source->radius() * 0.02f;
            info.m_steering = -glm::radians(source->steerAngle());
        }
    }
}

int RawBulletCity::objectCount() const {
    return world_->getNumCollisionObjects();
}

// Objects, pairs, manifolds and contacts describe this moment, while wheel rays and sub-steps are
// totals since construction: take the difference of two calls for a stretch of steps.
engine::PhysicsWorld::BulletCounts RawBulletCity::bulletCounts() const {
    engine::PhysicsWorld::BulletCounts counts;
    counts.objects = world_->getNumCollisionObjects();
    for (int i = 0; i < counts.objects; ++i) {
        counts.awake += world_->getCollisionObjectArray()[i]->isActive() ? 1 : 0;
    }
    counts.pairs = broadphase_->getOverlappingPairCache()->getNumOverlappingPairs();
    counts.manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < counts.manifolds; ++m) {
        counts.contacts += dispatcher_->getManifoldByIndexInternal(m)->getNumContacts();
    }
    for (const auto& rays : raycasters_) {
        counts.wheelRays += rays->casts();
    }
    for (const auto& vehicle : vehicles_) {
        counts.wheelSubsteps += vehicle->substeps();
    }
    return counts;
}

} // namespace game_bench
