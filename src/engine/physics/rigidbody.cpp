/*
 * Bridges a body's settings to its Bullet counterpart, which exists only while runtime_ is set.
 * Setters store the value in the component first and then, if there is a runtime, have
 * PhysicsWorld carry it over, so settings made while disabled are kept. Velocities live in the
 * fields while the body is out of the world and in Bullet while it is in it. Pose setters write
 * the transform before they notify the world.
 */
#include "engine/physics/rigidbody.hpp"

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/bullet_math.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/runtime.hpp"

#include <cmath>

namespace engine {

// Writable fields go through the public setters, so a value from a tool gets the same clamping and
// world update as one from code. Fields given just a getter have no write path here.
void Rigidbody::describe(ClassBuilder& c) {
    c.field(
        "mass", [](const Rigidbody& b) { return b.mass(); }, [](Rigidbody& b, float kg) { b.setMass(kg); });
    c.field(
        "useGravity", [](const Rigidbody& b) { return b.useGravity(); },
        [](Rigidbody& b, bool use) { b.setUseGravity(use); });
    c.field(
        "isKinematic", [](const Rigidbody& b) { return b.isKinematic(); },
        [](Rigidbody& b, bool kinematic) { b.setIsKinematic(kinematic); });
    c.field("drag", [](const Rigidbody& b) { return b.drag(); });
    c.field("angularDrag", [](const Rigidbody& b) { return b.angularDrag(); });
    c.field(
        "velocity", [](const Rigidbody& b) { return b.velocity(); },
        [](Rigidbody& b, glm::vec3 v) { b.setVelocity(v); });
    c.field("angularVelocity", [](const Rigidbody& b) { return b.angularVelocity(); });
    c.field("centerOfMass", [](const Rigidbody& b) { return b.centerOfMass(); });
    c.field("position", [](const Rigidbody& b) { return b.position(); });
}
namespace {

// Stays above zero because Bullet treats a mass of 0 as a static body.
constexpr float kMinMass = 1.0e-4f;

using physics_detail::toBullet;
using physics_detail::toGlm;

} // namespace

// Velocities are read through the getters because the source's fields may be stale while it is
// simulated; a kinematic source in the world therefore yields zero. runtime_ is not copied, so the
// copy starts outside the world.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), mass_(other.mass_), useGravity_(other.useGravity_), isKinematic_(other.isKinematic_),
      drag_(other.drag_), angularDrag_(other.angularDrag_), constraints_(other.constraints_),
      customCenterOfMass_(other.customCenterOfMass_), centerOfMass_(other.centerOfMass_),
      velocity_(other.velocity()), angularVelocity_(other.angularVelocity()) {}

// Constructor and destructor are defined here, where BodyRuntime is complete; the header only
// declares it, and unique_ptr needs the full type to delete it.
Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::onEnable() {
    engine().system<PhysicsWorld>().addBody(*this);
}

void Rigidbody::onDisable() {
    // Looked up with a null check, so disabling does nothing when there is no physics world.
    if (PhysicsWorld* world = engine().findSystem<PhysicsWorld>()) {
        world->removeBody(*this);
    }
}

void Rigidbody::setMass(float kilograms) {
    // The negated comparison also catches NaN, which fails every ordering test. Infinity passes it
    // and is caught by isfinite; both end up at kMinMass, as do 0 and negative masses.
    if (!(kilograms >= kMinMass) || !std::isfinite(kilograms)) {
        log::warning("Rigidbody on \"" + gameObject().name() + "\": mass " + std::to_string(kilograms) +
                     " raised to " + std::to_string(kMinMass));
        kilograms = kMinMass;
    }
    mass_ = kilograms;
    // A runtime exists only while the body is in the world, so the lookup is used without a null
    // check here and in the setters below.
    if (runtime_) {
        engine().findSystem<PhysicsWorld>()->bodyChanged(*this);
    }
}

void Rigidbody::setUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (runtime_) {
        engine().findSystem<PhysicsWorld>()->bodyChanged(*this);
    }
}

void Rigidbody::setIsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    if (runtime_) {
        engine().findSystem<PhysicsWorld>()->bodyChanged(*this);
    }
}

void Rigidbody::setDrag(float perSecond) {
    // With 0 as the first argument, NaN becomes 0 just as negative values do, since std::max
    // returns its first argument when the comparison is false.
    drag_ = std::max(0.0f, perSecond);
    if (runtime_) {
        engine().findSystem<PhysicsWorld>()->bodyChanged(*this);
    }
}

void Rigidbody::setAngularDrag(float perSecond) {
    angularDrag_ = std::max(0.0f, perSecond);
    if (runtime_) {
        engine().findSystem<PhysicsWorld>()->bodyChanged(*this);
    }
}

void Rigidbody::setConstraints(std::uint32_t constraints) {
    constraints_ = constraints;
    if (runtime_) {
        engine().findSystem<PhysicsWorld>()->bodyChanged(*this);
    }
}

