#pragma once
// Holds the ambient traffic at the mission's school crossing, from the moment the crossing is chosen
// until the player turns its signal red: one invisible traffic vehicle per lane just before the zebra,
// which the cars behind queue up to. The traffic keeps no watch on pedestrians, so without it cars would
// drive into the children the player sends across on green; holding from the start lets the zebra clear
// before the player can decide.
//
// The traffic network lets every vehicle creep at its slowest speed (about 0.1 m/s) so that nothing
// jams for good, so the stop vehicles are fresh copies of their templates, placed anew every
// kReplaceSeconds before they creep far. It sits on the crossing object, so only the chosen crossing
// (the only one active) holds its traffic.
#include "engine/core/component.hpp"

#include <vector>

namespace content {

class CrossingStopLine : public engine::Component {
public:
    static constexpr float kReplaceSeconds = 2.0f; // game seconds between fresh stop vehicles

    engine::Ref<engine::GameObject> redLamp; // while it shows, the cars may go
    // Inactive stop vehicles, children of the traffic network's object, one per lane through the zebra.
    std::vector<engine::Ref<engine::GameObject>> stopMarkers;

    void onFrame() override;
    void onDisable() override;

    static void describe(engine::ClassBuilder& c);

private:
    void release();

    std::vector<engine::Ref<engine::GameObject>> placed_;
    double placedAt_ = 0.0;
};

} // namespace content
