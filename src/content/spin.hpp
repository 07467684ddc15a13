#pragma once
// Turns its object about its own up axis at a steady rate in real time: the menu's turntable and the
// propellers of the drones on show, which have no flight to drive them.
#include "engine/core/component.hpp"

namespace content {

class Spin : public engine::Component {
public:
    float degreesPerSecond = 30.0f; // positive turns clockwise seen from above

    void onFrame() override;

    static void describe(engine::ClassBuilder& c);
};

} // namespace content
