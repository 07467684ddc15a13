#pragma once
// The camera that trails the drone. Every physics step it glides toward Offset in the followed
// object's frame, takes the followed object's heading, looks down 14 degrees, and tips its view up
// while climbing and down while sinking (by the height gained within the step). While the followed
// object is inactive (a drone not flown) the camera holds still.
//
// It reads the followed object's pose as it stands when this step runs: activate the camera after
// the drone so that it runs after the drone's flight step and shows the heading of the same step.
#include "drone/camera_movement_data.hpp"
#include "engine/core/component.hpp"

#include <glm/glm.hpp>
#include <memory>

class CameraMovement : public engine::Component {
public:
    static constexpr float kLookDownDegrees = 14.0f;

    std::shared_ptr<CameraMovementData> _cameraMovementData; // tuning; authored
    engine::Ref<engine::GameObject> _objecToFollow;          // the drone; authored

    void onPhysicsStep() override;

    float cameraTiltRotation() const { return _cameraTiltRotation; } // degrees, + tips the view down

    static void describe(engine::ClassBuilder& c);

private:
    void FollowDroneMethod(const CameraMovementData& data, const engine::Transform& followed,
                           float deltaTime);
    void TiltCameraUpDown(const CameraMovementData& data, float deltaTime);
    void ApplyCameraRotation(const engine::Transform& followed);

    glm::vec3 _positionVelocity{0.0f};
    float _cameraTiltRotation = 0.0f;
    float _previousFrameCameraPosition = 0.0f;
    bool warnedIncomplete_ = false;
};
