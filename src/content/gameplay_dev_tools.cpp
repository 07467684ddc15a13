#include "content/build_helpers.hpp"
#include "content/city_sites.hpp"
#include "content/developer_viewer_switch.hpp"
#include "content/gameplay_builder.hpp"
#include "content/layers.hpp"
#include "drone/character_control.hpp"
#include "drone/screenshot_tool.hpp"
#include "engine/camera/camera_view.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/character_controller.hpp"

namespace content {
namespace {

constexpr float kViewerHeight = 1.8f; // metres, the walking capsule
constexpr float kEyeHeight = 0.7f;    // metres above the capsule's centre

} // namespace

void GameplayBuilder::developerTools() {
    if (!options_.developerTools) {
        return;
    }
    // A rolls the drone, so the captures sit on function keys of their own.
    auto& screenshots = engine_.createObject("ScreenshotTool").addComponent<ScreenshotTool>();
    screenshots.androidCaptureKey = engine::Key::F9;
    screenshots.iosCaptureKey = engine::Key::F10;
    screenshots.dataDirectory = options_.dataDirectory;

    // The walking viewer stands in the first park between its litter site and its trees, facing the
    // police station. It takes the mouse (locks the cursor) when it first runs, so it waits inactive
    // until F3 walks it in.
    const glm::vec3 park = map_.litterSites.empty() ? glm::vec3(0.0f) : litterSpot(map_, map_.litterSites[0]);
    const glm::vec3 position = park + glm::vec3(map_.tileSize * 0.15f, kViewerHeight * 0.5f + 0.05f, 0.0f);
    engine::GameObject& viewer = engine_.createObject("DeveloperViewer");
    viewer.setActive(false);
    viewer.setLayer(layers::kDrone); // walks on the city and bumps into cars; scanners do not see it
    viewer.transform().setPositionAndRotation(
        position,
        engine::quatFromEuler({0.0f, yawToward(position, map_.centreOf(map_.policeStation)), 0.0f}));
    auto& body = viewer.addComponent<engine::CharacterController>();
    body.setHeight(kViewerHeight);
    body.setRadius(0.35f);
    engine::GameObject& eye = makeChild(engine_, viewer, "Camera", {0.0f, kEyeHeight, 0.0f});
    auto& view = eye.addComponent<engine::CameraView>();
    view.priority = DeveloperViewerSwitch::kOffPriority;
    viewer.addComponent<CharacterControl>();
    auto& viewerSwitch = engine_.createObject("DeveloperViewerSwitch").addComponent<DeveloperViewerSwitch>();
    viewerSwitch.viewer = viewer;
    viewerSwitch.view = view;
}

} // namespace content
