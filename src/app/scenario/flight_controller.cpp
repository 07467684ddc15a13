/*
 * Computes the four axis deflections from the drone's state, its response and a goal, using only
 * the arguments and keeping nothing between calls.
 */
#include "app/scenario/flight_controller.hpp"

#include <algorithm>
#include <cmath>

namespace scenario {
namespace {

constexpr float kDegrees = 57.29577951308232f;

// Shortens a vector to the limit but keeps its direction, so a diagonal demand is not bent toward
// one axis.
glm::vec2 limitLength(glm::vec2 v, float limit) {
    const float length = glm::length(v);
    return length > limit && length > 0.0f ? v * (limit / length) : v;
}

} // namespace

// fmod leaves a value strictly between -360 and 360, so one correction is enough: 270 becomes -90,
// -190 becomes 170, and -180 becomes 180.
float wrapAngle180(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180.0f) {
        wrapped -= 360.0f;
    } else if (wrapped <= -180.0f) {
        wrapped += 360.0f;
    }
    return wrapped;
}

float headingToward(glm::vec3 from, glm::vec3 to) {
    const glm::vec2 delta(to.x - from.x, to.z - from.z);
    // Points closer than 0.1 mm on the ground give no usable direction, so heading 0 is returned.
    if (glm::dot(delta, delta) < 1e-8f) {
        return 0.0f;
    }
    // Heading 0 looks along +z; +90 along +x.
    return std::atan2(delta.x, delta.y) * kDegrees;
}

FlightAxesValues steerToward(const DroneState& drone, const FlightGoal& goal, const DroneResponse& response,
                             const FlightTuning& tuning) {
    FlightAxesValues axes;
    const float mass = std::max(response.mass, 1e-4f);

    // Horizontal: a wanted velocity from the position error, on top of the goal's own motion.
    const float speedLimit =
        goal.horizontalSpeedLimit >= 0.0f ? goal.horizontalSpeedLimit : tuning.cruiseSpeed;
    const glm::vec2 error(goal.position.x - drone.position.x, goal.position.z - drone.position.z);
    const glm::vec2 goalVelocity(goal.velocity.x, goal.velocity.z);
    // The position term is limited before the goal's motion is added, then the sum is held to 95 %
    // of top speed. With the defaults, 20 m of error asks for 24 m/s and gets 12.
    const glm::vec2 wanted = limitLength(goalVelocity + limitLength(error * tuning.positionGain, speedLimit),
                                         response.maximumSpeed * 0.95f);
    const glm::vec2 acceleration =
        limitLength((wanted - glm::vec2(drone.velocity.x, drone.velocity.z)) * tuning.velocityGain,
                    tuning.maximumAcceleration) +
        wanted * response.drag;
    const float heading = drone.headingDegrees / kDegrees;
    // Ground vectors here hold (x, z). At heading 90, forward is (1, 0) and right is (0, -1),
    // matching headingToward.
    const glm::vec2 forward(std::sin(heading), std::cos(heading));
    const glm::vec2 right(std::cos(heading), -std::sin(heading));
    // The forces are divisors and must not be zero. With the defaults, 12 m/s² straight ahead on 1
    // kg gives 12 / 750 = 0.016.
    axes.pitch = std::clamp(mass * glm::dot(acceleration, forward) / response.forwardForce, -1.0f, 1.0f);
    axes.roll = std::clamp(mass * glm::dot(acceleration, right) / response.sidewardForce, -1.0f, 1.0f);

    // Vertical: the same loop; the hover force already carries the weight.
    const float wantedClimb =
        std::clamp(goal.velocity.y + (goal.position.y - drone.position.y) * tuning.positionGain,
                   -tuning.sinkSpeed, tuning.climbSpeed);
    const float climbAcceleration = std::clamp((wantedClimb - drone.velocity.y) * tuning.velocityGain,
                                               -tuning.maximumAcceleration, tuning.maximumAcceleration) +
                                    wantedClimb * response.drag;
    const float force = mass * climbAcceleration;
    // Climbing and sinking have different forces, so the sign picks the divisor.
    axes.throttle =
        std::clamp(force / (force > 0.0f ? response.upwardForce : response.downwardForce), -1.0f, 1.0f);

    // Heading: the target heading moves yawDegreesPerStep per step at full yaw; aim half way each step.
    const float turn = wrapAngle180(goal.headingDegrees - drone.headingDegrees);
    // At 3 degrees per step, a 3 degree error gives 0.5, while 6 degrees or more gives full yaw.
    axes.yaw = std::clamp(0.5f * turn / response.yawDegreesPerStep, -1.0f, 1.0f);
    return axes;
}

} // namespace scenario
