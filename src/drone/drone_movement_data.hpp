#pragma once
// Tuning of a drone's flight, authored once and shared by the drones that use it (held as
// std::shared_ptr). The values are those of a new asset. Forces are in newtons of the physics body.
struct DroneMovementData {
    float MaximumPitchSpeed = 15.0f;      // limit of the whole velocity, units per second
    float MaximumRollSpeed = 10.0f;       // carried for the authored assets; the flight does not read it
    float MaximumYawSpeed = 3.0f;         // degrees added to the target heading per physics step at full yaw
    float IdleUpForce = 98.10001f;        // carried for the authored assets; the flight does not read it
    float ForwardMovementForce = 750.0f;  // along the body's forward axis at full pitch
    float SidewardMovementForce = 450.0f; // along the body's right axis at full roll
    float UpwardMovementForce = 450.0f;   // added to the hover force at full positive throttle
    float DownwardMovementForce = 250.0f; // taken from the hover force at full negative throttle
    float MaximumPitchAmount = 30.0f;     // model tilt at full pitch, degrees (nose down)
    float MaximumRollAmount = 30.0f;      // model bank at full roll, degrees (right side down)
    float PitchRollTiltSpeed = 0.1f;      // smoothing time of tilt and bank, seconds
    float SlowDownTime = 0.95f;           // smoothing time of the braking while the sticks are idle, seconds
};
