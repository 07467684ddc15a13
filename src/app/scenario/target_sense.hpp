#pragma once
// How a pilot learns where the mission's offender is, frame by frame. The autopilot's own sense reads the
// offender's position from the scene (OffenderSense); the player-like one reads only the HUD (HudSense,
// hud_sense.hpp). Either gives a point to scan and its velocity, or, while it has not found the offender
// yet, which way to turn to look for it.
#include "engine/core/engine.hpp"

#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace scenario {

struct SensedTarget {
    std::optional<glm::vec3> point; // world point to scan, m; none while still looking for it
    glm::vec3 velocity{0.0f};       // m/s
    float turn = 1.0f;              // while looking: -1 turn left, +1 turn right, 0 keep the heading
    bool below = false;             // while looking: it lies ahead, below the view; backing away brings it in
};

class TargetSense {
public:
    virtual ~TargetSense() = default;
    // What the pilot knows for the next frame; false, with `problem`, when it cannot go on.
    virtual bool sense(engine::Engine& engine, SensedTarget& sensed, std::string& problem) = 0;
    // Where it believes the target is, for messages.
    virtual std::string status() const = 0;
};

// Reads the offender from the scene: the on-screen indicator's target (the object under it that carries
// the ScannableItem, which the scanner reacts to), its velocity from its body or from its motion.
class OffenderSense final : public TargetSense {
public:
    bool sense(engine::Engine& engine, SensedTarget& sensed, std::string& problem) override;
    std::string status() const override;

private:
    std::optional<glm::vec3> lastPoint_;
    double lastTime_ = 0.0;
    glm::vec3 velocity_{0.0f};
};

// "(x.x, y.y, z.z)"
std::string vectorText(glm::vec3 v);

} // namespace scenario
