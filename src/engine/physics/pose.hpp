#pragma once
// World poses of scene objects, and stamps that change whenever a pose may have changed.
#include "engine/core/game_object.hpp"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics_detail {

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The object's origin and rotation in the world.
inline Pose worldPose(const GameObject& object) {
    return {object.transform().position(), object.transform().rotation()};
}
// The world pose of a point given in the object's local space (scaled with it), with the object's rotation.
Pose offsetPose(const GameObject& object, glm::vec3 localOffset);
// `pose` seen from `frame`: frame⁻¹ · pose.
Pose relativePose(const Pose& frame, const Pose& pose);
// frame · pose.
Pose composePose(const Pose& frame, const Pose& pose);

// Changes whenever the object's world pose or scale may have changed, a new parent included; compare
// it only with an earlier stamp of the same object.
inline std::uint64_t worldStamp(const GameObject& object) {
    return object.transform().worldVersion();
}
// The same for the pose relative to `ancestor`: the chain from `object` up to `ancestor`, whose own
// moves are left out. Also changes when `ancestor` is no longer above `object`.
std::uint64_t relativeStamp(const GameObject& object, const GameObject& ancestor);

} // namespace engine::physics_detail
