/*
 * Lists the view with the engine's CameraViewSystem while it is enabled; the system reads priority
 * and field of view from it directly.
 */
#include "engine/camera/camera_view.hpp"

#include "engine/camera/camera_view_system.hpp"
#include "engine/core/engine.hpp"

namespace engine {

void CameraView::describe(ClassBuilder& c) {
    c.field("priority", &CameraView::priority);
    c.field("fieldOfView", &CameraView::fieldOfView);
}

void CameraView::onEnable() {
    engine().system<CameraViewSystem>().activateView(*this);
}

void CameraView::onDisable() {
    engine().system<CameraViewSystem>().deactivateView(*this);
}

} // namespace engine
