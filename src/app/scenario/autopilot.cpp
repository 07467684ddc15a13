/*
 * Flies the drone to a target and scans it through the same axes and on-screen button a player
 * would use. Before each frame beforeFrame() finds the drone, asks the sense where the target is,
 * and either looks around or lets the flight plan choose axes and whether to hold the scan button.
 * Results come back indirectly: the scanner's state shows a lock, and a matching log line counts
 * as the report. The first failure is kept as the problem and ends the flight.
 */
#include "app/scenario/autopilot.hpp"

#include "app/scenario/ui_pointer.hpp"
#include "detection/drone_properties.hpp"
#include "detection/scanner.hpp"
#include "drone/drone_movement.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/game_manager.hpp"
#include "game/ui_manager.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace scenario {
namespace {

// Where a press that something else took is let go, so that it is no click on it.
constexpr glm::vec2 kOffScreen{-1.0f, -1.0f};

// The scanner's report of each mission kind.
constexpr std::array<std::string_view, 5> kReportLines = {
    "Wrong Parking Car Detected!", "Traffic Signal Detected!", "Garbage Detected!",
    "FakePlateCar Detected!",      "Thief Detected!",
};

constexpr int kMaximumPassThrough = 8; // bodies of the drone a ray may pass before giving up

// Rays through the physics world that pass through the flown drone's own body.
class PhysicsProbe final : public WorldProbe {
public:
    // The drone may be null; then the first body hit counts, whatever it is.
    PhysicsProbe(engine::PhysicsWorld& world, const engine::Rigidbody* drone)
        : world_(world), drone_(drone) {}

    // Distance to the first body that isn't the drone, or nothing when the ray finds none. The
    // direction must have length one, since distances and the step past the drone are measured
    // along it.
    std::optional<float> castDistance(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance) const override {
        float travelled = 0.0f;
        // Each pass restarts just beyond the drone's body and keeps a running total. Hitting the
        // drone at 0.4 m makes the total 0.45; a wall 9.55 m further on then gives 10 m from the
        // original start. The remaining length shrinks by the same amount, so the ray never looks
        // further than asked.
        for (int pass = 0; pass < kMaximumPassThrough && travelled < maxDistance; ++pass) {
            engine::RaycastHit hit;
            if (!world_.raycast(origin, direction, maxDistance - travelled, hit)) {
                return std::nullopt;
            }
            if (!drone_ || hit.rigidbody.get() != drone_) {
                return travelled + hit.distance;
            }
            // Without this small step the next ray would start on the surface just hit and could
            // report it again.
            constexpr float kStepPast = 0.05f;
            travelled += hit.distance + kStepPast;
            origin = hit.point + direction * kStepPast;
        }
        return std::nullopt;
    }

private:
    engine::PhysicsWorld& world_;
    const engine::Rigidbody* drone_;
};

// The pitch in -180..180 from an Euler x angle in 0..360.
float signedPitch(float degrees) {
    // For example 350 becomes -10 and 20 stays 20, so a slight tilt to either side of level stays
    // a small number.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

// How far the far end of a collider lies along the scanner's forward axis, metres.
float reachAlong(const engine::Collider& collider, glm::vec3 origin, glm::vec3 forward) {
    const engine::Transform& transform = collider.gameObject().transform();
    const glm::vec3 scale = transform.lossyScale();
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const float centre = glm::dot(transform.transformPoint(collider.center()) - origin, forward);
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        float farthest = centre;
        const glm::vec3 half = box->size() * 0.5f;
        // The three low bits of the index choose the side on each axis: corner 5, binary 101, is
        // +x, -y, +z. All eight are tried because the box may be turned any way relative to the
        // beam.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                 (corner & 4) ? 1.0f : -1.0f);
            const glm::vec3 point = transform.transformPoint(collider.center() + half * sign);
            farthest = std::max(farthest, glm::dot(point - origin, forward));
        }
        return farthest;
    }
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
        return centre + sphere->radius() * largest;
    }
    if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
        // Takes half the height whichever way the capsule points, so one lying across the beam is
        // given more reach than it has.
        return centre + 0.5f * capsule->height() * largest;
    }
    return centre;
}

} // namespace

