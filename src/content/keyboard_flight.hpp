#pragma once
// Lets the keys (and a game controller's sticks) fly the drone while the on-screen joysticks rest.
// The InputManager's joystick poll writes the joysticks' values every frame, 0 at rest, which would
// undo a held key's value before the next physics step; so after the poll every axis the joysticks
// left at 0 takes its action's value. Create it after the InputManager, so it runs after the poll.
#include "drone/input_manager.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace content {

class KeyboardFlight : public engine::Component {
public:
    engine::Ref<InputManager> inputManager;

    void onFrame() override;

    static void describe(engine::ClassBuilder& c);
};

} // namespace content
