#pragma once
// Routines: C++20 coroutines that run across frames on a host component.
//
//   Routine MissionTimer::TimerCountdown() {
//       while (totalTime > 0) { co_await waitSeconds(0.1f); ... }
//   }
//   startRoutine(TimerCountdown());
//
// A routine runs at once up to its first wait. It ends with its host: when the host's object is
// deactivated or destroyed (or its scene unloads) the coroutine frame is destroyed, never resumed.
// A routine that is a member of another component captures that component's `this`: host it where
// both live as long as each other (the same scene). A wait always lasts at least until the next frame.
#include "engine/core/coroutine.hpp"
#include "engine/core/handle.hpp"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
struct RoutineRecord;

class Routine {
public:
    struct promise_type {
        RoutineRecord* record = nullptr;
        Routine get_return_object() {
            return Routine(coroutine::coroutine_handle<promise_type>::from_promise(*this));
        }
        coroutine::suspend_always initial_suspend() noexcept { return {}; }
        coroutine::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

private:
    friend class RoutineScheduler;
    explicit Routine(coroutine::coroutine_handle<promise_type> handle) : handle_(handle) {}
    coroutine::coroutine_handle<promise_type> handle_;
};

enum class WaitKind { NextFrame, GameSeconds, RealSeconds };

// Awaitable: `co_await waitSeconds(1.0f)` and friends.
struct RoutineWait {
    WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coroutine::coroutine_handle<Routine::promise_type> handle) const;
    void await_resume() const noexcept {}
};

// Seconds of game time (the time scale applies; nothing passes at time scale 0).
inline RoutineWait waitSeconds(float seconds) {
    return {WaitKind::GameSeconds, seconds};
}
// Seconds of real time (goes on while the game is paused).
inline RoutineWait waitRealSeconds(float seconds) {
    return {WaitKind::RealSeconds, seconds};
}
// Until the next frame's routine pass.
inline RoutineWait nextFrame() {
    return {WaitKind::NextFrame, 0.0f};
}

// Names one started routine, to stop it early.
struct RoutineHandle {
    std::uint64_t id = 0;
};

struct RoutineClock {
    std::uint64_t frame = 0;
    double gameTime = 0.0;
    double realTime = 0.0;
};

// Owns every running routine. Part of the engine; components use Component::startRoutine.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle start(Component& host, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(Component& host);
    // The engine sets the clock at the start of every frame; waits begun in the frame count from it.
    void setClock(const RoutineClock& clock) { clock_ = clock; }
    // Resumes every routine whose wait has ended; routines suspended in this frame wait for the next one.
    void advance();
    void clear();

    const RoutineClock& clock() const { return clock_; }
    std::size_t runningCount() const;

private:
    void resume(RoutineRecord& record);
    void finish(RoutineRecord& record);
    void compact();

    std::vector<std::unique_ptr<RoutineRecord>> records_;
    RoutineClock clock_;
    std::uint64_t nextId_ = 1;
    bool hasFinished_ = false;
};

struct RoutineRecord {
    RoutineScheduler* scheduler = nullptr;
    coroutine::coroutine_handle<Routine::promise_type> handle;
    HandleId host;
    std::uint64_t id = 0;
    WaitKind waitKind = WaitKind::NextFrame;
    double waitUntil = 0.0;
    std::uint64_t suspendedFrame = 0;
    bool running = false;
    bool cancelled = false;
    bool finished = false;
};

} // namespace engine
