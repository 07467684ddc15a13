/*
 * Keeps lists of enabled cameras and views and, on each physics step and each advance, copies the
 * winning view's pose and field of view to the main camera. Both are looked up anew each time, so
 * a changed priority or main flag counts from the next apply(). The lists hold Ref handles that
 * may turn empty, so lookups skip empty ones and list changes sweep them out.
 */
#include "engine/camera/camera_view_system.hpp"

#include "engine/camera/camera.hpp"
#include "engine/camera/camera_view.hpp"
#include "engine/log/log.hpp"

#include <algorithm>
#include <string>

namespace engine {

CameraViewSystem::CameraViewSystem(Engine&) {}

void CameraViewSystem::setScreenSize(ScreenSize size) {
    // A zero height would leave the aspect ratio without a value, so the last valid size stays.
    if (size.width <= 0 || size.height <= 0) {
        log::warning("Screen size " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                     " ignored; keeping " + std::to_string(screen_.width) + "x" +
                     std::to_string(screen_.height));
        return;
    }
    screen_ = size;
}

Camera* CameraViewSystem::mainCamera() const {
    for (const Ref<Camera>& camera : cameras_) {
        if (camera && camera->isMain && camera->isActiveAndEnabled()) {
            return camera.get();
        }
    }
    return nullptr;
}

CameraView* CameraViewSystem::liveView() const {
    const ActiveView* best = nullptr;
    for (const ActiveView& entry : views_) {
        if (!entry.view || !entry.view->isActiveAndEnabled()) {
            continue;
        }
        // With priorities 10, 20, 20 and activations 3, 1, 2, the third view wins: priority
        // decides first, then the later activation.
        if (!best || entry.view->priority > best->view->priority ||
            (entry.view->priority == best->view->priority && entry.activation > best->activation)) {
            best = &entry;
        }
    }
    return best ? best->view.get() : nullptr;
}

void CameraViewSystem::apply() {
    Camera* camera = mainCamera();
    CameraView* view = liveView();
    if (!camera || !view) {
        return;
    }
    const Transform& pose = view->transform();
    camera->transform().setPositionAndRotation(pose.position(), pose.rotation());
    camera->fieldOfView = view->fieldOfView;
}

void CameraViewSystem::physicsStep(float) {
    apply();
}

void CameraViewSystem::advance(const Time&) {
    apply();
}

void CameraViewSystem::addCamera(Camera& camera) {
    std::erase_if(cameras_, [](const Ref<Camera>& c) { return !c; });
    // A camera already listed keeps its place, which matters because mainCamera() returns the
    // first match.
    if (std::find(cameras_.begin(), cameras_.end(), Ref<Camera>(camera)) == cameras_.end()) {
        cameras_.emplace_back(camera);
    }
}

void CameraViewSystem::removeCamera(Camera& camera) {
    std::erase_if(cameras_, [&camera](const Ref<Camera>& c) { return !c || c.get() == &camera; });
}

void CameraViewSystem::activateView(CameraView& view) {
    // Dropping an earlier entry keeps one per view, and the fresh number below puts it ahead of
    // its equals in priority.
    deactivateView(view);
    views_.push_back({Ref<CameraView>(view), nextActivation_++});
}

void CameraViewSystem::deactivateView(CameraView& view) {
    std::erase_if(views_, [&view](const ActiveView& v) { return !v.view || v.view.get() == &view; });
}

} // namespace engine