// Watches the log for the scanner's result. Only the first exact match at information level is
// kept; later reports don't replace it.
void Autopilot::ReportSink::write(engine::log::Level level, std::string_view text) {
    if (level != engine::log::Level::Information || !line_.empty()) {
        return;
    }
    for (const std::string_view report : kReportLines) {
        if (text == report) {
            line_ = std::string(text);
        }
    }
}

Autopilot::Autopilot(engine::Engine& engine, AutopilotSettings settings, std::unique_ptr<TargetSense> sense)
    : engine_(engine), settings_(settings), axes_(engine), sense_(std::move(sense)),
      reportSink_(reportLine_) {}

// Lets go of a press still held, so that the UI isn't left with a pointer down after the autopilot
// is gone.
Autopilot::~Autopilot() {
    holdScanButton(false);
}

// Returns false so that callers can write "return fail(...)". The stored reason makes
// beforeFrame() refuse every later frame, so a failure is final.
bool Autopilot::fail(std::string reason) {
    problem_ = std::move(reason);
    return false;
}

bool Autopilot::findDrone() {
    // The search is repeated only while one of the three is empty; they are set together at the
    // end, after every check has passed.
    if (drone_ && body_ && droneProperties_) {
        return true;
    }
    GameManager* manager = GameManager::instance.get();
    if (!manager) {
        return fail("no GameManager in the scene (the autopilot flies in the city)");
    }
    DroneProperties* properties = manager->currentDrone();
    if (!properties || !properties->gameObject().activeInHierarchy()) {
        return fail(
            "no active drone: GameManager.myDronePropertiesScript has no active entry for Data.CurrentDrone");
    }
    DroneMovement* movement = properties->getComponent<DroneMovement>();
    if (!movement) {
        // The movement script may sit on the properties' own object or on one above it.
        movement = properties->gameObject().getComponentInParent<DroneMovement>();
    }
    engine::Rigidbody* body = movement ? movement->getComponent<engine::Rigidbody>() : nullptr;
    if (!movement || !body || !movement->_droneMovementData) {
        return fail("the active drone \"" + properties->gameObject().name() +
                    "\" has no DroneMovement with a Rigidbody and its tuning");
    }
    drone_ = movement;
    droneProperties_ = properties;
    body_ = body;
    return true;
}

// Needs a successful findDrone() first, since it reads the drone, its body and its tuning without
// checks.
DroneResponse Autopilot::response() const {
    const DroneMovementData& data = *drone_->_droneMovementData;
    DroneResponse response;
    response.mass = body_->mass();
    response.drag = body_->drag();
    response.forwardForce = data.ForwardMovementForce;
    response.sidewardForce = data.SidewardMovementForce;
    response.upwardForce = data.UpwardMovementForce;
    response.downwardForce = data.DownwardMovementForce;
    response.maximumSpeed = data.MaximumPitchSpeed;
    response.yawDegreesPerStep = data.MaximumYawSpeed;
    return response;
}

