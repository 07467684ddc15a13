/*
 * Runs the mission countdown as a coroutine. StartTheMissionTimer turns its arguments into one
 * total and starts the routine, which works on totalTime and rewrites the clock text after each
 * unit. The loop ends when the units run out or when MissionComplete sets missionCompleted; only
 * running out leads on to the time-over text and the fail routine of UIManager.
 */
#include "game/mission_timer.hpp"

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "game/ui_manager.hpp"

#include <cmath>
#include <cstdlib>

namespace {

// Decimal, padded with zeros to two digits; a negative number keeps its sign in front ("-01"). By hand,
// not through snprintf: the clock is rewritten ten times a game second.
void appendTwoDigits(std::string& clock, int value) {
    if (value < 0) {
        clock += '-';
    }
    const int magnitude = std::abs(value);
    if (magnitude < 10) {
        clock += '0';
    }
    clock += std::to_string(magnitude);
}

} // namespace

void MissionTimer::StartTheMissionTimer(int _h, int _m, int _s) {
    // For example 1, 2 and 5 give 3600 + 120 + 5 = 3725 units.
    const int total = _h * 3600 + _m * 60 + _s;
    totalTime = static_cast<float>(total);
    if (total < 1) {
        engine::log::warning("⏰ Please set a valid time greater than 0.");
        return;
    }
    startRoutine(TimerCountdown());
}

engine::Routine MissionTimer::TimerCountdown() {
    while (totalTime > 0.0f && !missionCompleted) {
        co_await engine::waitSeconds(kUnitSeconds);
        totalTime -= 1.0f;
        UpdateTimerUI();
    }
    // Completion is tested before time-out, so a mission completed during the last unit's wait
    // counts as done although totalTime has reached 0.
    if (missionCompleted) {
        co_return;
    }
    if (timerText) {
        timerText->text = "⏰ Time Over!";
    }
    engine::log::info("⏰ Time Over!");
    if (UIManager* ui = UIManager::instance.get()) {
        // The routine belongs to UIManager but is hosted by this timer, so the two can have
        // different lifetimes; OnMissionFail checks for that after its wait.
        startRoutine(ui->OnMissionFail());
    }
}

void MissionTimer::UpdateTimerUI() {
    if (timerText) {
        timerText->text = FormatClock(totalTime);
    }
}

void MissionTimer::MissionComplete() {
    if (missionCompleted) {
        return;
    }
    missionCompleted = true;
    if (timerText) {
        timerText->text = "🎉 Congrats! Mission Complete!";
    }
    engine::log::info("🎉 Congrats! Mission Complete.");
}

std::string MissionTimer::FormatClock(float units) {
    // 3725 units give h = 1, then 125 left over the hour gives m = 2, and 5 left over the minute
    // gives s = 5: "01:02:05".
    const int h = static_cast<int>(std::floor(units / 3600.0f));
    const int m = static_cast<int>(std::floor(std::fmod(units, 3600.0f) / 60.0f));
    const int s = static_cast<int>(std::floor(std::fmod(units, 60.0f)));
    std::string clock;
    appendTwoDigits(clock, h);
    clock += ':';
    appendTwoDigits(clock, m);
    clock += ':';
    appendTwoDigits(clock, s);
    return clock;
}

void MissionTimer::describe(engine::ClassBuilder& c) {
    c.field("hours", &MissionTimer::hours);
    c.field("minutes", &MissionTimer::minutes);
    c.field("seconds", &MissionTimer::seconds);
    c.field("timerText", &MissionTimer::timerText);
    c.field("totalTime", &MissionTimer::totalTime);
    c.field("missionCompleted", &MissionTimer::missionCompleted);
    c.operation("UpdateTimerUI", &MissionTimer::UpdateTimerUI);
    c.operation("MissionComplete", &MissionTimer::MissionComplete);
}
