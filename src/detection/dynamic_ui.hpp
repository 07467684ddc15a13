#pragma once
// The HUD marker that leads the player to the mission's offender: an arrow at the screen's edge that
// points towards it while it is off screen or behind the camera, a marker over it when it is near the
// centre of the view, nothing while it is on screen away from the centre.
#include "engine/camera/camera.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/image.hpp"

#include <glm/glm.hpp>
#include <string>

class DynamicUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> targetTransform; // the object pointed at; set at run time
    engine::Ref<engine::Camera> mainCam;             // the main camera, taken when created
    engine::Ref<engine::Image> uiImage;              // the marker on a screen-space canvas
    std::string onScreenSprite;                      // marker near the centre of the view
    std::string offScreenSprite;                     // edge arrow, drawn pointing up
    float centerThreshold = 0.3f;                    // viewport units from the centre
    float edgeOffset = 50.0f;                        // pixels kept from the screen's edges
    glm::vec2 onScreenScale{1.0f, 1.0f};
    glm::vec2 offScreenScale{1.0f, 1.0f};

    void onCreate() override;
    void onFrame() override;

    static void describe(engine::ClassBuilder& c);

private:
    void showOnScreen(glm::vec3 screenPoint);
    void showAtEdge(glm::vec3 screenPoint, engine::ScreenSize screen);
};
