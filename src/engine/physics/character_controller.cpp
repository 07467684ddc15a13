/*
 * Gives the controller its capsule and moves it from code. move() lets CapsuleMotion find the end
 * position, then brings the scene object and the collision object into line with it; simpleMove()
 * adds gravity and goes through move(). The grounded flag carries over between calls: it decides
 * whether the next move may climb a step and whether the fall speed starts afresh.
 */
#include "engine/physics/character_controller.hpp"

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/bullet_math.hpp"
#include "engine/physics/bullet_world.hpp"
#include "engine/physics/capsule_motion.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/pose.hpp"
#include "engine/physics/runtime.hpp"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <algorithm>

namespace engine {

void CharacterController::setRadius(float radius) {
    radius_ = std::max(radius, 0.01f);
    shapeChanged();
}

// Stored as given and raised to twice the radius only where it is used, so a height of 1 acts as
// 1.6 at radius 0.8 and as 1 again at radius 0.5.
void CharacterController::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CharacterController::createShape(glm::vec3) const {
    const float total = std::max(height_, 2.0f * radius_);
    // Bullet wants the length of the cylinder without its caps: radius 0.5 and total height 2 give
    // 1.
    return std::make_unique<btCapsuleShape>(radius_, total - 2.0f * radius_);
}

float CharacterController::volume(glm::vec3) const {
    return 0.0f;
}

std::uint32_t CharacterController::move(glm::vec3 displacement) {
    PhysicsWorld* world = engine().findSystem<PhysicsWorld>();
    physics_detail::ColliderRuntime* placed = runtime();
    if (world && placed && placed->placement == physics_detail::ColliderRuntime::Placement::None) {
        world->synchronize();
    }
    if (!world || !placed || !placed->object) {
        log::warning("CharacterController on \"" + gameObject().name() +
                     "\" is not enabled; it does not move");
        return kCollidedNone;
    }
    const glm::quat rotation = transform().rotation();
    // The centre offset turns with the object but is not scaled; the same offset is taken off
    // again when the position is written back.
    const glm::vec3 start = transform().position() + rotation * center();
    const float halfHeight = 0.5f * std::max(height_, 2.0f * radius_);
    physics_detail::CapsuleMotion motion(world->bullet_->dynamics(), *placed->object, world->matrix_,
                                         {slopeLimit_, stepOffset_, skinWidth_, halfHeight});
    const physics_detail::CapsuleMotionResult result = motion.move(start, displacement, grounded_);
    grounded_ = result.grounded;
    const float seconds = engine().time().deltaTime;
    velocity_ = seconds > 0.0f ? (result.position - start) / seconds : glm::vec3(0.0f);

    transform().setPosition(result.position - rotation * center());
    // Resolving overlaps may have left the object at a trial position. Its final transform and
    // bounds are set here so that queries made before the next step find it there.
    placed->object->setWorldTransform(
        btTransform(btQuaternion::getIdentity(), physics_detail::toBullet(result.position)));
    world->bullet_->dynamics().updateSingleAabb(placed->object.get());
    placed->stamp = physics_detail::worldStamp(gameObject());
    return result.flags;
}

bool CharacterController::simpleMove(glm::vec3 velocity) {
    const float seconds = engine().time().deltaTime;
    if (seconds <= 0.0f) {
        return grounded_;
    }
    const PhysicsWorld* world = engine().findSystem<PhysicsWorld>();
    const float gravity = world ? world->gravity().y : -9.81f;
    // On the ground the speed restarts at one step of gravity, which keeps pressing the capsule
    // down; in the air it adds up. At -9.81 and 0.02 s that is -0.196, then -0.392.
    fallSpeed_ = grounded_ ? gravity * seconds : fallSpeed_ + gravity * seconds;
    move(glm::vec3(velocity.x, fallSpeed_, velocity.z) * seconds);
    return grounded_;
}

} // namespace engine
