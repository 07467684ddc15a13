#pragma once
// A box collider: an axis-aligned box in its object's local space.
#include "engine/physics/collider.hpp"

namespace engine {

class BoxCollider final : public Collider {
public:
    // Full edge lengths in local space, metres. Default (1, 1, 1).
    glm::vec3 size() const { return size_; }
    void setSize(glm::vec3 size);

    // Fields for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);

private:
    std::unique_ptr<btCollisionShape> createShape(glm::vec3 scale) const override;
    float volume(glm::vec3 scale) const override;

    glm::vec3 size_{1.0f};
};

} // namespace engine
