#pragma once
// Flies the city's active drone to the mission's offender and scans it, the way a player would: it only
// writes the four flight axes (through the InputManager) and holds the HUD's scan button (through the
// UI's hit testing); it never moves the drone itself. Where the offender is comes from its TargetSense:
// by default the on-screen indicator's target in the scene (OffenderSense); with a HudSense only what
// the HUD shows. The flight follows ScanFlightPlan; while the sense has not found the offender yet, the
// drone holds its place and turns the way the sense says. Call beforeFrame() before every frame until
// reported(), problem() or a time-out, then release().
#include "app/scenario/flight_axes.hpp"
#include "app/scenario/scan_flight_plan.hpp"
#include "app/scenario/target_sense.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

class DroneMovement;
class DroneProperties;
class Scanner;

namespace engine {
class Rigidbody;
}

namespace scenario {

struct AutopilotSettings {
    ScanPlanSettings plan;
    FlightTuning tuning;
    float fallbackBeamReach = 10.0f; // m, when the scanner has no collider to measure
    // Game seconds past the scanner's fill time without a report, once it has locked onto an item,
    // before giving up.
    float reportGraceSeconds = 2.5f;
    float lookingTurnDegrees = 35.0f; // heading asked ahead of the drone's while it looks for the offender
    float backingSpeed = 6.0f;        // m/s away from an offender below the view
    float lowestLookingHeight = 8.0f; // m above the ground below, when sinking instead
};

class Autopilot {
public:
    explicit Autopilot(engine::Engine& engine, AutopilotSettings settings = {},
                       std::unique_ptr<TargetSense> sense = std::make_unique<OffenderSense>());
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;
    ~Autopilot();

    // Reads the scene and writes the axes (and the scan button) for the next frame. False once it
    // cannot go on; problem() says why.
    bool beforeFrame();

    // The scan report of the running mission has come (its "... Detected!" log line).
    bool reported() const { return !reportLine_.empty(); }
    const std::string& reportLine() const { return reportLine_; }
    // The scanner has begun a scan (its bar is filling).
    bool scanStarted() const;
    // The scanner on the flown drone, or nullptr.
    const Scanner* scanner() const;
    const std::string& problem() const { return problem_; }
    // Phase, drone, target and beam, for messages.
    std::string status() const;

    // Lets go of the scan button and sets the four axes to 0.
    void release();

private:
    class ReportSink final : public engine::log::Sink {
    public:
        explicit ReportSink(std::string& line) : line_(line) {}
        void write(engine::log::Level level, std::string_view text) override;

    private:
        std::string& line_;
    };

    bool fail(std::string reason);
    bool findDrone();
    // Holds the drone where it is and turns it the way `sensed` says; backs away (or, with a building
    // behind, sinks) while the offender lies below the view.
    bool lookAround(const SensedTarget& sensed);
    float beamReach() const;
    void holdScanButton(bool hold);
    // Whether the held control is the scan button or inside it.
    static bool holds(const engine::Component* control, const engine::GameObject& button);
    DroneResponse response() const;

    engine::Engine& engine_;
    AutopilotSettings settings_;
    FlightAxes axes_;
    std::unique_ptr<TargetSense> sense_;
    std::unique_ptr<ScanFlightPlan> plan_;
    std::string reportLine_;
    ReportSink reportSink_;
    std::string problem_;
    engine::Ref<DroneMovement> drone_;
    engine::Ref<DroneProperties> droneProperties_;
    engine::Ref<engine::Rigidbody> body_;
    std::optional<glm::vec3> lookingSpot_; // where the drone holds while it looks for the offender
    std::optional<glm::vec2> heldAt_;
    std::string blockedBy_; // what took the last press of the scan button, when it missed
    std::optional<double> lockedSince_;
    float lastBeamPitch_ = 0.0f;
};

} // namespace scenario
