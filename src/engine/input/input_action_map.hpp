#pragma once
// A named set of input actions that is enabled and disabled as a whole ("Drone" with "Pitch", "Roll",
// "Yaw", "Throttle"). Owned by the InputSystem, so it outlives scenes like any other asset; hold it as
// Ref<InputActionMap>.
#include "engine/core/handle.hpp"
#include "engine/input/input_action.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputSystem;

class InputActionMap final : public Entity {
public:
    InputActionMap(std::string name, InputSystem& input);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    InputSystem& input() const { return *input_; }

    // A new action; a second action of the same name is allowed but findAction returns the first.
    InputAction& addAction(std::string name);
    InputAction* findAction(std::string_view name) const;
    std::size_t actionCount() const { return actions_.size(); }
    InputAction& action(std::size_t index) const { return *actions_[index]; }

    // Actions start following their bindings; one already actuated (a key held) is performed at once.
    void enable();
    // Every non-zero action is canceled and reads 0 until the map is enabled again.
    void disable();
    bool enabled() const { return enabled_; }

    // Re-reads every action's bindings.
    void refresh();

private:
    std::string name_;
    InputSystem* input_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    bool enabled_ = false;
};

} // namespace engine
