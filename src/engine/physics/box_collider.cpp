/*
 * Builds Bullet box shapes from a local size and the object's scale, and reports the matching
 * volume; a new size is announced through shapeChanged().
 */
#include "engine/physics/box_collider.hpp"

#include "engine/physics/bullet_math.hpp"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <algorithm>

namespace engine {

void BoxCollider::describe(ClassBuilder& c) {
    Collider::describe(c);
    c.field("size", [](const BoxCollider& box) { return box.size(); });
}
namespace {
// Bullet keeps a collision margin inside boxes; thin boxes need a thinner one.
constexpr float kMaxMargin = 0.04f;
constexpr float kMinHalfExtent = 0.001f;
} // namespace

void BoxCollider::setSize(glm::vec3 size) {
    size_ = size;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape(glm::vec3 scale) const {
    const glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(kMinHalfExtent));
    auto shape = std::make_unique<btBoxShape>(physics_detail::toBullet(half));
    // A unit box has half extents of 0.5 and gets the full 0.04; a flat one clamped to 0.001 gets
    // 0.0002, so the margin stays inside.
    shape->setMargin(std::min(kMaxMargin, 0.2f * std::min({half.x, half.y, half.z})));
    return shape;
}

float BoxCollider::volume(glm::vec3 scale) const {
    const glm::vec3 extent = glm::abs(size_ * scale);
    return extent.x * extent.y * extent.z;
}

} // namespace engine
