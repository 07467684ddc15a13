#pragma once
// A sphere collider; a non-uniform object scale uses its largest axis.
#include "engine/physics/collider.hpp"

namespace engine {

class SphereCollider final : public Collider {
public:
    // Local radius, metres. Default 0.5.
    float radius() const { return radius_; }
    void setRadius(float radius);

    // Fields for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);

private:
    std::unique_ptr<btCollisionShape> createShape(glm::vec3 scale) const override;
    float volume(glm::vec3 scale) const override;

    float radius_ = 0.5f;
};

} // namespace engine