// Used while the target isn't in sight: hovers around a remembered spot and turns as the sense
// suggests. When the target is below, the drone backs away to bring it into view, or sinks if
// there is no room behind.
bool Autopilot::lookAround(const SensedTarget& sensed) {
    DroneState drone;
    drone.position = body_->position();
    drone.velocity = body_->velocity();
    drone.headingDegrees = drone_->targetYRotation();
    // The spot is fixed on the first call, so the drone holds one place instead of accepting each
    // bit of drift as its new goal.
    if (!lookingSpot_) {
        lookingSpot_ = drone.position;
    }
    FlightGoal goal;
    // Relative to the present target heading, so the turn continues from frame to frame as long as
    // the sense asks for it.
    goal.headingDegrees = drone.headingDegrees + sensed.turn * settings_.lookingTurnDegrees;
    if (sensed.below) {
        const PhysicsProbe probe(engine_.system<engine::PhysicsWorld>(), body_.get());
        const float radians = glm::radians(drone.headingDegrees);
        // Straight back, level with the ground: heading 0 gives -z and heading 90 gives -x.
        const glm::vec3 back(-std::sin(radians), 0.0f, -std::cos(radians));
        constexpr float kBackClearance = 8.0f;
        // With 8 m free behind, the goal stays 1 m behind the drone and moves along with it, so
        // backing goes on until the target appears or something blocks the way.
        if (!probe.castDistance(drone.position, back, kBackClearance)) {
            goal.velocity = back * settings_.backingSpeed;
            lookingSpot_ = drone.position + back;
        } else {
            const float ground =
                probe.castDistance(drone.position, {0.0f, -1.0f, 0.0f}, 300.0f).value_or(0.0f);
            if (ground > settings_.lowestLookingHeight) {
                lookingSpot_->y = drone.position.y - 2.0f;
            }
        }
    }
    goal.position = *lookingSpot_;
    const FlightAxesValues axes = steerToward(drone, goal, response(), settings_.tuning);
    const float values[4] = {axes.pitch, axes.roll, axes.yaw, axes.throttle};
    std::string error;
    if (!axes_.writeAll(values, error)) {
        return fail(error);
    }
    // The scan button is never held while searching.
    holdScanButton(false);
    return true;
}

// Reach is the farthest end of any trigger collider under the scanner, measured along its forward
// axis. The fallback setting applies without a scanner, without triggers, or when none of them
// extends ahead of it.
float Autopilot::beamReach() const {
    const engine::GameObject* scanner = droneProperties_->mainScanner.get();
    if (!scanner) {
        return settings_.fallbackBeamReach;
    }
    std::vector<engine::Collider*> colliders;
    scanner->getComponentsInChildren<engine::Collider>(colliders, true);
    const glm::vec3 origin = scanner->transform().position();
    const glm::vec3 forward = scanner->transform().forward();
    float reach = 0.0f;
    for (const engine::Collider* collider : colliders) {
        if (collider->isTrigger()) {
            reach = std::max(reach, reachAlong(*collider, origin, forward));
        }
    }
    return reach > 0.0f ? reach : settings_.fallbackBeamReach;
}

const Scanner* Autopilot::scanner() const {
    const engine::GameObject* object = droneProperties_ ? droneProperties_->mainScanner.get() : nullptr;
    return object ? object->getComponentInChildren<Scanner>(true) : nullptr;
}

bool Autopilot::scanStarted() const {
    const Scanner* component = scanner();
    return component && component->IsViolationDetected;
}

// Safe to call every frame with the same wish: a press that still holds is left alone, and
// releasing with nothing held does nothing. heldAt_ is set only when the button really took the
// press, so it tells whether the scan button is down.
void Autopilot::holdScanButton(bool hold) {
    if (!hold) {
        if (heldAt_) {
            pointerUpAt(engine_, *heldAt_);
            heldAt_.reset();
        }
        return;
    }
    UIManager* manager = UIManager::instance.get();
    engine::GameObject* button = manager ? manager->startScannerButton.get() : nullptr;
    auto& ui = engine_.system<engine::UiSystem>();
    // Asks the UI rather than trusting heldAt_ alone, because the button can lose the pointer
    // while the press lasts; it is then let go and pressed anew.
    if (heldAt_ && button && holds(ui.heldControl(kScriptPointer), *button)) {
        return;
    }
    holdScanButton(false);
    if (!button || !button->activeInHierarchy()) {
        return;
    }
    const glm::vec2 point = pointerDownOn(engine_, *button);
    const engine::Component* taker = ui.heldControl(kScriptPointer);
    if (holds(taker, *button)) {
        heldAt_ = point;
        blockedBy_.clear();
        return;
    }
    // Something on top (the blink overlay, an advertisement) took the press; try again next frame.
    if (taker) {
        blockedBy_ = taker->gameObject().name();
        pointerUpAt(engine_, kOffScreen);
    } else {
        const engine::Image* blocker = ui.raycast(point);
        // Nothing took the press, so the image under the point is looked up just to name it in
        // status().
        blockedBy_ = blocker ? blocker->gameObject().name() : std::string("nothing");
    }
}

