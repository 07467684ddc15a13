/*
 * Stores what a UI event should trigger and runs it: named operations on components first, through
 * Engine::callOperation, then plain functions. Both event classes share callBindings and differ in
 * the argument they hand over. Each invoke works on copies, so a handler may bind, add or clear on
 * the same event while it runs.
 */
#include "engine/ui/ui_event.hpp"

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"

#include <utility>

namespace engine {
namespace {

// Copies, because a handler may rebind the event that is running it.
void callBindings(std::vector<OperationBinding> bindings, const OperationArgument* valueArgument) {
    for (const OperationBinding& binding : bindings) {
        Component* target = binding.target.get();
        if (!target) {
            log::warning("UI event skips \"" + binding.operation + "\": its component is gone");
            continue;
        }
        // A null valueArgument means that each binding passes its own stored argument; otherwise
        // the event's value replaces it.
        target->engine().callOperation(*target, binding.operation,
                                       valueArgument ? *valueArgument : binding.argument);
    }
}

} // namespace

void UiEvent::bind(Component& target, std::string operation, OperationArgument argument) {
    bindings_.push_back({Ref<Component>(target), std::move(operation), std::move(argument)});
}

void UiEvent::addListener(std::function<void()> listener) {
    listeners_.push_back(std::move(listener));
}

void UiEvent::clear() {
    bindings_.clear();
    listeners_.clear();
}

void UiEvent::invoke() const {
    callBindings(bindings_, nullptr);
    // Copied after the bindings have run: a listener added by a bound operation still runs in this
    // invoke, and one added by a listener waits for the next.
    const auto listeners = listeners_;
    for (const auto& listener : listeners) {
        listener();
    }
}

void UiValueEvent::bind(Component& target, std::string operation) {
    // The stored argument stays empty because invoke passes the event's value to each binding
    // instead.
    bindings_.push_back({Ref<Component>(target), std::move(operation), {}});
}

void UiValueEvent::addListener(std::function<void(float)> listener) {
    listeners_.push_back(std::move(listener));
}

void UiValueEvent::clear() {
    bindings_.clear();
    listeners_.clear();
}

void UiValueEvent::invoke(float value) const {
    const OperationArgument argument = value;
    callBindings(bindings_, &argument);
    const auto listeners = listeners_;
    for (const auto& listener : listeners) {
        listener(value);
    }
}

} // namespace engine
