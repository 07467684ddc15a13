#pragma once
// A line on the HUD for the waits that would otherwise pass without a word: the children crossing after
// the signal turned green, a child hit by a car, and a red signal that leaves only the countdown to end
// the mission. Hidden while any outcome, pause or loading panel shows.
#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"

#include <string>

namespace content {

class WaitCaption : public engine::Component {
public:
    static constexpr const char* kCrossing = "Children are crossing\u2026";
    static constexpr const char* kHit = "A car hit a child!";
    static constexpr const char* kRed = "The signal is red: the children wait until the time runs out";

    engine::Ref<engine::GameObject> box; // authored inactive; shown while there is a line
    engine::Ref<engine::Text> caption;

    void onFrame() override;

    // The line for the city's state now; empty when nothing needs saying.
    static std::string lineNow();

    static void describe(engine::ClassBuilder& c);
};

// The caption's box at the top centre of the city's canvas, where the clock is while the HUD shows.
void buildWaitCaption(engine::Engine& engine, engine::GameObject& canvas);

} // namespace content
