#pragma once
// The events of buttons and sliders. Authored content binds them to operations by name on components
// (checked by tools through bindings()); engine-level code may add std::function listeners. Bindings
// run first, in the order added, then listeners.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/operation.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct OperationBinding {
    Ref<Component> target;
    std::string operation;      // e.g. "PlayButton"
    OperationArgument argument; // passed to the operation; a slider passes its value instead
};

// An event without a value: a button's click, press or release.
class UiEvent {
public:
    void bind(Component& target, std::string operation, OperationArgument argument = {});
    void addListener(std::function<void()> listener);
    void clear();
    const std::vector<OperationBinding>& bindings() const { return bindings_; }
    // A binding whose component is gone is skipped with a warning.
    void invoke() const;

private:
    std::vector<OperationBinding> bindings_;
    std::vector<std::function<void()>> listeners_;
};

// An event carrying a float: a slider's value change. Bound operations receive the value.
class UiValueEvent {
public:
    void bind(Component& target, std::string operation);
    void addListener(std::function<void(float)> listener);
    void clear();
    const std::vector<OperationBinding>& bindings() const { return bindings_; }
    void invoke(float value) const;

private:
    std::vector<OperationBinding> bindings_;
    std::vector<std::function<void(float)>> listeners_;
};

} // namespace engine
