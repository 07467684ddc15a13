// The driving side of CarAI: wheel poses, steering, motor and brakes, stop and resume, debug shapes.
#include "engine/core/engine.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "traffic/car_ai.hpp"

#include <glm/geometric.hpp>

namespace {

// A missing wheel counts as 0 rpm, yet Movement still divides by four: three wheels at 160 rpm
// give a mean of 120.
float rpmOf(const engine::Ref<engine::WheelCollider>& wheel) {
    return wheel ? wheel->rpm() : 0.0f;
}

} // namespace

void CarAI::onPhysicsStep() {
    configureWheelSubsteps();
    // Steering comes first, so it aims at the waypoint that PathProgress chose in the step before,
    // and the limit it leaves in LocalMaxSpeed is the one Movement compares with in this step.
    ApplySteering();
    PathProgress();
    wheelsMoved_ = true;
}

void CarAI::onFrame() {
    // Several physics steps in one frame lead to a single placement; a frame without a step leaves
    // the models alone.
    if (wheelsMoved_) {
        wheelsMoved_ = false;
        UpdateWheels();
    }
}

void CarAI::configureWheelSubsteps() {
    for (engine::WheelCollider* wheel :
         {frontLeft.get(), frontRight.get(), backLeft.get(), backRight.get()}) {
        if (wheel) {
            wheel->configureVehicleSubsteps(kSubstepSpeedThreshold, kSubstepsBelow, kSubstepsAbove);
        }
    }
}

void CarAI::UpdateWheels() {
    const std::pair<engine::WheelCollider*, engine::GameObject*> pairs[] = {
        {frontLeft.get(), wheelFL.get()},
        {frontRight.get(), wheelFR.get()},
        {backLeft.get(), wheelBL.get()},
        {backRight.get(), wheelBR.get()},
    };
    // The models share the car body's frame: it is inverted once for all four.
    const engine::Transform* frame = nullptr;
    glm::mat4 toFrame(1.0f);
    glm::quat fromFrameRotation(1.0f, 0.0f, 0.0f, 0.0f);
    for (const auto& [wheel, model] : pairs) {
        if (!wheel || !model) {
            continue;
        }
        glm::vec3 position;
        glm::quat rotation;
        wheel->getWorldPose(position, rotation);
        engine::Transform& shown = model->transform();
        const engine::Transform* parent = shown.parent();
        if (!parent) {
            shown.setPositionAndRotation(position, rotation);
            continue;
        }
        // The inverse is worked out again when the parent changes from one model to the next, so
        // models under different parents still land correctly.
        if (parent != frame) {
            frame = parent;
            toFrame = parent->worldToLocal();
            fromFrameRotation = glm::inverse(parent->rotation());
        }
        shown.setLocalPositionAndRotation(glm::vec3(toFrame * glm::vec4(position, 1.0f)),
                                          fromFrameRotation * rotation);
    }
}

void CarAI::ApplySteering() {
    // The sideways share of the direction, from -1 to 1, scales the steering. A waypoint at (3, 0,
    // 4) in the car's frame gives 3 / 5 * 45 = 27 degrees, which is above 15, so the limit falls
    // to 100 rpm; at (-3, 0, 4) the angle is -27 and the limit stays at MaxRPM.
    const glm::vec3 relative = transform().inverseTransformPoint(PostionToFollow);
    const float distance = glm::length(relative);
    // A waypoint exactly at the car's origin has no direction: steer straight rather than send NaN.
    const float steer = distance > 0.0f ? relative.x / distance * static_cast<float>(MaxSteeringAngle) : 0.0f;
    // Signed on purpose: only right turns lower the limit.
    LocalMaxSpeed = steer > kSharpTurnDegrees ? kSharpTurnMaxRPM : static_cast<float>(MaxRPM);
    if (frontLeft) {
        frontLeft->setSteerAngle(steer);
    }
    if (frontRight) {
        frontRight->setSteerAngle(steer);
    }
}

void CarAI::Movement() {
    // wayPointManager sets allowMovement again in every step that has a waypoint left, so it is
    // `move` that keeps a stopped car braked.
    if (!move || !allowMovement) {
        allowMovement = false;
        ApplyBrakes();
        return;
    }
    // Takes off what an earlier ApplyBrakes set, otherwise the motor would work against it; the
    // Brake case below puts it back.
    setBrakeTorque(0.0f);
    const float meanRpm = (rpmOf(frontLeft) + rpmOf(frontRight) + rpmOf(backLeft) + rpmOf(backRight)) / 4.0f;
    switch (driveFor(static_cast<int>(meanRpm), LocalMaxSpeed)) {
    case Drive::Accelerate:
        setMotorTorque(kMotorTorque * MovementTorque);
        break;
    case Drive::Coast:
        setMotorTorque(0.0f);
        break;
    case Drive::Brake:
        ApplyBrakes();
        break;
    }
}

CarAI::Drive CarAI::driveFor(int speed, float limit) {
    const auto rpm = static_cast<float>(speed);
    // With a limit of 150 rpm, 149 accelerates, 150 to 187 coasts and 188 brakes, as 150 * 1.25 is
    // 187.5. The band between keeps the car from switching straight from motor to brakes.
    if (rpm < limit) {
        return Drive::Accelerate;
    }
    return rpm < limit * kBrakeAboveLimit ? Drive::Coast : Drive::Brake;
}

void CarAI::StopTheCar() {
    allowMovement = false;
    move = false;
    ApplyBrakes();
}

// Only the flags change here: the brakes stay on until the next physics step, when Movement
// releases them if a waypoint is left.
void CarAI::ResumeCar() {
    allowMovement = true;
    move = true;
}

void CarAI::ApplyBrakes() {
    setBrakeTorque(kBrakeTorque);
}

void CarAI::setMotorTorque(float torque) {
    // Goes through pointers to the members, so no Ref is copied, and passes over unassigned
    // wheels.
    for (const auto* wheel : {&frontLeft, &frontRight, &backLeft, &backRight}) {
        if (*wheel) {
            (*wheel)->setMotorTorque(torque);
        }
    }
}

void CarAI::setBrakeTorque(float torque) {
    for (const auto* wheel : {&frontLeft, &frontRight, &backLeft, &backRight}) {
        if (*wheel) {
            (*wheel)->setBrakeTorque(torque);
        }
    }
}

void CarAI::collectGizmos(traffic::GizmoList& out) const {
    if (!ShowGizmos) {
        return;
    }
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        const int index = static_cast<int>(i);
        const glm::vec4 color = index < currentWayPoint    ? traffic::kGizmoGreen
                                : index == currentWayPoint ? traffic::kGizmoBlue
                                                           : traffic::kGizmoRed;
        out.spheres.push_back({waypoints[i], kGizmoSphereRadius, color});
    }
    const glm::vec3 origin = carFront ? carFront->transform().position() : transform().position();
    // The rays show the cone around the car's own heading. Once the route has two waypoints, new
    // paths are tested from the route's end and along its last leg instead, so a path may be
    // accepted outside the drawn cone.
    const glm::vec3 forward = transform().forward();
    for (const float angle : {-AIFOV, AIFOV}) {
        // About the world's up axis: positive turns to the right.
        const glm::vec3 direction = engine::quatFromEuler({0.0f, angle, 0.0f}) * forward;
        out.rays.push_back({origin, direction, kGizmoRayLength, traffic::kGizmoWhite});
    }
}
