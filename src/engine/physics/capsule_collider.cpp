/*
 * Builds Bullet capsule shapes and their volumes from a radius and a total height, both passing
 * through scaledSize so that shape and volume agree.
 */
#include "engine/physics/capsule_collider.hpp"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <algorithm>
#include <glm/gtc/constants.hpp>

namespace engine {

void CapsuleCollider::describe(ClassBuilder& c) {
    Collider::describe(c);
    c.field("radius", [](const CapsuleCollider& capsule) { return capsule.radius(); });
    c.field("height", [](const CapsuleCollider& capsule) { return capsule.height(); });
}
namespace {

struct CapsuleSize {
    float radius;
    float cylinder; // height of the straight part
};

// The height includes both round caps, while Bullet wants only the straight part. Radius 0.5 and
// height 2 give a cylinder of 1; height 0.5 is raised to 1 and leaves 0, a sphere. The wider of
// the x and z scales sets the radius.
CapsuleSize scaledSize(float radius, float height, glm::vec3 scale) {
    const glm::vec3 s = glm::abs(scale);
    const float r = std::max(std::abs(radius) * std::max(s.x, s.z), 0.001f);
    const float total = std::max(std::abs(height) * s.y, 2.0f * r);
    return {r, total - 2.0f * r};
}

} // namespace

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(glm::vec3 scale) const {
    const CapsuleSize size = scaledSize(radius_, height_, scale);
    return std::make_unique<btCapsuleShape>(size.radius, size.cylinder);
}

float CapsuleCollider::volume(glm::vec3 scale) const {
    const CapsuleSize size = scaledSize(radius_, height_, scale);
    const float r = size.radius;
    return glm::pi<float>() * r * r * (size.cylinder + 4.0f / 3.0f * r);
}

} // namespace engine
