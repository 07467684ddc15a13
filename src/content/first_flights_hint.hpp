#pragma once
// The key hint of the flight HUD for a player who is still learning: shown in the first few flights
// (a flight counts once its HUD has been up for a second), never while the player flies by touch.
// The count is saved under our own key. Sits on the HUD panel, so it only runs while the HUD shows.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace content {

class FirstFlightsHint : public engine::Component {
public:
    static constexpr const char* kFlightsKey = "KeyHintFlights"; // flights flown with the hint so far
    static constexpr int kHintedFlights = 3;
    static constexpr float kSecondsToCount = 1.0f; // of real time with the HUD up

    engine::Ref<engine::GameObject> hint;

    void onStart() override;
    void onFrame() override;
    void onDisable() override;

    static void describe(engine::ClassBuilder& c);

private:
    bool hinting_ = false; // this flight is one of the first
    bool counted_ = false;
    float shownSeconds_ = 0.0f;
};

} // namespace content
