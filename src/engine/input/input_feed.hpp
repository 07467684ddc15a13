#pragma once
// The one door through which input reaches the engine from outside: take() applies an InputEvent at
// once (to the InputSystem, the UI, the screen size, the scene, a component, the store) and shows it to
// the listener, which a recorder uses. Reached through engine.system<InputFeed>().
#include "engine/core/engine_system.hpp"
#include "engine/input/input_event.hpp"

#include <string_view>

namespace engine {

class Engine;
class Component;

// Sees every event the feed applies and the end of every frame (a recorder).
class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void eventTaken(const InputEvent& event) = 0;
    // `realSeconds` as given to Engine::runFrame.
    virtual void frameEnded(double realSeconds) = 0;
};

class InputFeed final : public EngineSystem {
public:
    explicit InputFeed(Engine& engine) : engine_(engine) {}

    // Applies the event now. False when it found nothing to apply to: an unknown scene, no component
    // of the class at the address, an operation the class lacks (the listener still sees it).
    bool take(const InputEvent& event);
    // take() of an OperationCall at the component's address.
    bool call(Component& component, std::string_view operation, const OperationArgument& argument = {});

    // At most one listener; nullptr removes it. The listener must outlive its registration.
    void setListener(InputListener* listener) { listener_ = listener; }

    void frameEnded(double realSeconds) override;

private:
    bool apply(const InputEvent& event);

    Engine& engine_;
    InputListener* listener_ = nullptr;
};

} // namespace engine
