#pragma once
// The four flight axes as tools write them: through the scene's InputManager and its operations
// SetPitch, SetRoll, SetYaw and SetThrottle, exactly as authored UI events would.
#include "app/scenario/script.hpp"
#include "engine/core/engine.hpp"

#include <string>

namespace scenario {

class FlightAxes {
public:
    explicit FlightAxes(engine::Engine& engine) : engine_(engine) {}

    // Writes one axis now; false with `error` set when the scene has no single InputManager.
    bool write(FlightAxis axis, float value, std::string& error);
    // Writes all four (pitch, roll, yaw, throttle).
    bool writeAll(const float (&values)[4], std::string& error);

private:
    engine::Component* inputManager(std::string& error);

    engine::Engine& engine_;
    engine::Ref<engine::Component> cached_;
};

} // namespace scenario
