/*
 * Builds a Bullet sphere and its volume from a local radius and the object's scale, both through
 * scaledRadius so that they agree on size.
 */
#include "engine/physics/sphere_collider.hpp"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <glm/gtc/constants.hpp>

namespace engine {

void SphereCollider::describe(ClassBuilder& c) {
    Collider::describe(c);
    c.field("radius", [](const SphereCollider& sphere) { return sphere.radius(); });
}
namespace {

// Absolute values let mirrored scales work: radius 0.5 at scale (1, -3, 2) gives 1.5. The floor
// keeps a zero radius or scale from producing an empty sphere.
float scaledRadius(float radius, glm::vec3 scale) {
    const glm::vec3 s = glm::abs(scale);
    return std::max(std::abs(radius) * std::max({s.x, s.y, s.z}), 0.001f);
}

} // namespace

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(glm::vec3 scale) const {
    return std::make_unique<btSphereShape>(scaledRadius(radius_, scale));
}

float SphereCollider::volume(glm::vec3 scale) const {
    const float r = scaledRadius(radius_, scale);
    return 4.0f / 3.0f * glm::pi<float>() * r * r * r;
}

} // namespace engine
