#pragma once
// Tuning of the drone's follow camera, authored once and shared by the cameras that use it
// (held as std::shared_ptr). The values are those of a new asset.
#include <glm/glm.hpp>

struct CameraMovementData {
    glm::vec3 Offset{0.0f, 2.0f, -4.0f}; // goal point in the followed object's frame: 2 above, 4 behind
    float FollowSpeed = 0.1f;            // smoothing time of the position glide, seconds; smaller is faster
    float YFollowStrength = 10.0f;       // degrees of view tilt per unit the camera rose within one step
};
