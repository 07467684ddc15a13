/*
 * Groups actions under one switch. Enabling or disabling flips the flag and then refreshes every
 * action, which reads that flag back through its map pointer.
 */
#include "engine/input/input_action_map.hpp"

#include <utility>

namespace engine {

InputActionMap::InputActionMap(std::string name, InputSystem& input)
    : name_(std::move(name)), input_(&input) {}

InputAction& InputActionMap::addAction(std::string name) {
    // Held by pointer so that references handed out earlier stay valid when the vector grows.
    actions_.push_back(std::make_unique<InputAction>(std::move(name), *this));
    return *actions_.back();
}

InputAction* InputActionMap::findAction(std::string_view name) const {
    for (const auto& action : actions_) {
        if (action->name() == name) {
            return action.get();
        }
    }
    return nullptr;
}

void InputActionMap::enable() {
    if (enabled_) {
        return;
    }
    enabled_ = true;
    refresh();
}

void InputActionMap::disable() {
    if (!enabled_) {
        return;
    }
    // Must change before refresh(): the actions then evaluate to 0 and cancel.
    enabled_ = false;
    refresh();
}

void InputActionMap::refresh() {
    // A listener may add actions: index, not iterators.
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        actions_[i]->refresh();
    }
}

} // namespace engine
