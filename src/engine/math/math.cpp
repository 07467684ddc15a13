/*
 * Damping, angle and rotation helpers on floats and glm types. Both smoothDamp forms take their
 * step factors from dampTerms and keep no state except the caller's velocity. The Euler functions
 * are a pair: quatFromEuler composes the turns, and eulerFromQuat reads them back from matrix
 * entries, sharing its yaw step with yawFromQuat so that the two agree on heading. Angles are
 * degrees at the interface and radians inside.
 */
#include "engine/math/math.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

namespace {

struct DampTerms {
    float omega;
    float decay;
};

// The decay polynomial approximates exp(-x). For smoothTime 0.5 and deltaTime 0.1, omega is 4, x
// is 0.4 and decay is about 0.670. The floor on time prevents a division by zero.
DampTerms dampTerms(float smoothTime, float deltaTime) {
    const float time = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / time;
    const float x = omega * deltaTime;
    return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

} // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    const DampTerms terms = dampTerms(smoothTime, deltaTime);
    const float change = current - target;
    const float temp = (velocity + terms.omega * change) * deltaTime;
    // Velocity must be updated before the overshoot test, which may zero it. From 0 toward 10 at
    // rest, with omega 4 and a 0.1 s step, temp is -4, velocity becomes about 10.7 and result
    // about 0.62.
    velocity = (velocity - terms.omega * temp) * terms.decay;
    float result = target + (change + temp) * terms.decay;
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
    const DampTerms terms = dampTerms(smoothTime, deltaTime);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + terms.omega * change) * deltaTime;
    velocity = (velocity - terms.omega * temp) * terms.decay;
    glm::vec3 result = target + (change + temp) * terms.decay;
    // A positive dot product means the step went beyond the target along the line of travel;
    // sideways drift alone does not trigger the snap.
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = glm::vec3(0.0f);
    }
    return result;
}

bool approximatelyZero(float v) {
    const float magnitude = std::fabs(v);
    return magnitude < std::max(1e-6f * magnitude, std::numeric_limits<float>::denorm_min() * 8.0f);
}

glm::quat quatFromEuler(glm::vec3 eulerDegrees) {
    const glm::vec3 r = glm::radians(eulerDegrees);
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

namespace {

// With M = Ry*Rx*Rz: M(1,2) = -sin x, M(0,2) = sin y cos x, M(2,2) = cos y cos x,
// M(1,0) = cos x sin z, M(1,1) = cos x cos z. glm indexes m[column][row].
float sinPitchOf(const glm::mat3& m) {
    return std::clamp(-m[2][1], -1.0f, 1.0f);
}

// Written as a negated less-than so that NaN counts as locked too.
bool gimbalLocked(float sinX) {
    return !(std::fabs(sinX) < 0.9999999f);
}

float yawRadiansOf(const glm::mat3& m, float sinX) {
    // Looking straight up or down: only y + z or y - z is defined; put it all in y.
    return gimbalLocked(sinX) ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]);
}

} // namespace

// Pitch comes from asin, so it lies within 90 degrees of level before wrapping: (100, 0, 0) comes
// back as the equal rotation (80, 180, 180). When locked, z must be 0 because yawRadiansOf has
// already put the whole turn in y.
glm::vec3 eulerFromQuat(glm::quat rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = sinPitchOf(m);
    const float x = std::asin(sinX);
    const float y = yawRadiansOf(m, sinX);
    const float z = gimbalLocked(sinX) ? 0.0f : std::atan2(m[0][1], m[1][1]);
    return {wrapAngle360(glm::degrees(x)), wrapAngle360(glm::degrees(y)), wrapAngle360(glm::degrees(z))};
}

float yawFromQuat(glm::quat rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    return wrapAngle360(glm::degrees(yawRadiansOf(m, sinPitchOf(m))));
}

// fmod keeps the sign of its input, so -370 gives -10 and then 350. A tiny negative such as -1e-6
// rounds up to 360 when shifted, which the last line turns into 0.
float wrapAngle360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 z = forward / length;
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Forward parallel to up: any right axis will do; keep it stable.
        x = glm::cross(kForward, z);
        if (glm::length(x) < 1e-6f) {
            // Reached when z lies along kForward as well, where kRight is certain to be
            // perpendicular to it.
            x = kRight;
        }
    }
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

} // namespace engine
