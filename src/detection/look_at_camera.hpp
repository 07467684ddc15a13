#pragma once
// A billboard: after every frame's updates it turns its object to face the way the main camera faces,
// upright on screen.
#include "engine/camera/camera.hpp"
#include "engine/core/component.hpp"

class LookAtCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCam; // the main camera, taken at the first frame

    void onStart() override;
    void onAfterFrame() override;

    static void describe(engine::ClassBuilder& c);
};
