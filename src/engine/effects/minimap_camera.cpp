/*
 * Places world points on the minimap by combining an orthographic projection with a view built
 * from the object's world pose. Nothing is kept between calls, so each matrix follows the current
 * transform and fields.
 */
#include "engine/effects/minimap_camera.hpp"

#include "engine/camera/projection.hpp"

namespace engine {

void MinimapCamera::describe(ClassBuilder& c) {
    c.field("orthographicSize", &MinimapCamera::orthographicSize);
    c.field("nearClip", &MinimapCamera::nearClip);
    c.field("farClip", &MinimapCamera::farClip);
}

glm::mat4 MinimapCamera::viewMatrix() const {
    return viewMatrixOf(transform().position(), transform().rotation());
}

glm::mat4 MinimapCamera::projectionMatrix(float aspect) const {
    return orthographicProjection(orthographicSize, aspect, nearClip, farClip);
}

glm::vec2 MinimapCamera::worldToMapPoint(glm::vec3 worldPoint, float aspect) const {
    return mapPoint(worldToClip(aspect), worldPoint);
}

glm::mat4 MinimapCamera::worldToClip(float aspect) const {
    return projectionMatrix(aspect) * viewMatrix();
}

glm::vec2 MinimapCamera::mapPoint(const glm::mat4& worldToClip, glm::vec3 worldPoint) {
    const glm::vec4 clip = worldToClip * glm::vec4(worldPoint, 1.0f);
    // An orthographic projection leaves w at 1, so no divide is needed. Clip x of -1, 0 and 1
    // gives 0, 0.5 and 1; points off the map fall outside that range, unclamped.
    return {clip.x * 0.5f + 0.5f, clip.y * 0.5f + 0.5f};
}

} // namespace engine
