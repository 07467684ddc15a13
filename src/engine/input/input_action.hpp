#pragma once
// An input action: one float that follows its bindings while its map is enabled (0 while disabled).
// performed fires with the new value whenever the value becomes non-zero or changes while non-zero;
// canceled fires (with 0) when it returns to 0. With several bindings the one deflected furthest wins.
// Actions live in an InputActionMap; hold them as Ref<InputAction>.
#include "engine/core/handle.hpp"
#include "engine/input/controller_axis.hpp"
#include "engine/input/key.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Component;
class InputActionMap;

// 1 while the key is held.
struct KeyBinding {
    Key key;
};
// -1 while only the negative key is held, +1 for the positive, 0 for neither or both.
struct KeyPairBinding {
    Key negative;
    Key positive;
};
// The controller axis times scale (-1 inverts), limited to -1..1.
struct ControllerAxisBinding {
    ControllerAxis axis;
    float scale = 1.0f;
};
using InputBinding = std::variant<KeyBinding, KeyPairBinding, ControllerAxisBinding>;

// Names a listener for removal; 0 names none.
using InputListenerId = std::uint64_t;

class InputAction final : public Entity {
public:
    InputAction(std::string name, InputActionMap& map);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    // The current value, typically -1..1; 0 while the map is disabled.
    float value() const { return value_; }
    InputActionMap& map() const { return *map_; }

    void addBinding(InputBinding binding);
    void clearBindings();
    const std::vector<InputBinding>& bindings() const { return bindings_; }

    // Listeners get the action's new value. A listener given an owner is dropped once the owner is
    // destroyed, so a component that forgets to unsubscribe is never called after its end.
    InputListenerId addPerformedListener(std::function<void(float)> listener);
    InputListenerId addPerformedListener(Component& owner, std::function<void(float)> listener);
    InputListenerId addCanceledListener(std::function<void(float)> listener);
    InputListenerId addCanceledListener(Component& owner, std::function<void(float)> listener);
    // Unknown or already removed ids are ignored.
    void removeListener(InputListenerId id);

    // Re-reads the bindings and notifies a change; the input system calls it on every input change.
    void refresh();

private:
    enum class Phase { Performed, Canceled };
    struct Listener {
        InputListenerId id = 0;
        Phase phase = Phase::Performed;
        bool owned = false;
        Ref<Component> owner;
        std::function<void(float)> call;
    };
    InputListenerId add(Phase phase, Component* owner, std::function<void(float)> listener);
    float evaluate() const;
    void notify(Phase phase, float value);

    std::string name_;
    InputActionMap* map_;
    std::vector<InputBinding> bindings_;
    std::vector<Listener> listeners_;
    float value_ = 0.0f;
};

} // namespace engine
