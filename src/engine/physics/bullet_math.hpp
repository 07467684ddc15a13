/*
 * Copies values component by component, so the results keep no link to their source.
 */
#pragma once
// Conversions between GLM values and Bullet's (both single precision, same axes).
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics_detail {

inline btVector3 toBullet(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline btQuaternion toBullet(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}

// GLM's constructor takes w first while Bullet's takes it last, so passing the parts in storage
// order would give a different rotation.
inline glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

inline btTransform toBullet(glm::vec3 position, glm::quat rotation) {
    return btTransform(toBullet(rotation), toBullet(position));
}

} // namespace engine::physics_detail
