#pragma once
// The local wall clock, injectable so that tests can move days forward and back.
#include <chrono>

namespace engine::platform {

using WallTime = std::chrono::system_clock::time_point;

class Clock {
public:
    virtual ~Clock() = default;
    virtual WallTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    WallTime now() const override { return std::chrono::system_clock::now(); }
};

// A clock that stands still until a test moves it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(WallTime start) : now_(start) {}
    WallTime now() const override { return now_; }
    void set(WallTime time) { now_ = time; }
    void advance(std::chrono::seconds by) { now_ += by; }

private:
    WallTime now_;
};

// A day of the local calendar (the TZ environment variable applies).
struct LocalDate {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
    friend auto operator<=>(const LocalDate&, const LocalDate&) = default;
};

LocalDate localDateOf(WallTime time);
// Whole local days from `from` to `to` (negative when `to` is earlier).
int daysBetween(LocalDate from, LocalDate to);
// The first instant of the local day after the one that holds `time`.
WallTime startOfNextLocalDay(WallTime time);

} // namespace engine::platform
