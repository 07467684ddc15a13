#pragma once
// The wall clock a run hands its scenes (the daily rewards read it). Live, it reads the system clock
// and passes every reading to a listener (the recorder writes it down); played back, it gives the
// recorded readings in their order, so a replay sees the day and hour the recording saw.
#include "engine/platform/clock.hpp"

#include <deque>
#include <functional>

namespace replay {

class ReplayableClock final : public engine::platform::Clock {
public:
    using Listener = std::function<void(engine::platform::WallTime)>;

    engine::platform::WallTime now() const override;

    // Live only: called with every reading.
    void setListener(Listener listener) { listener_ = std::move(listener); }
    // Switches to playback: from here now() gives the queued readings in order, and the last one again
    // once the queue is empty.
    void startPlayback() { playback_ = true; }
    void queueReading(engine::platform::WallTime reading) { queued_.push_back(reading); }

private:
    Listener listener_;
    bool playback_ = false;
    mutable std::deque<engine::platform::WallTime> queued_;
    mutable engine::platform::WallTime last_{};
};

// Microseconds since the epoch, as recordings keep clock readings.
std::int64_t wallMicroseconds(engine::platform::WallTime time);
// Whether a reading fits the wall clock's own range (about the years 1678 to 2262); a recording with
// one outside it is damaged.
bool wallMicrosecondsInRange(std::int64_t microseconds);
// A reading outside that range gives the nearest end of it.
engine::platform::WallTime wallTimeOf(std::int64_t microseconds);

} // namespace replay
