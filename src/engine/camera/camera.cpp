/*
 * Registers the camera with the engine's CameraViewSystem while it is enabled, and computes its
 * matrices and projected points from the object's transform and the system's screen size. No
 * result is cached here, so each call reflects the pose, field of view and screen size of that
 * moment.
 */
#include "engine/camera/camera.hpp"

#include "engine/camera/camera_view_system.hpp"
#include "engine/camera/projection.hpp"
#include "engine/core/engine.hpp"

namespace engine {

void Camera::describe(ClassBuilder& c) {
    c.field("fieldOfView", &Camera::fieldOfView);
    c.field("nearClip", &Camera::nearClip);
    c.field("farClip", &Camera::farClip);
    c.field("isMain", &Camera::isMain);
}

void Camera::onEnable() {
    engine().system<CameraViewSystem>().addCamera(*this);
}

void Camera::onDisable() {
    engine().system<CameraViewSystem>().removeCamera(*this);
}

Camera* Camera::findMain(Engine& engine) {
    return engine.system<CameraViewSystem>().mainCamera();
}

ScreenSize Camera::screenSize() const {
    return engine().system<CameraViewSystem>().screenSize();
}

float Camera::aspect() const {
    return screenSize().aspect();
}

glm::vec3 Camera::worldToViewportPoint(glm::vec3 worldPoint) const {
    // The w of 1 makes the view matrix's translation apply, as a position needs.
    const glm::vec3 viewPoint = glm::vec3(viewMatrix() * glm::vec4(worldPoint, 1.0f));
    return viewToViewport(viewPoint, fieldOfView, aspect());
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 worldPoint) const {
    const ScreenSize screen = screenSize();
    const glm::vec3 viewport = worldToViewportPoint(worldPoint);
    // On a 1920x1080 screen, viewport (0.5, 0.25, 8) becomes (960, 270, 8).
    return {viewport.x * float(screen.width), viewport.y * float(screen.height), viewport.z};
}

glm::mat4 Camera::viewMatrix() const {
    return viewMatrixOf(transform().position(), transform().rotation());
}

glm::mat4 Camera::projectionMatrix() const {
    return perspectiveProjection(fieldOfView, aspect(), nearClip, farClip);
}

} // namespace engine
