#pragma once
// The camera service of one engine: knows the live cameras and camera views, holds the screen size, and
// poses the main camera from the live view with the highest priority (ties: the most recently activated).
//
// When: after every physics step (a follow camera moves its view in onPhysicsStep) and with the engine
// services after every onFrame, so onAfterFrame callbacks and the renderer see this frame's view. A view
// moved by a service that advances after this one shows in the next frame, unless the renderer calls
// apply() right before drawing, which it should. With no live view the main camera keeps its pose.
#include "engine/camera/screen_size.hpp"
#include "engine/core/engine_system.hpp"
#include "engine/core/handle.hpp"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class CameraView;
class Engine;

class CameraViewSystem : public EngineSystem {
public:
    explicit CameraViewSystem(Engine& engine);

    // Set by the window at start and on every resize.
    void setScreenSize(ScreenSize size);
    ScreenSize screenSize() const { return screen_; }

    // The first live camera marked main (in activation order), or nullptr.
    Camera* mainCamera() const;
    // The view that drives the main camera now, or nullptr when no view is live.
    CameraView* liveView() const;

    // Gives the main camera the live view's pose and field of view.
    void apply();

    void physicsStep(float stepSeconds) override;
    void advance(const Time& time) override;

    // Called by Camera and CameraView as they go live and stop being live.
    void addCamera(Camera& camera);
    void removeCamera(Camera& camera);
    void activateView(CameraView& view);
    void deactivateView(CameraView& view);

private:
    struct ActiveView {
        Ref<CameraView> view;
        std::uint64_t activation = 0; // grows with every activation; breaks priority ties
    };

    ScreenSize screen_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<ActiveView> views_;
    std::uint64_t nextActivation_ = 1;
};

} // namespace engine
