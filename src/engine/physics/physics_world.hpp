#pragma once
// The rigid-body world of one engine, on Bullet. Get it with engine.system<PhysicsWorld>(); bodies,
// colliders, wheels and character controllers join it while they are enabled.
//
// One physics step (the engine's fixed step, after every onPhysicsStep):
// 1. objects moved from code since the last step are copied into Bullet: bodies are teleported (velocities
//    kept), static colliders and attached triggers follow their objects. Only the subtrees with a change
//    since the last step are visited (Transform's change stamps); poses handed over by
//    Rigidbody::moveKinematic are written straight, and a subtree whose only change was such a move is
//    passed by;
// 2. exactly one Bullet step of the fixed length (no internal sub-steps; vehicles may sub-step their
//    wheels, see WheelCollider);
// 3. dynamic bodies write their world pose back into their transforms;
// 4. trigger and collision callbacks are delivered, never from inside Bullet.
//
// Callbacks go to the live components of the collider's object and, when the collider is part of or
// attached to a body on another object, to the body's object too. Per pair of colliders:
// - onTriggerEnter(other) once when the shapes start to overlap (penetration ≥ 0), onTriggerExit(other)
//   once when they stop;
// - onCollisionEnter on the first step of contact (separation ≤ 1 cm), onCollisionStay on every later step
//   of it, onCollisionExit after it;
// - contacts need a body on at least one side (kinematic bodies and triggers attached to a body count;
//   character controllers meet triggers and bodies but not static colliders); pieces of one body never
//   touch each other; layers filter both (see setLayerCollision).
// Within a step: trigger events first, then collision events, pairs ordered by their colliders' creation
// (a collider hears of the others in their creation order); both sides of a pair are told, the older
// collider first. Disabling, deactivating or destroying a collider sends its exits at that moment, from
// inside the deactivation (from inside a callback: right after the event being handled); objects being
// deactivated hear nothing. Scene unloading sends none; an engine shutting down does, to the objects it
// destroys later. Receivers may deactivate or destroy anything while handling an event.
#include "engine/core/engine_system.hpp"
#include "engine/core/handle.hpp"
#include "engine/physics/collision_matrix.hpp"
#include "engine/physics/raycast_hit.hpp"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include <vector>

class btRigidBody;

namespace engine {

class CharacterController;
class Collider;
class Engine;
class GameObject;
class Rigidbody;
class Transform;
class WheelCollider;

namespace physics_detail {
class BulletWorld;
class ContactTracker;
} // namespace physics_detail

class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    void physicsStep(float stepSeconds) override;
    void sceneUnloading() override;
    void sceneLoaded(std::string_view name) override;

    // m/s². Default (0, -9.81, 0).
    glm::vec3 gravity() const { return gravity_; }
    void setGravity(glm::vec3 metresPerSecondSquared);

    // Whether objects on layers a and b (0..31) touch: contacts, triggers, vehicle wheels and character
    // controllers follow it. Every pair collides by default. Out-of-range layers are refused with an error.
    void setLayerCollision(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;
    const CollisionMatrix& collisionMatrix() const { return matrix_; }

    // The first collider along the ray from `origin` along `direction` (any length but zero) within
    // `maxDistance` metres (capped at 100 km) whose own object's layer is in `layerMask`. Triggers are
    // skipped unless asked for; a ray starting inside a shape does not hit that shape. Fills `hit` and
    // gives true on a hit. The ray meets the world as the last physics step left it: colliders added,
    // moved or changed since then count from the next step on, or after syncTransforms().
    bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                 RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore);
    bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit) {
        return raycast(origin, direction, maxDistance, kAllLayers, hit);
    }
    // Copies what changed since the last step into Bullet now (step 1 above), for ray casts that must
    // see it.
    void syncTransforms();

    // What is in the world now, for tools and tests.
    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }
    // Bullet's own tallies as the last step left them: its collision objects and those of them awake
    // (whose bounds Bullet refreshes every step), the pairs its broadphase let through, the contact
    // manifolds of those pairs and the contact points in them.
    struct BulletCounts {
        int objects = 0;
        int awake = 0;
        int pairs = 0;
        int manifolds = 0;
        int contacts = 0;
        // Since the world began, over the vehicles in it now: wheel rays cast, wheel updates run.
        std::uint64_t wheelRays = 0;
        std::uint64_t wheelSubsteps = 0;
    };
    BulletCounts bulletCounts() const;
    // Bodies whose pose the last copy into Bullet (step 1 above) wrote: handed poses and teleports.
    std::size_t bodyPosesWritten() const { return bodyPosesWritten_; }

