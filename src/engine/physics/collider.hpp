#pragma once
// Base of every collider: a shape on a scene object that other colliders touch and rays hit.
//
// Where a collider belongs is decided by the nearest enabled Rigidbody on its object or on a parent:
// - solid (not a trigger) under such a body: one child of the body's compound shape. It moves with the
//   body and collides under the layer of the body's object (ray casts use the collider's own layer);
// - a trigger under such a body: attached to it (attachedRigidbody) but a volume of its own that follows
//   its object's world pose every step. It pushes nothing and never touches its own body;
// - without a body: static scenery. Moving its object from code moves it; it reports contacts only with
//   bodies, never with other static colliders.
// Shapes scale with the object's world scale. Field, parent, scale and layer changes take effect before
// the next physics step or query.
#include "engine/core/component.hpp"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

class btCollisionShape;

namespace engine {

class Rigidbody;
namespace physics_detail {
struct ColliderRuntime;
}

class Collider : public Component {
public:
    Collider();
    // A copy takes the fields, not the place in the world, and comes later in creation order.
    Collider(const Collider& other);
    Collider& operator=(const Collider&) = delete;
    ~Collider() override;

    void onEnable() override;
    void onDisable() override;

    // A trigger reports onTriggerEnter/onTriggerExit instead of colliding.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    // The shape's centre in the object's local space (scaled with it), metres. Default (0, 0, 0).
    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 center);
    // The body this collider moves with or is attached to; nullptr while static or disabled.
    Rigidbody* attachedRigidbody() const;
    // Grows with every collider made (copies included); events of one step follow this order.
    std::uint64_t creationOrder() const { return creationOrder_; }

    // Fields for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);

protected:
    // Subclasses call this when a field that shapes the collider changes.
    void shapeChanged();
    physics_detail::ColliderRuntime* runtime() const { return runtime_.get(); }

private:
    friend class PhysicsWorld;
    // The Bullet shape at world scale `scale`, centred on the collider's centre, or nullptr (with a log
    // line) when the fields describe no shape.
    virtual std::unique_ptr<btCollisionShape> createShape(glm::vec3 scale) const = 0;
    // Volume at world scale `scale`, m³: the collider's weight in its body's automatic centre of mass.
    virtual float volume(glm::vec3 scale) const = 0;
    // Mesh colliders stay static even under a body.
    virtual bool canJoinBody() const { return true; }
    // Character controllers move themselves; they meet triggers and bodies, never static colliders.
    virtual bool isController() const { return false; }

    std::uint64_t creationOrder_;
    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;
    std::unique_ptr<physics_detail::ColliderRuntime> runtime_;
};

} // namespace engine
