#include "engine/camera/projection.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
// Depth used in place of 0 so that a point in the eye's plane projects far off screen, not to NaN.
constexpr float kSmallestDepth = 1e-6f;
} // namespace

glm::mat4 viewMatrixOf(glm::vec3 position, glm::quat rotation) {
    const glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(glm::normalize(rotation)));
    return inverseRotation * glm::translate(glm::mat4(1.0f), -position);
}

glm::mat4 perspectiveProjection(float verticalFovDegrees, float aspect, float nearClip, float farClip) {
    return glm::perspectiveLH_NO(glm::radians(verticalFovDegrees), aspect, nearClip, farClip);
}

glm::mat4 orthographicProjection(float halfHeight, float aspect, float nearClip, float farClip) {
    const float halfWidth = halfHeight * aspect;
    return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
}

glm::vec3 viewToViewport(glm::vec3 viewPoint, float verticalFovDegrees, float aspect) {
    const float tanHalfFov = std::tan(glm::radians(verticalFovDegrees) * 0.5f);
    const float depth = viewPoint.z == 0.0f ? kSmallestDepth : viewPoint.z;
    const float ndcX = viewPoint.x / (depth * tanHalfFov * aspect);
    const float ndcY = viewPoint.y / (depth * tanHalfFov);
    return {ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, viewPoint.z};
}

} // namespace engine
