/*
 * Links a collider component to the physics world. Enabling it registers it and disabling it takes
 * it out again. Setters store their value and report the change through shapeChanged(), which does
 * nothing while the collider has no runtime data.
 */
#include "engine/physics/collider.hpp"

#include "engine/core/engine.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/runtime.hpp"

namespace engine {

void Collider::describe(ClassBuilder& c) {
    c.field(
        "isTrigger", [](const Collider& collider) { return collider.isTrigger(); },
        [](Collider& collider, bool trigger) { collider.setIsTrigger(trigger); });
    c.field("center", [](const Collider& collider) { return collider.center(); });
    c.field("attachedRigidbody",
            [](const Collider& collider) { return Ref<Rigidbody>(collider.attachedRigidbody()); });
}
namespace {
std::uint64_t nextCreationOrder = 1;
}

Collider::Collider() : creationOrder_(nextCreationOrder++) {}

// The copy gets its own order number and no runtime data, so it has no place in the world until it
// is enabled itself.
Collider::Collider(const Collider& other)
    : Component(other), creationOrder_(nextCreationOrder++), center_(other.center_),
      isTrigger_(other.isTrigger_) {}

Collider::~Collider() = default;

void Collider::onEnable() {
    engine().system<PhysicsWorld>().addCollider(*this);
}

void Collider::onDisable() {
    // The world may be absent at this point, so it is looked up and tested.
    if (PhysicsWorld* world = engine().findSystem<PhysicsWorld>()) {
        world->removeCollider(*this);
    }
}

void Collider::setIsTrigger(bool trigger) {
    if (isTrigger_ != trigger) {
        isTrigger_ = trigger;
        shapeChanged();
    }
}

void Collider::setCenter(glm::vec3 center) {
    center_ = center;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return runtime_ ? runtime_->body.get() : nullptr;
}

void Collider::shapeChanged() {
    if (!runtime_) {
        return;
    }
    if (PhysicsWorld* world = engine().findSystem<PhysicsWorld>()) {
        world->colliderChanged(*this);
    }
}

} // namespace engine
