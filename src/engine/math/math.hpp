#pragma once
// The game's shared numeric helpers. Conventions: y up, z forward, x right, angles in degrees.
// Euler angles (x, y, z) turn about z first, then x, then y: R = Ry * Rx * Rz on column vectors,
// so +x tips the forward axis down, +y turns it right (clockwise seen from above), +z lifts the right side.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// a + (b - a) * t with t clamped to 0..1.
float lerp(float a, float b, float t);
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t);

// Critically damped approach of `current` toward `target` over about `smoothTime` seconds (raised to at
// least 0.0001). `velocity` is the caller's state between calls. Never passes the target: a step that
// would is set to the target with the velocity zeroed (the vector form tests along the travel direction).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float deltaTime);

// |v| < max(1e-6 * |v|, 8 * smallest positive float): in practice, exactly zero.
bool approximatelyZero(float v);

// Rotation of the Euler angles (degrees) in the convention above.
glm::quat quatFromEuler(glm::vec3 eulerDegrees);
// Euler angles (degrees, each in [0, 360)) of a rotation, the inverse of quatFromEuler.
glm::vec3 eulerFromQuat(glm::quat rotation);
// eulerFromQuat(rotation).y, the heading, for a third of the work.
float yawFromQuat(glm::quat rotation);

// The angle in [0, 360).
float wrapAngle360(float degrees);

// A rotation whose forward axis (+z) points along `forward`, with its up axis as close to `up` as it can.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = {0.0f, 1.0f, 0.0f});

inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

} // namespace engine
