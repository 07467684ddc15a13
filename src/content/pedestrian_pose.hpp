#pragma once
// The procedural pose of a pedestrian, driven by its Animator's booleans: "walking" bobs the body and
// swings the legs, "sitting" lowers the body, "injured" lays it on the ground. It poses the pedestrian's
// "Figure" child and leaves the pedestrian's own transform (which the walking tween moves) alone.
#include "engine/anim/animator.hpp"
#include "engine/core/component.hpp"

namespace content {

class PedestrianPose : public engine::Component {
public:
    engine::Ref<engine::Animator> animator; // the pedestrian's; authored
    engine::Ref<engine::GameObject> figure; // body and head; authored
    engine::Ref<engine::GameObject> leftLeg;
    engine::Ref<engine::GameObject> rightLeg;
    float strideHertz = 1.8f; // steps per second while walking

    void onFrame() override;

    static void describe(engine::ClassBuilder& c);

private:
    float phase_ = 0.0f; // radians of the stride
};

// Declares the three booleans a pedestrian's animator carries.
void declarePedestrianParameters(engine::Animator& animator);

} // namespace content
