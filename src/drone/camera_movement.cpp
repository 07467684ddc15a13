/*
 * Moves the camera once per physics step in a fixed order: position, tilt, rotation. The tilt is
 * worked out from the height the position step has just set, and the rotation applies that tilt,
 * so swapping the calls would use values one step old. The glide velocity, tilt and previous
 * height are fields because each step continues from the last.
 */
#include "drone/camera_movement.hpp"

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/math/math.hpp"

void CameraMovement::onPhysicsStep() {
    const CameraMovementData* data = _cameraMovementData.get();
    const engine::GameObject* followed = _objecToFollow.get();
    if (!data || !followed) {
        // Warns once; otherwise the message would repeat at every physics step.
        if (!warnedIncomplete_) {
            warnedIncomplete_ = true;
            engine::log::warning("CameraMovement on \"" + gameObject().name() +
                                 "\" needs its tuning data and an object to follow");
        }
        return;
    }
    // The drones not flown stand inactive on their pads, each with a follow camera of its own: nothing
    // to trail, and no one can switch to those cameras.
    if (!followed->activeInHierarchy()) {
        return;
    }
    const float deltaTime = engine().time().fixedDeltaTime;
    FollowDroneMethod(*data, followed->transform(), deltaTime);
    TiltCameraUpDown(*data, deltaTime);
    ApplyCameraRotation(followed->transform());
}

void CameraMovement::FollowDroneMethod(const CameraMovementData& data, const engine::Transform& followed,
                                       float deltaTime) {
    // The offset turns with the followed object. Unrotated and unscaled at (10, 5, 0), it gives
    // the goal (10, 7, -4) with the default Offset.
    const glm::vec3 goal = followed.transformPoint(data.Offset);
    transform().setPosition(
        engine::smoothDamp(transform().position(), goal, _positionVelocity, data.FollowSpeed, deltaTime));
}

void CameraMovement::TiltCameraUpDown(const CameraMovementData& data, float deltaTime) {
    const float height = transform().position().y;
    // Negated because positive tilt looks down: rising 0.1 in one step at strength 10 gives a goal
    // of -1 degree, a view tipped up.
    const float tiltGoal = (height - _previousFrameCameraPosition) * -data.YFollowStrength;
    // Covers a fraction of the remaining gap per step, for example a fifth when the step is 0.02
    // s.
    _cameraTiltRotation = engine::lerp(_cameraTiltRotation, tiltGoal, 10.0f * deltaTime);
    _previousFrameCameraPosition = height;
}

void CameraMovement::ApplyCameraRotation(const engine::Transform& followed) {
    // Only the heading is taken over, so the followed object's own pitch and roll do not tip the
    // camera.
    const float heading = engine::yawFromQuat(followed.rotation());
    transform().setRotation(engine::quatFromEuler({kLookDownDegrees + _cameraTiltRotation, heading, 0.0f}));
}

void CameraMovement::describe(engine::ClassBuilder& c) {
    c.field("_objecToFollow", &CameraMovement::_objecToFollow);
    c.field("_positionVelocity", &CameraMovement::_positionVelocity);
    c.field("_cameraTiltRotation", &CameraMovement::_cameraTiltRotation);
    c.field("_previousFrameCameraPosition", &CameraMovement::_previousFrameCameraPosition);
}
