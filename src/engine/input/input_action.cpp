/*
 * Turns the state of keys and controller axes into one float per action and tells listeners when
 * it changes. Each change of bindings, and each refresh from the map, runs the same path:
 * evaluate() reads the InputSystem through the map, refresh() compares the result with the stored
 * value, and notify() calls the listeners of the matching phase. Listeners run inside that call,
 * so they may change the very lists being worked on; the code relies on ids and copies rather than
 * on positions.
 */
#include "engine/input/input_action.hpp"

#include "engine/core/component.hpp"
#include "engine/input/input_action_map.hpp"
#include "engine/input/input_system.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// One counter serves every action, so an id is never shared by two actions. The increment comes
// before the return: the first id is 1 and 0 stays free to mean no listener.
InputListenerId nextListenerId() {
    static InputListenerId next = 0;
    return ++next;
}

} // namespace

InputAction::InputAction(std::string name, InputActionMap& map) : name_(std::move(name)), map_(&map) {}

void InputAction::addBinding(InputBinding binding) {
    bindings_.push_back(binding);
    // With the map enabled, a binding whose key is already held performs at once instead of
    // waiting for the next input change.
    refresh();
}

void InputAction::clearBindings() {
    bindings_.clear();
    refresh();
}

InputListenerId InputAction::addPerformedListener(std::function<void(float)> listener) {
    return add(Phase::Performed, nullptr, std::move(listener));
}

InputListenerId InputAction::addPerformedListener(Component& owner, std::function<void(float)> listener) {
    return add(Phase::Performed, &owner, std::move(listener));
}

InputListenerId InputAction::addCanceledListener(std::function<void(float)> listener) {
    return add(Phase::Canceled, nullptr, std::move(listener));
}

InputListenerId InputAction::addCanceledListener(Component& owner, std::function<void(float)> listener) {
    return add(Phase::Canceled, &owner, std::move(listener));
}

void InputAction::removeListener(InputListenerId id) {
    std::erase_if(listeners_, [id](const Listener& listener) { return listener.id == id; });
}

void InputAction::refresh() {
    const float next = map_->enabled() ? evaluate() : 0.0f;
    if (next == value_) {
        return;
    }
    // Stored before notifying, so a listener that reads value() sees the new value and a nested
    // refresh() compares against it.
    value_ = next;
    notify(next != 0.0f ? Phase::Performed : Phase::Canceled, next);
}

InputListenerId InputAction::add(Phase phase, Component* owner, std::function<void(float)> listener) {
    Listener added;
    added.id = nextListenerId();
    added.phase = phase;
    // An empty Ref alone can't tell "never had an owner" from "owner destroyed"; this flag keeps
    // ownerless listeners from being dropped in notify().
    added.owned = owner != nullptr;
    added.owner = Ref<Component>(owner);
    added.call = std::move(listener);
    listeners_.push_back(std::move(added));
    return listeners_.back().id;
}

float InputAction::evaluate() const {
    const InputSystem& input = map_->input();
    float strongest = 0.0f;
    for (const InputBinding& binding : bindings_) {
        float value = 0.0f;
        if (const auto* single = std::get_if<KeyBinding>(&binding)) {
            value = input.keyForActions(single->key) ? 1.0f : 0.0f;
        } else if (const auto* pair = std::get_if<KeyPairBinding>(&binding)) {
            value = (input.keyForActions(pair->positive) ? 1.0f : 0.0f) -
                    (input.keyForActions(pair->negative) ? 1.0f : 0.0f);
        } else if (const auto* axis = std::get_if<ControllerAxisBinding>(&binding)) {
            value = std::clamp(input.controllerAxis(axis->axis) * axis->scale, -1.0f, 1.0f);
        }
        // Compares magnitudes but keeps the sign: a pair at +1 beats an axis at -0.6, and an axis
        // at -0.6 beats one at 0.4. The comparison is strict, so at equal deflection the binding
        // added first wins.
        if (std::abs(value) > std::abs(strongest)) {
            strongest = value;
        }
    }
    return strongest;
}

void InputAction::notify(Phase phase, float value) {
    // Listeners may add or remove listeners: walk a list of ids and look each one up again.
    std::vector<InputListenerId> due;
    for (const Listener& listener : listeners_) {
        if (listener.phase == phase) {
            due.push_back(listener.id);
        }
    }
    // A listener added during this walk isn't in the list and first hears of a later change; one
    // removed during it is no longer found and is skipped.
    for (InputListenerId id : due) {
        const auto found = std::find_if(listeners_.begin(), listeners_.end(),
                                        [id](const Listener& listener) { return listener.id == id; });
        if (found == listeners_.end()) {
            continue;
        }
        if (found->owned && !found->owner) {
            listeners_.erase(found);
            continue;
        }
        // Called through a copy, because the listener may remove itself or add others, which would
        // destroy or move the stored function while it runs.
        const std::function<void(float)> call = found->call;
        call(value);
    }
}

} // namespace engine
