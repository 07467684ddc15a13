#pragma once
// A capsule collider standing along its object's local y axis: a cylinder with two half-sphere caps.
#include "engine/physics/collider.hpp"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    // Local cap radius, metres (scaled by the larger of the object's x and z scale). Default 0.5.
    float radius() const { return radius_; }
    void setRadius(float radius);
    // Local total height, caps included, metres; never less than twice the radius. Default 2.
    float height() const { return height_; }
    void setHeight(float height);

    // Fields for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);

private:
    std::unique_ptr<btCollisionShape> createShape(glm::vec3 scale) const override;
    float volume(glm::vec3 scale) const override;

    float radius_ = 0.5f;
    float height_ = 2.0f;
};

} // namespace engine
