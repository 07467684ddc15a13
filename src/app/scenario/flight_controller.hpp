#pragma once
// The autopilot's control law: turns "be at this point, moving at this velocity, facing this way" into
// the four flight axes, knowing how the drone answers them (forces along its level forward and right
// axes, a climb or sink force on top of the hover force, a heading that moves a fixed number of degrees
// per physics step at full yaw, the body's drag). Each axis comes from a velocity loop: the position
// error asks for a velocity (limited), the velocity error for an acceleration (limited) on top of what
// holding that velocity against drag takes, and the acceleration becomes a deflection through the
// drone's mass and forces.
#include <glm/glm.hpp>

namespace scenario {

// How the flown drone answers its axes; the defaults are those of a new drone tuning asset on a 1 kg body.
struct DroneResponse {
    float mass = 1.0f;              // kg
    float forwardForce = 750.0f;    // N at full pitch
    float sidewardForce = 450.0f;   // N at full roll
    float upwardForce = 450.0f;     // N added to the hover force at full positive throttle
    float downwardForce = 250.0f;   // N taken from the hover force at full negative throttle
    float maximumSpeed = 15.0f;     // m/s, the limit of the whole velocity
    float yawDegreesPerStep = 3.0f; // heading change per physics step at full yaw
    float drag = 0.0f;              // 1/s: each second the body loses drag x its velocity
};

struct FlightTuning {
    float cruiseSpeed = 12.0f;         // m/s, horizontal, kept below the drone's limit
    float climbSpeed = 8.0f;           // m/s
    float sinkSpeed = 8.0f;            // m/s
    float positionGain = 1.2f;         // 1/s: metres of error to m/s of wanted velocity
    float velocityGain = 4.0f;         // 1/s: m/s of velocity error to m/s² of wanted acceleration
    float maximumAcceleration = 12.0f; // m/s², horizontal and vertical
};

struct DroneState {
    glm::vec3 position{0.0f};    // world, m
    glm::vec3 velocity{0.0f};    // world, m/s
    float headingDegrees = 0.0f; // the heading the drone is turning to (its target heading), unwrapped
};

// Where the drone should be and how it should move there.
struct FlightGoal {
    glm::vec3 position{0.0f};           // world, m
    glm::vec3 velocity{0.0f};           // world, m/s: the goal's own motion (a moving target)
    float headingDegrees = 0.0f;        // wanted heading (Euler y), any range
    float horizontalSpeedLimit = -1.0f; // m/s; below 0: the tuning's cruise speed
};

struct FlightAxesValues {
    float pitch = 0.0f;
    float roll = 0.0f;
    float yaw = 0.0f;
    float throttle = 0.0f;
};

// The axes, each in -1..1, that steer the drone toward the goal.
FlightAxesValues steerToward(const DroneState& drone, const FlightGoal& goal, const DroneResponse& response,
                             const FlightTuning& tuning = {});

// The heading (degrees, Euler y) that faces from `from` toward `to` on the ground plane.
float headingToward(glm::vec3 from, glm::vec3 to);

// The angle in (-180, 180].
float wrapAngle180(float degrees);

} // namespace scenario
