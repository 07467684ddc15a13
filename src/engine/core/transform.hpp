#pragma once
// Position, rotation and scale of a scene object, local to its parent; world values are derived.
// Rotations follow the engine's Euler convention (see engine/math/math.hpp).
//
// The world values are kept from one read to the next: a change of local values or of the parent
// marks the transform and everything below it stale, and the next read works them out again from the
// parent's, so reading an object whose chain did not move walks no parents.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 position);
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat rotation);
    // Degrees, each in [0, 360).
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 scale);
    // Both as one change.
    void setLocalPositionAndRotation(glm::vec3 position, glm::quat rotation);

    glm::vec3 position() const { return world().position; }
    void setPosition(glm::vec3 worldPosition);
    glm::quat rotation() const { return world().rotation; }
    void setRotation(glm::quat worldRotation);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(glm::vec3 degrees);
    // World scale, ignoring any shear of rotated, non-uniformly scaled parents.
    glm::vec3 lossyScale() const { return world().scale; }
    void setPositionAndRotation(glm::vec3 worldPosition, glm::quat worldRotation);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(glm::vec3 localPoint) const;
    glm::vec3 inverseTransformPoint(glm::vec3 worldPoint) const;
    glm::vec3 transformDirection(glm::vec3 localDirection) const;
    glm::vec3 inverseTransformDirection(glm::vec3 worldDirection) const;

    // Turns the forward axis toward a world point.
    void lookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0.0f, 1.0f, 0.0f});
    // Turns by Euler angles (degrees) about the object's own axes.
    void rotateLocal(glm::vec3 eulerDegrees);

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    // Grows on every change of this transform's local values; physics uses it to notice teleports.
    std::uint64_t changeCount() const { return changeCount_; }

    // Change stamps, ticks of one clock that every transform shares: the tick of this transform's last
    // change (its local values, its parent or its object's layer), and the latest tick of any change in
    // its subtree (itself included). Everything that changed after tick t is found by walking down from
    // the roots into the subtrees whose subtreeChangeStamp() is above t. Zero: never changed.
    std::uint64_t changeStamp() const { return changeStamp_; }
    std::uint64_t subtreeChangeStamp() const { return subtreeChangeStamp_; }
    // The clock's latest tick.
    static std::uint64_t currentStamp();

    // Grows whenever this transform's world pose or scale may have changed: its own local values, an
    // ancestor's, or a new parent anywhere up the chain.
    std::uint64_t worldVersion() const {
        // A stale transform takes no more changes into its version: reading it makes it current.
        world();
        return worldVersion_;
    }

private:
    friend class Engine;
    friend class GameObject;
    struct World {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    void copyLocalFrom(const Transform& other);
    void localValuesChanged();
    // Stamps this transform and its ancestors with a new tick.
    void stampChange();
    // The object moved to another parent.
    void parentChanged();
    // Marks this transform's world values and matrices and those of its subtree stale. Below a transform
    // with both stale everything is stale already, so a run of writes to one object walks its children
    // once.
    void worldChanged();
    // The world pose and scale, and apart from them the local-to-world matrix and its inverse (not
    // every reader needs them), each worked out again first when stale.
    const World& world() const { return worldStale_ ? refreshWorld() : world_; }
    const World& refreshWorld() const;
    const glm::mat4& matrix() const;
    // The inverse matrix and world rotation, worked out together when stale.
    struct Inverse {
        glm::mat4 matrix{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    const Inverse& inverse() const;

    GameObject* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t changeCount_ = 0;
    std::uint64_t changeStamp_ = 0;
    std::uint64_t subtreeChangeStamp_ = 0;
    mutable World world_;
    mutable glm::mat4 matrix_{1.0f};
    // Kept because every child written in world values needs it: a parent's inverse is worked out once
    // for all the cars of the traffic, not once per car.
    mutable Inverse inverse_;
    mutable bool worldStale_ = true;
    mutable bool matrixStale_ = true;
    mutable bool inverseStale_ = true;
    std::uint64_t worldVersion_ = 0;
};

} // namespace engine