private:
    friend class CharacterController;
    friend class Collider;
    friend class Rigidbody;
    friend class WheelCollider;

    // Registration, while components are enabled (physics_world_registry.cpp).
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void bodyChanged(Rigidbody& body);
    void addWheel(WheelCollider& wheel);
    void removeWheel(WheelCollider& wheel);
    void wheelSubstepsChanged(WheelCollider& wheel);
    // The bodies and colliders in the world on one object, so the sync finds them without looking
    // through the object's components.
    struct ObjectPhysics {
        std::vector<Ref<Rigidbody>> bodies;
        std::vector<Ref<Collider>> colliders;
        // The subtree change stamp of the object's last moveKinematic when that move was the only change
        // in its subtree since the last sync and its body carries nothing else: the sync, which has the
        // pose already, then passes the subtree by while the stamp still matches. Zero otherwise.
        std::uint64_t handedAt = 0;
    };
    ObjectPhysics& onObject(const GameObject& object);
    // Keeps physicsBelow_ for a body or collider on `object` joining (+1) or leaving (-1) the world.
    void countBelow(const GameObject& object, int change);
    // Counts physicsBelow_ afresh, after objects have changed parents.
    void recountBelow();
    bool physicsBelow(const GameObject& object) const;

    // Placement of colliders and wheels (physics_world_placement.cpp).
    Rigidbody* nearestBody(const GameObject& object) const;
    void place(Collider& collider);
    void unplace(Collider& collider);
    void placeStandalone(Collider& collider, Rigidbody* body);
    // Rebuilds the body's compound, mass, inertia and pose from its children and settings. Children with
    // a replacement shape take it here, once Bullet no longer holds the old one.
    void rebuildBody(Rigidbody& body);
    void placeWheel(WheelCollider& wheel);
    void unplaceWheel(WheelCollider& wheel);
    void rebuildVehicle(Rigidbody& body);
    // `stamp`: the wheel's pose stamp relative to its body now.
    void setupWheel(WheelCollider& wheel, std::uint64_t stamp);

    // Keeping Bullet and the transforms in step (physics_world_sync.cpp).
    void synchronize();
    void resolvePending();
    // Syncs the bodies and colliders on `object` and below it that changed after tick `since`.
    void syncMovedBelow(const GameObject& object, std::uint64_t since, bool ancestorMoved);
    void syncComponentsOn(const GameObject& object);
    void syncBody(Rigidbody& body);
    // Syncs every kinematic body and every collider on `object` and below it.
    void syncCarriedBelow(const GameObject& object);
    void syncCollider(Collider& collider);
    void syncWheels();
    // Rigidbody::moveKinematic, for a kinematic body in the world, once its transform holds the pose.
    // `before`: its subtree change stamp before that move.
    void handOver(Rigidbody& body, std::uint64_t before);
    // Writes the poses handed over by moveKinematic into Bullet.
    void syncHanded();
    // Takes back the body's handed pose, if any: it is being placed from its transform instead.
    void dropHanded(Rigidbody& body);
    // Whether the body's subtree holds nothing in the world but the body and its compound.
    bool carriesOnlyItself(const Rigidbody& body) const;
    // Whether the object's last moveKinematic is still the only change in its subtree since the last sync.
    bool handedUntouched(const GameObject& object) const;
    // The bodies Bullet moves (not kinematic), in the order of bodies_.
    const std::vector<Ref<Rigidbody>>& dynamicBodies();
    void writeBack();
    void afterWriteBack();
    void teleportBody(Rigidbody& body);
    // Sets the body in Bullet to its object's world pose.
    void writeBodyPose(Rigidbody& body);
    void recordBodyPose(Rigidbody& body);
    void updateBodyDamping(Rigidbody& body) const;
    void moveStandalone(Collider& collider);

    Engine& engine_;
    CollisionMatrix matrix_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    float stepSeconds_;
    std::unique_ptr<physics_detail::BulletWorld> bullet_;
    std::unique_ptr<physics_detail::ContactTracker> tracker_;
    std::vector<Ref<Rigidbody>> bodies_;
    // Gathered again after any body joined, left or changed its settings.
    std::vector<Ref<Rigidbody>> dynamicBodies_;
    bool dynamicBodiesStale_ = true;
    std::vector<Ref<Collider>> colliders_;
    std::vector<Ref<WheelCollider>> wheels_;
    std::vector<Ref<Collider>> pendingColliders_;
    std::vector<Ref<WheelCollider>> pendingWheels_;
    // Bodies moved by moveKinematic since the last sync, with what the sync needs of them at hand: it
    // touches nothing else of the body. `body` is cleared when the body is placed from its transform
    // first or leaves.
    struct HandedPose {
        btRigidBody* body = nullptr;
        const Transform* transform = nullptr; // its world pose, worked out at the hand-off
        glm::vec3 centerOfMass{0.0f};
    };
    std::vector<HandedPose> handed_;
    std::uint64_t handedRound_ = 1; // grows at every sync, see BodyRuntime::handedRound
    std::size_t bodyPosesWritten_ = 0;
    std::uint64_t syncedAt_ = 0;           // Transform's change stamp when Bullet last matched the scene
    std::vector<ObjectPhysics> onObjects_; // by the object's handle index
    // Bodies and colliders in the world on each object and below it, by the object's handle index, as of
    // GameObject::reparentCount() == countedReparents_: the sync skips subtrees without any.
    std::vector<std::int32_t> physicsBelow_;
    std::uint64_t countedReparents_ = 0;
    // The roots with bodies or colliders below them, in the engine's order: the sync walks only these.
    // Gathered again after any count changed.
    std::vector<Ref<GameObject>> physicsRoots_;
    bool physicsRootsStale_ = true;
    bool matrixChanged_ = false;
    bool aabbsStale_ = false;
    bool unloading_ = false;
};

} // namespace engine
