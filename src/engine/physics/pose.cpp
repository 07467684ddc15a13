#include "engine/physics/pose.hpp"

#include "engine/core/game_object.hpp"

namespace engine::physics_detail {
namespace {

std::uint64_t mix(std::uint64_t hash, std::uint64_t value) {
    std::uint64_t z = hash ^ (value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2));
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t mixObject(std::uint64_t hash, const GameObject& object) {
    const HandleId id = object.handleId();
    hash = mix(hash, (static_cast<std::uint64_t>(id.index) << 32) | id.generation);
    return mix(hash, object.transform().changeCount());
}

} // namespace

Pose worldPose(const GameObject& object) {
    return {object.transform().position(), object.transform().rotation()};
}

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

std::uint64_t worldStamp(const GameObject& object) {
    std::uint64_t hash = 0x5157ull;
    for (const GameObject* o = &object; o; o = o->parent()) {
        hash = mixObject(hash, *o);
    }
    return hash;
}

std::uint64_t relativeStamp(const GameObject& object, const GameObject& ancestor) {
    std::uint64_t hash = 0xa11ull;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o == &ancestor) {
            const HandleId id = o->handleId();
            return mix(hash, (static_cast<std::uint64_t>(id.index) << 32) | id.generation);
        }
        hash = mixObject(hash, *o);
    }
    return mix(hash, 0xdeadull);
}

} // namespace engine::physics_detail
