/*
 * Turns its object to match the main camera's facing after each frame's updates.
 */
#include "detection/look_at_camera.hpp"

#include "engine/core/engine.hpp"

void LookAtCamera::onStart() {
    mainCam = engine::Camera::findMain(engine());
}

void LookAtCamera::onAfterFrame() {
    if (!mainCam) {
        return;
    }
    const engine::Transform& camera = mainCam->transform();
    // Aiming along the camera's forward direction, not at its position, keeps billboards parallel.
    transform().lookAt(transform().position() + camera.forward(), camera.up());
}

void LookAtCamera::describe(engine::ClassBuilder& c) {
    c.field("mainCam", &LookAtCamera::mainCam);
}
