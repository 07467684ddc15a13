/*
 * Toggles the viewer on a key press, reading its state from activeSelf, so there is no separate
 * flag to keep in step.
 */
#include "content/developer_viewer_switch.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"

namespace content {

void DeveloperViewerSwitch::onFrame() {
    if (engine().system<engine::InputSystem>().keyDown(engine::Key::F3)) {
        ToggleViewer();
    }
}

void DeveloperViewerSwitch::ToggleViewer() {
    if (!viewer || !view) {
        return;
    }
    const bool on = !viewer->activeSelf();
    // The priority is set first, so the view already has its rank when the viewer becomes active.
    view->priority = on ? kOnPriority : kOffPriority;
    viewer->setActive(on);
}

void DeveloperViewerSwitch::describe(engine::ClassBuilder& c) {
    c.operation("ToggleViewer", &DeveloperViewerSwitch::ToggleViewer);
}

} // namespace content
