/*
 * Steers a drone over a target, one update at a time. Periodic surveys cast rays down along the
 * route to set the cruise and scanning altitudes, a small state machine chooses the phase, and the
 * phase fills a flight goal that steerToward turns into control axes. While cruising, forward rays
 * can raise the altitude between surveys, limit the speed and add a sideways push. Phase, heading,
 * climb spot and altitudes carry over between updates, so calls must come in time order, and a
 * finished plan does not go back to climbing.
 */
#include "app/scenario/scan_flight_plan.hpp"

#include <algorithm>
#include <cmath>

namespace scenario {
namespace {

// Smaller than kBelowCruiseSlack on purpose: with cruise at 40 m the climb ends at 38.5 m, while
// slowing starts below 37.5 m, so a drone that has just begun to cruise is not held back at once.
constexpr float kClimbDoneMargin = 1.5f;   // m below the cruise altitude that counts as there
constexpr float kBelowCruiseSlack = 2.5f;  // m below cruise before the drone slows to climb
constexpr float kClimbingSpeed = 2.0f;     // m/s horizontal while catching up with a raised cruise
constexpr float kSettledSpeed = 2.0f;      // m/s relative to the target, to start the descent
constexpr float kTurnDistance = 4.0f;      // m: closer than this the heading is kept
constexpr float kStopMargin = 3.0f;        // m kept from a building ahead
constexpr float kSideSpeed = 3.0f;         // m/s sideways around a building ahead
constexpr float kSideProbeRadians = 0.45f; // about 25 degrees to each side

// Height is the y axis, so the second component of these flat vectors holds world z.
glm::vec2 flat(glm::vec3 v) {
    return {v.x, v.z};
}

// A quarter turn takes (0, 1), which is +z, to (1, 0), which is +x.
glm::vec2 rotated(glm::vec2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Positive angles turn toward the right (clockwise seen from above), as headings do.
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

} // namespace

const char* scanPhaseName(ScanPhase phase) {
    switch (phase) {
    case ScanPhase::Climb:
        return "climb";
    case ScanPhase::Cruise:
        return "cruise";
    case ScanPhase::Descend:
        return "descend";
    }
    return "climb";
}

ScanFlightPlan::ScanFlightPlan(DroneResponse response, ScanPlanSettings settings, FlightTuning tuning)
    : response_(response), settings_(settings), tuning_(tuning) {}

// The ray starts at the ceiling and reaches equally far below zero: with a ceiling of 300 m, a hit
// after 280 m means a surface at 20 m. A miss gives -300, low enough to drop out of the maxima it
// is fed into. Surfaces above the ceiling are not seen.
float ScanFlightPlan::surfaceHeight(glm::vec2 point, const WorldProbe& probe) const {
    const glm::vec3 origin(point.x, settings_.ceiling, point.y);
    const std::optional<float> distance =
        probe.castDistance(origin, {0.0f, -1.0f, 0.0f}, 2.0f * settings_.ceiling);
    return distance ? settings_.ceiling - *distance : -settings_.ceiling;
}

void ScanFlightPlan::survey(const ScanPlanInputs& inputs, const WorldProbe& probe) {
    lastSurvey_ = inputs.time;
    const glm::vec2 from = flat(inputs.drone.position);
    const glm::vec2 to = flat(inputs.target);
    const glm::vec2 route = to - from;
    const float length = glm::length(route);
    // Directly over the target the route has almost no length, so a fixed direction avoids
    // dividing by zero and still gives the side samples somewhere to go.
    const glm::vec2 along = length > 1e-3f ? route / length : glm::vec2(0.0f, 1.0f);
    const glm::vec2 across(along.y, -along.x);
    // Rounded up so that the spacing is never exceeded: 10 m at 4 m spacing gives 3 steps, hence 4
    // points about 3.3 m apart, each sampled in three lanes. A zero-length route gives one point,
    // and the check inside the loop avoids 0/0.
    const int samples = static_cast<int>(std::ceil(length / settings_.sampleSpacing));
    float highest = inputs.target.y;
    for (int i = 0; i <= samples; ++i) {
        const glm::vec2 point = from + route * (samples ? static_cast<float>(i) / samples : 0.0f);
        for (const float offset : {-settings_.corridorHalfWidth, 0.0f, settings_.corridorHalfWidth}) {
            highest = std::max(highest, surfaceHeight(point + across * offset, probe));
        }
    }
    const float targetTop = std::max(surfaceHeight(to, probe), inputs.target.y);
    // With a highest roof of 20 m, a target top of 1.5 m and a beam reach of 10 m, cruise is 20 +
    // 4 + 10 = 34 m and scanning height 1.5 + 5 = 6.5 m. The assignment replaces any raise made by
    // probeAhead, so cruise can also come down again.
    cruiseAltitude_ = std::max(highest, targetTop) + settings_.roofClearance + inputs.beamReach;
    scanAltitude_ = targetTop + std::max(settings_.scanClearance, 0.5f * inputs.beamReach);
}

float ScanFlightPlan::probeAhead(const ScanPlanInputs& inputs, glm::vec2 direction, const WorldProbe& probe) {
    const float speed = glm::length(flat(inputs.drone.velocity));
    // At 10 m/s the ray looks 15 m ahead; below 4 m/s the 6 m minimum applies, so a hovering drone
    // still sees a wall.
    const float reach = std::max(settings_.minimumLookAhead, speed * settings_.lookAheadSeconds);
    auto cast = [&](glm::vec2 along) {
        return probe.castDistance(inputs.drone.position, {along.x, 0.0f, along.y}, reach);
    };
    const std::optional<float> ahead = cast(direction);
    if (!ahead) {
        return tuning_.cruiseSpeed;
    }
    // Samples the roof one metre past the face that was hit, so the downward ray lands on the
    // building and not along its wall.
    const glm::vec2 beyond = flat(inputs.drone.position) + direction * (*ahead + 1.0f);
    cruiseAltitude_ =
        std::max(cruiseAltitude_, surfaceHeight(beyond, probe) + settings_.roofClearance + inputs.beamReach);
    // The free distance in metres is used directly as a speed in m/s: a wall 8 m ahead allows 5
    // m/s, and one at 3 m or less allows none.
    return std::max(0.0f, *ahead - kStopMargin);
}

ScanPlanOutputs ScanFlightPlan::update(const ScanPlanInputs& inputs, const WorldProbe& probe) {
    const DroneState& drone = inputs.drone;
    if (!headingSet_) {
        heading_ = drone.headingDegrees;
        headingSet_ = true;
    }
    // Must precede the phase tests. The first call always surveys, because the altitudes start at
    // zero and the climb would otherwise count as done immediately.
    if (!lastSurvey_ || inputs.time - *lastSurvey_ >= settings_.replanSeconds) {
        survey(inputs, probe);
    }
    // A moving target needs no lead: its velocity is fed forward into the drone's wanted velocity.
    const glm::vec3& aim = inputs.target;
    const glm::vec2 toAim = flat(aim) - flat(drone.position);
    const float distance = glm::length(toAim);
    // Measured against the target, so a drone keeping pace with a moving car counts as settled.
    const float relativeSpeed = glm::length(flat(drone.velocity) - flat(inputs.targetVelocity));

    // The tests run in sequence, so one update may pass from climb through cruise to descend.
    // Descent starts within 2.5 m but is abandoned only beyond 8 m; the gap keeps the phase from
    // flickering when the target moves a little.
    if (phase_ == ScanPhase::Climb && drone.position.y >= cruiseAltitude_ - kClimbDoneMargin) {
        phase_ = ScanPhase::Cruise;
    }
    if (phase_ == ScanPhase::Cruise && distance <= settings_.overTargetDistance &&
        relativeSpeed <= kSettledSpeed && inputs.beamPitchDegrees >= settings_.beamReadyPitch) {
        phase_ = ScanPhase::Descend;
    }
    if (phase_ == ScanPhase::Descend && distance > settings_.leaveTargetDistance) {
        phase_ = ScanPhase::Cruise;
    }

    FlightGoal goal;
    goal.headingDegrees = heading_;
    switch (phase_) {
    case ScanPhase::Climb: {
        // Fixed on the first climbing update, so sideways drift is corrected back to that spot
        // instead of becoming the new goal.
        if (!climbSpot_) {
            climbSpot_ = flat(drone.position);
        }
        goal.position = {climbSpot_->x, cruiseAltitude_, climbSpot_->y};
        break;
    }
    case ScanPhase::Cruise: {
        goal.position = {aim.x, cruiseAltitude_, aim.z};
        goal.velocity = {inputs.targetVelocity.x, 0.0f, inputs.targetVelocity.z};
        float limit = tuning_.cruiseSpeed;
        // Close to the target the direction swings with every small movement, so the heading is
        // kept and no rays are cast ahead. The test also keeps the division by `distance` away
        // from zero.
        if (distance > kTurnDistance) {
            const glm::vec2 direction = toAim / distance;
            heading_ = headingToward(drone.position, aim);
            goal.headingDegrees = heading_;
            limit = probeAhead(inputs, direction, probe);
            if (limit < tuning_.cruiseSpeed) {
                // Around a building: toward the side whose ray reaches farther.
                const float reach = std::max(settings_.minimumLookAhead,
                                             glm::length(flat(drone.velocity)) * settings_.lookAheadSeconds);
                auto freeDistance = [&](float radians) {
                    const glm::vec2 along = rotated(direction, radians);
                    // A ray that hits nothing counts as the full reach, so two open sides tie and
                    // the drone goes right.
                    return probe.castDistance(drone.position, {along.x, 0.0f, along.y}, reach)
                        .value_or(reach);
                };
                const float right = freeDistance(kSideProbeRadians);
                const float left = freeDistance(-kSideProbeRadians);
                const glm::vec2 side = rotated(direction, right >= left ? 1.5708f : -1.5708f);
                // Added to the target's velocity, not put in its place, so the drone keeps
                // following while it slips sideways.
                goal.velocity += glm::vec3(side.x, 0.0f, side.y) * kSideSpeed;
            }
        }
        if (drone.position.y < cruiseAltitude_ - kBelowCruiseSlack) {
            // Taking the minimum keeps a stricter limit from a building ahead in force while the
            // drone catches up with a raised cruise altitude.
            limit = std::min(limit, kClimbingSpeed);
        }
        goal.horizontalSpeedLimit = limit;
        break;
    }
    case ScanPhase::Descend:
        goal.position = {aim.x, scanAltitude_, aim.z};
        goal.velocity = {inputs.targetVelocity.x, 0.0f, inputs.targetVelocity.z};
        break;
    }

    ScanPlanOutputs outputs;
    outputs.axes = steerToward(drone, goal, response_, tuning_);
    // Since no transition leads back to Climb, the button stays held once cruising begins, even
    // when a target that moves off sends the drone back up.
    outputs.holdScan = phase_ != ScanPhase::Climb;
    outputs.phase = phase_;
    return outputs;
}

} // namespace scenario
