#include "app/replay/replayable_clock.hpp"

#include <algorithm>

namespace replay {
namespace {

using Microseconds = std::chrono::microseconds;

// The wall clock's range in whole microseconds, so that converting back can never overflow.
constexpr std::int64_t kEarliest =
    std::chrono::duration_cast<Microseconds>(engine::platform::WallTime::duration::min()).count() + 1;
constexpr std::int64_t kLatest =
    std::chrono::duration_cast<Microseconds>(engine::platform::WallTime::duration::max()).count() - 1;

} // namespace

engine::platform::WallTime ReplayableClock::now() const {
    if (!playback_) {
        // Kept to whole microseconds, as the recording keeps it, so the live run and its replay agree.
        const engine::platform::WallTime reading =
            wallTimeOf(wallMicroseconds(std::chrono::system_clock::now()));
        if (listener_) {
            listener_(reading);
        }
        return reading;
    }
    if (!queued_.empty()) {
        last_ = queued_.front();
        queued_.pop_front();
    }
    return last_;
}

std::int64_t wallMicroseconds(engine::platform::WallTime time) {
    return std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count();
}

bool wallMicrosecondsInRange(std::int64_t microseconds) {
    return microseconds >= kEarliest && microseconds <= kLatest;
}

engine::platform::WallTime wallTimeOf(std::int64_t microseconds) {
    return engine::platform::WallTime(std::chrono::duration_cast<engine::platform::WallTime::duration>(
        Microseconds(std::clamp(microseconds, kEarliest, kLatest))));
}

} // namespace replay
