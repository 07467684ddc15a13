#pragma once
// A hint that speaks of the device in hand: the keys, or a game controller's sticks and buttons once
// the controller was the last thing the player used.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"

#include <string>

namespace content {

class DeviceHint : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    std::string keys;
    std::string controller;

    void onEnable() override;
    void onFrame() override;

    static void describe(engine::ClassBuilder& c);

private:
    void show();
};

} // namespace content
