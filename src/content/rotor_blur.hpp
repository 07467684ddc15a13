#pragma once
// Blurs a spinning rotor: while its object turns faster than a few degrees a frame, the blade hides and
// a see-through disc shows in its place, the more solid the faster it turns. Works with whatever spins
// the rotor (the flight's propellers, the menu's turntable).
#include "engine/core/component.hpp"
#include "engine/effects/material.hpp"

#include <glm/gtc/quaternion.hpp>
#include <memory>

namespace content {

class RotorBlur : public engine::Component {
public:
    static constexpr float kBlurFrom = 1.5f; // degrees a frame

    engine::Ref<engine::GameObject> blade;
    engine::Ref<engine::GameObject> disc;
    std::shared_ptr<engine::Material> discMaterial; // this rotor's own, its alpha follows the speed

    void onAfterFrame() override;

    static void describe(engine::ClassBuilder& c);

private:
    glm::quat lastRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace content