// The control that takes a press may be a child of the button, so its parents are followed upwards
// until the button or the root. A null control gives false.
bool Autopilot::holds(const engine::Component* control, const engine::GameObject& button) {
    for (const engine::GameObject* object = control ? &control->gameObject() : nullptr; object;
         object = object->parent()) {
        if (object == &button) {
            return true;
        }
    }
    return false;
}

// One step of control, to be called before the engine runs the frame so that the axes and button
// take effect in it. False means that the autopilot has failed and the reason is stored.
bool Autopilot::beforeFrame() {
    if (!problem_.empty()) {
        return false;
    }
    if (!findDrone()) {
        return false;
    }
    // Built once, on the first frame with a drone, and kept through later searches, so the plan
    // resumes in its phase when the target is seen again.
    if (!plan_) {
        plan_ = std::make_unique<ScanFlightPlan>(response(), settings_.plan, settings_.tuning);
    }
    SensedTarget sensed;
    std::string problem;
    if (!sense_->sense(engine_, sensed, problem)) {
        return fail(problem);
    }
    if (!sensed.point) {
        return lookAround(sensed);
    }
    // Forgets the hovering place, so the next search starts from wherever the drone is then.
    lookingSpot_.reset();
    const double now = engine_.time().time;
    if (scanStarted() && !reported()) {
        // Keeps the time of the first locked frame without a report. With a fill time of 3 s and a
        // grace of 2 s, the flight fails once more than 5 s of game time have passed.
        lockedSince_ = lockedSince_.value_or(now);
        if (now - *lockedSince_ > scanner()->scannerFillSpeed + settings_.reportGraceSeconds) {
            return fail("the scanner locked onto an item but no scan report came (another item entered the "
                        "beam first, or the item is not this mission's kind)");
        }
    }

    ScanPlanInputs inputs;
    inputs.drone.position = body_->position();
    inputs.drone.velocity = body_->velocity();
    inputs.drone.headingDegrees = drone_->targetYRotation();
    inputs.target = *sensed.point;
    inputs.targetVelocity = sensed.velocity;
    const engine::GameObject* scanner = droneProperties_->mainScanner.get();
    // Kept in a member so that status() can show the pitch the plan last worked with.
    lastBeamPitch_ = scanner ? signedPitch(scanner->transform().localEulerAngles().x) : 0.0f;
    inputs.beamPitchDegrees = lastBeamPitch_;
    inputs.beamReach = beamReach();
    inputs.time = now;

    const PhysicsProbe probe(engine_.system<engine::PhysicsWorld>(), body_.get());
    const ScanPlanOutputs outputs = plan_->update(inputs, probe);
    const float values[4] = {outputs.axes.pitch, outputs.axes.roll, outputs.axes.yaw, outputs.axes.throttle};
    std::string error;
    if (!axes_.writeAll(values, error)) {
        return fail(error);
    }
    // Once the report is in, the button is let go even if the plan would still hold it.
    holdScanButton(outputs.holdScan && !reported());
    return true;
}

// Can be called at any time, also before a drone or plan exists; those parts are then left out.
std::string Autopilot::status() const {
    std::string text = plan_ ? scanPhaseName(plan_->phase()) : "not started";
    if (body_) {
        text += ", drone at " + vectorText(body_->position());
    }
    text += ", " + sense_->status();
    if (plan_) {
        char altitudes[96];
        std::snprintf(altitudes, sizeof altitudes, ", cruise %.1f m, scan %.1f m, beam %.0f deg",
                      plan_->cruiseAltitude(), plan_->scanAltitude(), lastBeamPitch_);
        text += altitudes;
    }
    text += heldAt_ ? ", scan button held" : ", scan button not held";
    if (!blockedBy_.empty()) {
        text += " (the press reaches " + blockedBy_ + ")";
    }
    return text;
}

// Hands the controls back: without zeroing the axes the drone would keep flying on the last values
// written. A failed write is ignored, as there is nothing further to undo.
void Autopilot::release() {
    holdScanButton(false);
    const float zero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::string ignored;
    axes_.writeAll(zero, ignored);
}

} // namespace scenario
