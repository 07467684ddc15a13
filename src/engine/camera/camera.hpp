#pragma once
// A perspective camera on a scene object. It looks along its object's forward axis (+z) with +y up and
// +x right; the object's world position and rotation are its pose. The camera marked main is the one the
// game shows: CameraViewSystem poses it from the live camera view, and the renderer draws through it.
#include "engine/camera/screen_size.hpp"
#include "engine/core/component.hpp"

#include <glm/glm.hpp>

namespace engine {

class Camera final : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees; typical 40..90
    float nearClip = 0.3f;     // metres
    float farClip = 1000.0f;   // metres
    bool isMain = false;       // the game's view; at most one live camera should be marked

    // Fields and operations for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);

    void onEnable() override;
    void onDisable() override;

    // The first live camera marked main (in activation order), or nullptr.
    static Camera* findMain(Engine& engine);

    // The screen this camera draws to (CameraViewSystem::screenSize).
    ScreenSize screenSize() const;
    // Screen width / height.
    float aspect() const;

    // x, y from 0 to 1 across the view from its lower-left corner; z the depth in metres along the
    // camera's forward axis, negative behind the camera (x and y then come out mirrored through the
    // centre of the view).
    glm::vec3 worldToViewportPoint(glm::vec3 worldPoint) const;
    // The viewport point in pixels from the screen's lower-left corner; the same z.
    glm::vec3 worldToScreenPoint(glm::vec3 worldPoint) const;

    // World to view space, left-handed (x right, y up, z forward).
    glm::mat4 viewMatrix() const;
    // View to clip space for the current screen; depth -1..1 from nearClip to farClip.
    glm::mat4 projectionMatrix() const;
};

} // namespace engine
