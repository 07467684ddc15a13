/*
 * Advances tween records by game time and lets Tween handles steer them through a shared record.
 * advanceRecord turns the time since creation into a loop index and a progress within it, and
 * applies the eased result to the target; the last loop's end goes to completeRecord, as does a
 * kill that completes. Every way of ending sets finished, after which the setters change nothing,
 * while completed is set only once the final value has been written.
 */
#include "engine/tween/tween.hpp"

#include "engine/log/log.hpp"
#include "engine/tween/tween_record.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace detail {
namespace {
// Slack for comparing frame-summed game time with delays and durations.
constexpr double kTimeSlack = 1e-7;

// Progress (before easing) and direction of the loop `index`; yoyo loops of odd index run backward.
float loopProgress(const TweenRecord& record, long long index, double progress) {
    const float p = static_cast<float>(std::clamp(progress, 0.0, 1.0));
    // In a yoyo's loop 1, progress 0.25 is eased as 0.75.
    const bool backward = record.loopType == LoopType::Yoyo && index % 2 == 1;
    return applyEase(record.ease, backward ? 1.0f - p : p);
}
} // namespace

// A record without links counts as alive.
bool linksAlive(const TweenRecord& record) {
    return std::all_of(record.links.begin(), record.links.end(),
                       [](HandleId id) { return HandleTable::find(id) != nullptr; });
}

void advanceRecord(TweenRecord& record, double now) {
    if (record.finished) {
        return;
    }
    if (!linksAlive(record)) {
        record.finished = true;
        return;
    }
    const double elapsed = now - record.createdAt;
    if (elapsed + kTimeSlack < record.delay) {
        return;
    }
    if (!record.begun) {
        record.begun = true;
        record.target->begin();
    }
    // The slack can let playback begin a hair before the delay is over, hence the floor at 0.
    const double playing = std::max(0.0, elapsed - record.delay);
    const bool forever = record.loops < 0;
    // Handled apart because the loop index below divides by the duration. An endless tween just
    // holds its end value.
    if (record.duration <= 0.0f) {
        if (forever) {
            record.target->apply(applyEase(record.ease, 1.0f));
        } else {
            completeRecord(record);
        }
        return;
    }
    if (!forever && playing + kTimeSlack >= double(record.loops) * record.duration) {
        completeRecord(record);
        return;
    }
    // With a duration of 0.5, playing 1.2 gives index 2 and progress 0.4. Just short of a boundary
    // the slack already picks the next loop, and loopProgress clamps the slightly negative
    // progress to 0.
    const auto index = static_cast<long long>(std::floor((playing + kTimeSlack) / record.duration));
    const double progress = (playing - double(index) * record.duration) / record.duration;
    record.target->apply(loopProgress(record, index, progress));
}

void completeRecord(TweenRecord& record) {
    if (record.finished) {
        return;
    }
    // Set before anything else runs, so a callback that kills this same tween returns at the check
    // above.
    record.finished = true;
    if (!linksAlive(record)) {
        return;
    }
    if (!record.begun) {
        record.begun = true;
        record.target->begin();
    }
    // The last loop decides the final value: a yoyo of 2 loops ends on index 1, back at its start.
    // An endless tween completed by kill ends like loop 0, at its end value.
    const long long lastLoop = record.loops < 0 ? 0 : record.loops - 1;
    record.target->apply(loopProgress(record, lastLoop, 1.0));
    record.completed = true;
    // Moved into a local, so whatever the callbacks captured is released when this function
    // returns, even if handles keep the record.
    const std::vector<std::function<void()>> callbacks = std::move(record.onComplete);
    record.onComplete.clear();
    for (const auto& callback : callbacks) {
        callback();
    }
}

} // namespace detail

bool Tween::isActive() const {
    // Looks up the links itself, so it turns false as soon as a linked entity is gone, before the
    // next advance marks the record finished.
    return record_ && !record_->finished && detail::linksAlive(*record_);
}

bool Tween::isComplete() const {
    return record_ && record_->completed;
}

void Tween::kill(bool complete) {
    if (!record_ || record_->finished) {
        return;
    }
    if (complete) {
        detail::completeRecord(*record_);
    } else {
        record_->finished = true;
    }
}

Tween& Tween::setEase(Ease ease) {
    if (record_ && !record_->finished) {
        record_->ease = ease;
    }
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    if (!record_ || record_->finished) {
        return *this;
    }
    if (count == 0 || count < -1) {
        log::warning("Tween loop count " + std::to_string(count) + " is not valid; playing once");
        count = 1;
    }
    record_->loops = count;
    record_->loopType = type;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (record_ && !record_->finished) {
        record_->delay = std::max(0.0f, seconds);
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (record_ && !record_->finished && callback) {
        record_->onComplete.push_back(std::move(callback));
    }
    return *this;
}

Tween& Tween::setLink(const Entity& entity) {
    if (record_ && !record_->finished) {
        // Only the id is kept, to be looked up later, so the link does not hold the entity alive.
        record_->links.push_back(entity.handleId());
    }
    return *this;
}

} // namespace engine
