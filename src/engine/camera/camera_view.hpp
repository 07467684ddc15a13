#pragma once
// A virtual camera: a pose (its object's world position and rotation) and a field of view. While it is
// live (enabled on an active object) and has the highest priority of the live views, the main camera
// takes its pose and field of view; among equal priorities the most recently activated view wins.
// Activating the view's object cuts to it; deactivating it gives the screen back to the next view.
#include "engine/core/component.hpp"

#include <cstdint>

namespace engine {

class CameraView : public Component {
public:
    int priority = 10;         // higher wins; typical 10 for a player view, more for a cut-scene view
    float fieldOfView = 60.0f; // vertical, degrees, given to the main camera

    void onEnable() override;
    void onDisable() override;

    // Fields and operations for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);
};

} // namespace engine
