/*
 * Picks the wording for the last used input device, once on enabling and then on each frame.
 */
#include "content/device_hint.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"

namespace content {

void DeviceHint::onEnable() {
    show();
}

void DeviceHint::onFrame() {
    show();
}

void DeviceHint::show() {
    if (!text) {
        return;
    }
    const bool pad = engine().system<engine::InputSystem>().lastDevice() == engine::InputDevice::Controller;
    const std::string& wanted = pad ? controller : keys;
    // Assigning only on a difference leaves the text untouched while the device stays the same.
    if (text->text != wanted) {
        text->text = wanted;
    }
}

void DeviceHint::describe(engine::ClassBuilder& c) {
    c.field("text", &DeviceHint::text);
    c.field("keys", &DeviceHint::keys);
    c.field("controller", &DeviceHint::controller);
}

} // namespace content
