/*
 * Runs coroutines across frames, each tracked by a heap record that the coroutine reaches through
 * its promise. A routine runs to a wait, where await_suspend writes the wait's end into the
 * record; advance later compares that with the clock and resumes the routines that are due. The
 * clock has to move to a new frame before advance, or routines suspended in the current one stay
 * put. Ended routines are only marked, and compact drops them after the pass.
 */
#include "engine/core/routine.hpp"

#include "engine/core/component.hpp"
#include "engine/log/log.hpp"

#include <algorithm>

namespace engine {
namespace {
// Wait ends are compared with a small slack so that 6 frames of 1/60 s end a 0.1 s wait.
constexpr double kTimeSlack = 1e-7;
} // namespace

void Routine::promise_type::unhandled_exception() {
    log::error("A routine ended with an exception");
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

// Waits count from the frame's clock, not from the moment of the call: waitSeconds(0.1f) at game
// time 2.0 ends at about 2.1.
void RoutineWait::await_suspend(coroutine::coroutine_handle<Routine::promise_type> handle) const {
    RoutineRecord& record = *handle.promise().record;
    const RoutineClock& clock = record.scheduler->clock();
    record.waitKind = kind;
    record.suspendedFrame = clock.frame;
    switch (kind) {
    case WaitKind::NextFrame:
        record.waitUntil = 0.0;
        break;
    case WaitKind::GameSeconds:
        record.waitUntil = clock.gameTime + seconds;
        break;
    case WaitKind::RealSeconds:
        record.waitUntil = clock.realTime + seconds;
        break;
    }
}

RoutineScheduler::~RoutineScheduler() {
    clear();
}

RoutineHandle RoutineScheduler::start(Component& host, Routine routine) {
    if (!routine.handle_) {
        return {};
    }
    auto record = std::make_unique<RoutineRecord>();
    record->scheduler = this;
    // Takes over the coroutine frame, so the destructor of the emptied Routine does not destroy
    // it.
    record->handle = std::exchange(routine.handle_, {});
    record->host = host.handleId();
    record->id = nextId_++;
    // Has to be set before the first resume, as await_suspend reads it.
    record->handle.promise().record = record.get();
    ++host.routineCount_;
    RoutineRecord& started = *record;
    records_.push_back(std::move(record));
    resume(started);
    return {started.id};
}

void RoutineScheduler::resume(RoutineRecord& record) {
    record.running = true;
    record.handle.resume();
    record.running = false;
    // An exception ends up here too: it is logged, and the routine then stops at its final suspend
    // point, where done() is true.
    if (record.cancelled || record.handle.done()) {
        finish(record);
    }
}

void RoutineScheduler::finish(RoutineRecord& record) {
    if (record.finished) {
        return;
    }
    // Set before the frame is destroyed, so a destructor in it that stops this routine finds
    // nothing left to do.
    record.finished = true;
    hasFinished_ = true;
    if (record.handle) {
        record.handle.destroy();
        record.handle = {};
    }
    if (auto* host = static_cast<Component*>(HandleTable::find(record.host))) {
        --host->routineCount_;
    }
}

void RoutineScheduler::stop(RoutineHandle handle) {
    for (auto& record : records_) {
        if (record->id == handle.id && !record->finished) {
            // A frame must not be destroyed while it runs; resume finishes it once control returns
            // there.
            if (record->running) {
                record->cancelled = true;
            } else {
                finish(*record);
            }
            return;
        }
    }
}

void RoutineScheduler::stopAll(Component& host) {
    if (host.routineCount_ == 0) {
        return;
    }
    const HandleId id = host.handleId();
    for (auto& record : records_) {
        if (record->host == id && !record->finished) {
            if (record->running) {
                // The routine is on the stack right now (it deactivated its own host): end it when it yields.
                record->cancelled = true;
            } else {
                finish(*record);
            }
        }
    }
}

void RoutineScheduler::advance() {
    const RoutineClock& clock = clock_;
    // Resumed routines may start others and grow the list, so the count is fixed first; the
    // records keep their addresses when the list reallocates.
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineRecord& record = *records_[i];
        // A routine suspended in frame 10 is first considered in frame 11, even for a wait of 0
        // seconds.
        if (record.finished || record.running || record.suspendedFrame >= clock.frame) {
            continue;
        }
        bool ready = false;
        switch (record.waitKind) {
        case WaitKind::NextFrame:
            ready = true;
            break;
        case WaitKind::GameSeconds:
            ready = clock.gameTime + kTimeSlack >= record.waitUntil;
            break;
        case WaitKind::RealSeconds:
            ready = clock.realTime + kTimeSlack >= record.waitUntil;
            break;
        }
        if (ready) {
            resume(record);
        }
    }
    compact();
}

void RoutineScheduler::compact() {
    if (!hasFinished_) {
        return;
    }
    hasFinished_ = false;
    std::erase_if(records_, [](const std::unique_ptr<RoutineRecord>& record) { return record->finished; });
}

void RoutineScheduler::clear() {
    for (auto& record : records_) {
        finish(*record);
    }
    records_.clear();
    hasFinished_ = false;
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(),
                                                  [](const auto& record) { return !record->finished; }));
}

} // namespace engine
