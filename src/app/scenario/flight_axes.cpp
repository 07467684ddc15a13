/*
 * Writes flight axes by calling named operations on the scene's InputManager, which is looked up
 * once and then kept in a reference.
 */
#include "app/scenario/flight_axes.hpp"

#include "engine/input/input_feed.hpp"

namespace scenario {
namespace {

// Indexed by the value of FlightAxis, so the order must follow that enumeration.
constexpr const char* kOperations[4] = {"SetPitch", "SetRoll", "SetYaw", "SetThrottle"};

} // namespace

engine::Component* FlightAxes::inputManager(std::string& error) {
    if (engine::Component* cached = cached_.get()) {
        return cached;
    }
    engine::Component* found = findSingleComponent(engine_, "InputManager", error);
    // A failed search stores null, so the next write searches again.
    cached_ = found;
    return found;
}

bool FlightAxes::write(FlightAxis axis, float value, std::string& error) {
    engine::Component* manager = inputManager(error);
    if (!manager) {
        return false;
    }
    const char* operation = kOperations[static_cast<int>(axis)];
    if (!manager->componentClass().findOperation(operation)) {
        error = "InputManager has no operation " + std::string(operation);
        return false;
    }
    return engine_.system<engine::InputFeed>().call(*manager, operation, value);
}

// Stops at the first axis that fails; those written before it keep their new values.
bool FlightAxes::writeAll(const float (&values)[4], std::string& error) {
    for (int axis = 0; axis < 4; ++axis) {
        if (!write(static_cast<FlightAxis>(axis), values[axis], error)) {
            return false;
        }
    }
    return true;
}

} // namespace scenario
