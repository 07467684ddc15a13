#pragma once
// The autopilot's plan for one scan, phase by phase:
// - climb straight up to the cruise altitude: the highest roof on the way to the target, plus a
//   clearance, plus the scanner beam's reach, so that the beam touches nothing while it tips down;
// - cruise toward the point above the target with the scan button held (the beam tips down to point
//   straight below); rays ahead raise the altitude and slow the drone when a building is in the way;
// - once over the target with the beam pointing down, descend to scanning height: the target's top plus
//   half the beam's reach, so the first thing the beam meets is the target. A target that moves away
//   sends the drone back up to cruise after it.
// Pure logic over a probe of the world, so it runs the same against the physics world and in tests.
#include "app/scenario/flight_controller.hpp"

#include <glm/glm.hpp>
#include <optional>

namespace scenario {

// Ray casts into the world the drone flies in; the drone itself is never hit.
class WorldProbe {
public:
    virtual ~WorldProbe() = default;
    // Metres along `direction` (unit) from `origin` to the first solid surface within `maxDistance`.
    virtual std::optional<float> castDistance(glm::vec3 origin, glm::vec3 direction,
                                              float maxDistance) const = 0;
};

struct ScanPlanSettings {
    float ceiling = 300.0f;           // m: downward rays for roof heights start this high
    float roofClearance = 4.0f;       // m kept over the highest roof on the way
    float sampleSpacing = 4.0f;       // m between roof samples along the route
    float corridorHalfWidth = 3.0f;   // m: roofs this far beside the route count too
    float beamReadyPitch = 89.0f;     // degrees: the beam points down from here
    float overTargetDistance = 2.5f;  // m: horizontal distance that counts as over the target
    float leaveTargetDistance = 8.0f; // m: a target this far away sends the drone back to cruise
    float scanClearance = 1.5f;       // m over the target's top, at least, when scanning
    float lookAheadSeconds = 1.5f;    // of travel probed ahead for buildings
    float minimumLookAhead = 6.0f;    // m
    float replanSeconds = 0.5f;       // game seconds between roof surveys
};

enum class ScanPhase { Climb, Cruise, Descend };

// "climb", "cruise", "descend".
const char* scanPhaseName(ScanPhase phase);

struct ScanPlanInputs {
    DroneState drone;
    glm::vec3 target{0.0f};         // world point to scan, m
    glm::vec3 targetVelocity{0.0f}; // m/s
    float beamPitchDegrees = 0.0f;  // the scanner's pitch, 0 forward .. 90 straight down
    float beamReach = 10.0f;        // m from the scanner to the far end of its volume
    double time = 0.0;              // game seconds
};

struct ScanPlanOutputs {
    FlightAxesValues axes;
    bool holdScan = false; // the scan button should be held
    ScanPhase phase = ScanPhase::Climb;
};

class ScanFlightPlan {
public:
    explicit ScanFlightPlan(DroneResponse response, ScanPlanSettings settings = {}, FlightTuning tuning = {});

    ScanPlanOutputs update(const ScanPlanInputs& inputs, const WorldProbe& probe);

    ScanPhase phase() const { return phase_; }
    float cruiseAltitude() const { return cruiseAltitude_; } // m, world
    float scanAltitude() const { return scanAltitude_; }     // m, world

private:
    // World height of the highest surface below (x, z); very low when there is none.
    float surfaceHeight(glm::vec2 point, const WorldProbe& probe) const;
    void survey(const ScanPlanInputs& inputs, const WorldProbe& probe);
    // Speed limit (m/s) and altitude raise for a building ahead along `direction`.
    float probeAhead(const ScanPlanInputs& inputs, glm::vec2 direction, const WorldProbe& probe);

    DroneResponse response_;
    ScanPlanSettings settings_;
    FlightTuning tuning_;
    ScanPhase phase_ = ScanPhase::Climb;
    std::optional<double> lastSurvey_;
    std::optional<glm::vec2> climbSpot_;
    float cruiseAltitude_ = 0.0f;
    float scanAltitude_ = 0.0f;
    float heading_ = 0.0f;
    bool headingSet_ = false;
};

} // namespace scenario
