#pragma once
// The engine's view and projection maths. Views are left-handed: +x right, +y up, +z forward (into the
// screen), the same axes as every object's own frame. Depth maps to -1..1 in clip space (OpenGL).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// World to view space of an eye at `position` turned by `rotation` (scale plays no part).
glm::mat4 viewMatrixOf(glm::vec3 position, glm::quat rotation);

// Perspective projection; `verticalFovDegrees` typically 60, `aspect` width / height.
glm::mat4 perspectiveProjection(float verticalFovDegrees, float aspect, float nearClip, float farClip);

// Orthographic projection showing `halfHeight` metres above and below the view's centre.
glm::mat4 orthographicProjection(float halfHeight, float aspect, float nearClip, float farClip);

// A view-space point to the viewport: x, y from 0 to 1 across the view from its lower-left corner, z the
// depth along the view's forward axis (negative behind the eye, where x and y come out mirrored through
// the centre). A point at depth 0 is projected as if a hair in front of the eye, so x and y stay finite.
glm::vec3 viewToViewport(glm::vec3 viewPoint, float verticalFovDegrees, float aspect);

} // namespace engine
