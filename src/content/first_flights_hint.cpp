#include "content/first_flights_hint.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/prefs/active_store.hpp"

namespace content {

void FirstFlightsHint::onStart() {
    hinting_ = engine::prefs::active().getInt(kFlightsKey, 0) < kHintedFlights;
}

void FirstFlightsHint::onFrame() {
    const bool touch = engine().system<engine::InputSystem>().lastDevice() == engine::InputDevice::Touch;
    if (hint) {
        hint->setActive(hinting_ && !touch);
    }
    if (!hinting_ || counted_) {
        return;
    }
    // The HUD shows for a frame while the city starts up; a flight is the HUD up for a while.
    shownSeconds_ += engine().time().realDeltaTime;
    if (shownSeconds_ >= kSecondsToCount) {
        counted_ = true;
        engine::prefs::Store& store = engine::prefs::active();
        store.setInt(kFlightsKey, store.getInt(kFlightsKey, 0) + 1);
    }
}

void FirstFlightsHint::onDisable() {
    shownSeconds_ = 0.0f;
}

void FirstFlightsHint::describe(engine::ClassBuilder& c) {
    c.field("hint", &FirstFlightsHint::hint);
    c.field("hinting", [](const FirstFlightsHint& h) { return h.hinting_; });
}

} // namespace content