glm::vec3 Rigidbody::velocity() const {
    if (!runtime_) {
        return velocity_;
    }
    return isKinematic_ ? glm::vec3(0.0f) : toGlm(runtime_->body->getLinearVelocity());
}

void Rigidbody::setVelocity(glm::vec3 metresPerSecond) {
    if (!runtime_) {
        velocity_ = metresPerSecond;
    } else if (!isKinematic_) {
        // The product is per component, so an axis with linear factor 0 gets no speed: (3, 1, 2)
        // with factor (1, 0, 1) sets (3, 0, 2).
        runtime_->body->setLinearVelocity(toBullet(metresPerSecond) * runtime_->body->getLinearFactor());
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (!runtime_) {
        return angularVelocity_;
    }
    return isKinematic_ ? glm::vec3(0.0f) : toGlm(runtime_->body->getAngularVelocity());
}

void Rigidbody::setAngularVelocity(glm::vec3 radiansPerSecond) {
    if (!runtime_) {
        angularVelocity_ = radiansPerSecond;
    } else if (!isKinematic_) {
        runtime_->body->setAngularVelocity(toBullet(radiansPerSecond) * runtime_->body->getAngularFactor());
    }
}

// Bullet divides forces and impulses by the mass, so the modes that ignore mass multiply by it
// first. With mass 2, an acceleration of 5 becomes 10 N, and a velocity change of 3 becomes an
// impulse of 6 N·s. Calls outside the world are dropped, not kept for later.
void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
    if (!runtime_ || isKinematic_) {
        return;
    }
    btRigidBody& body = *runtime_->body;
    switch (mode) {
    case ForceMode::Force:
        body.applyCentralForce(toBullet(force));
        break;
    case ForceMode::Acceleration:
        body.applyCentralForce(toBullet(force * mass_));
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(toBullet(force));
        break;
    case ForceMode::VelocityChange:
        body.applyCentralImpulse(toBullet(force * mass_));
        break;
    }
}

void Rigidbody::addRelativeForce(glm::vec3 force, ForceMode mode) {
    addForce(rotation() * force, mode);
}

glm::vec3 Rigidbody::centerOfMass() const {
    if (runtime_) {
        return runtime_->centerOfMass;
    }
    // The centre derived from colliders is known only to the runtime, so without one a body with
    // no custom centre reports zero.
    return customCenterOfMass_ ? centerOfMass_ : glm::vec3(0.0f);
}

void Rigidbody::setCenterOfMass(glm::vec3 local) {
    customCenterOfMass_ = true;
    centerOfMass_ = local;
    if (runtime_) {
        // Bullet's body frame sits at the centre of mass, so a new centre shifts the shapes within
        // that frame; hence a rebuild instead of bodyChanged.
        engine().findSystem<PhysicsWorld>()->rebuildBody(*this);
    }
}

void Rigidbody::resetCenterOfMass() {
    customCenterOfMass_ = false;
    if (runtime_) {
        engine().findSystem<PhysicsWorld>()->rebuildBody(*this);
    }
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (runtime_) {
        return toGlm(runtime_->body->getCenterOfMassPosition());
    }
    return position() + rotation() * centerOfMass();
}

glm::vec3 Rigidbody::position() const {
    if (!runtime_) {
        return transform().position();
    }
    const btTransform& frame = runtime_->body->getWorldTransform();
    // Steps back from Bullet's origin, the centre of mass, to the object's origin. Unrotated, with
    // the centre at (0, -0.5, 0) and Bullet's origin at height 1, the object is at height 1.5.
    return toGlm(frame.getOrigin()) - toGlm(frame.getRotation()) * runtime_->centerOfMass;
}

glm::quat Rigidbody::rotation() const {
    if (!runtime_) {
        return transform().rotation();
    }
    return toGlm(runtime_->body->getWorldTransform().getRotation());
}

void Rigidbody::setPosition(glm::vec3 worldPosition) {
    transform().setPosition(worldPosition);
    if (runtime_) {
        engine().findSystem<PhysicsWorld>()->teleportBody(*this);
    }
}

void Rigidbody::setRotation(glm::quat worldRotation) {
    if (!runtime_) {
        transform().setRotation(worldRotation);
        return;
    }
    // The transform holds the latest pose: a body writes back after every step, and a move from code
    // since then must not be undone.
    transform().setRotation(worldRotation);
    engine().findSystem<PhysicsWorld>()->teleportBody(*this);
}

void Rigidbody::moveKinematic(glm::vec3 worldPosition, glm::quat worldRotation) {
    Transform& moved = transform();
    // Must be read before the move, which can change it; handOver receives the value from before.
    const std::uint64_t before = moved.subtreeChangeStamp();
    moved.setPositionAndRotation(worldPosition, worldRotation);
    if (runtime_ && isKinematic_) {
        engine().findSystem<PhysicsWorld>()->handOver(*this, before);
    }
}

} // namespace engine
