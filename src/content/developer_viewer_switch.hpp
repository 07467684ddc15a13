#pragma once
// F3 in a --dev city: walks the free viewer in and out. While it is on, its view outranks the drone's.
#include "engine/camera/camera_view.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace content {

class DeveloperViewerSwitch : public engine::Component {
public:
    static constexpr int kOnPriority = 20; // above the drones' views (10)
    static constexpr int kOffPriority = 5;

    engine::Ref<engine::GameObject> viewer;
    engine::Ref<engine::CameraView> view;

    void onFrame() override;
    void ToggleViewer();

    static void describe(engine::ClassBuilder& c);
};

} // namespace content
