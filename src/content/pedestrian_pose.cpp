/*
 * Turns three animator booleans into a pose that is computed afresh each frame, with only the
 * stride's phase carried over. The flags can overlap, so there is an order: injured beats the
 * rest, and walking beats sitting.
 */
#include "content/pedestrian_pose.hpp"

#include "engine/core/engine.hpp"
#include "engine/math/math.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace content {
namespace {

constexpr float kBobHeight = 0.05f;   // metres
constexpr float kLegSwing = 25.0f;    // degrees
constexpr float kSittingDrop = 0.45f; // metres

} // namespace

// The names must match the strings that onFrame reads.
void declarePedestrianParameters(engine::Animator& animator) {
    for (const char* parameter : {"walking", "sitting", "injured"}) {
        animator.addBool(parameter);
    }
}

void PedestrianPose::onFrame() {
    if (!animator || !figure) {
        return;
    }
    const bool walking = animator->getBool("walking");
    const bool sitting = animator->getBool("sitting");
    const bool injured = animator->getBool("injured");
    // The phase stands still while not walking, so the next walk resumes mid-stride.
    if (walking && !injured) {
        phase_ += engine().time().deltaTime * strideHertz * glm::two_pi<float>();
    }
    // The absolute value lifts the body twice in each leg cycle, once for either leg swinging
    // forward.
    float lift = walking && !injured ? kBobHeight * std::abs(std::sin(phase_)) : 0.0f;
    float swing = walking && !injured ? kLegSwing * std::sin(phase_) : 0.0f;
    if (sitting && !walking) {
        lift = -kSittingDrop;
    }
    // An injured figure ignores the lift, so sitting cannot sink it; it lies 0.25 up, pitched by
    // 90 degrees.
    figure->transform().setLocalPosition({0.0f, injured ? 0.25f : lift, 0.0f});
    figure->transform().setLocalRotation(engine::quatFromEuler({injured ? 90.0f : 0.0f, 0.0f, 0.0f}));
    if (leftLeg) {
        leftLeg->transform().setLocalRotation(engine::quatFromEuler({swing, 0.0f, 0.0f}));
    }
    if (rightLeg) {
        rightLeg->transform().setLocalRotation(engine::quatFromEuler({-swing, 0.0f, 0.0f}));
    }
}

void PedestrianPose::describe(engine::ClassBuilder& c) {
    c.field("animator", &PedestrianPose::animator);
    c.field("figure", &PedestrianPose::figure);
    c.field("leftLeg", &PedestrianPose::leftLeg);
    c.field("rightLeg", &PedestrianPose::rightLeg);
    c.field("strideHertz", &PedestrianPose::strideHertz);
}

} // namespace content
