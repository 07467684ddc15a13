#include "engine/physics/pose.hpp"

#include "engine/core/game_object.hpp"

namespace engine::physics_detail {
namespace {

// Stamps are checked for every collider every step, so they stay cheap: a hash of the chain's identities
// plus the sum of its change counts. Counts only grow, so on the same chain any change moves the sum.
constexpr std::uint64_t kIdentityFactor = 0x9e3779b97f4a7c15ull;
constexpr std::uint64_t kCountFactor = 0xbf58476d1ce4e5b9ull;

std::uint64_t identity(const GameObject& object) {
    const HandleId id = object.handleId();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

std::uint64_t addIdentity(std::uint64_t hash, const GameObject& object) {
    return (hash + identity(object)) * kIdentityFactor;
}

} // namespace

Pose offsetPose(const GameObject& object, glm::vec3 localOffset) {
    const Transform& transform = object.transform();
    return {transform.transformPoint(localOffset), transform.rotation()};
}

Pose relativePose(const Pose& frame, const Pose& pose) {
    const glm::quat inverse = glm::inverse(frame.rotation);
    return {inverse * (pose.position - frame.position), glm::normalize(inverse * pose.rotation)};
}

Pose composePose(const Pose& frame, const Pose& pose) {
    return {frame.position + frame.rotation * pose.position, glm::normalize(frame.rotation * pose.rotation)};
}

std::uint64_t relativeStamp(const GameObject& object, const GameObject& ancestor) {
    std::uint64_t identities = 0xa11ull;
    std::uint64_t counts = 0;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o == &ancestor) {
            return addIdentity(identities, *o) + counts * kCountFactor;
        }
        identities = addIdentity(identities, *o);
        counts += o->transform().changeCount();
    }
    return (identities ^ 0xdeadull) * kIdentityFactor + counts * kCountFactor;
}

} // namespace engine::physics_detail
