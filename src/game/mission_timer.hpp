#pragma once
// The mission countdown. One unit shows as one second on the HUD clock but lasts 0.1 s of game time,
// so a mission of 0 h 5 min 0 s (300 units) ends after about 30 s of play. On time-out it shows
// "⏰ Time Over!" and starts the mission-fail routine on this component.
#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

#include <string>

class MissionTimer : public engine::Component {
public:
    static constexpr float kUnitSeconds = 0.1f; // game seconds per countdown unit

    int hours = 0; // unused; kept for the authored layout
    int minutes = 0;
    int seconds = 0;
    engine::Ref<engine::Text> timerText; // the HUD clock; optional
    float totalTime = 0.0f;              // remaining units
    bool missionCompleted = false;       // set by MissionComplete, never cleared

    // Sets the remaining time to _h:_m:_s units and starts a countdown; a total below 1 is refused with
    // a warning. Each call starts a further countdown.
    void StartTheMissionTimer(int _h, int _m, int _s);
    // The countdown: wait one unit, take it off, rewrite the clock, until time-out or completion.
    engine::Routine TimerCountdown();
    // Writes the remaining time as "HH:MM:SS" (at least two digits each).
    void UpdateTimerUI();
    // Stops the countdown after its running tick and congratulates; a second call does nothing.
    void MissionComplete();

    // "HH:MM:SS" of a number of units; the hours take three digits past 99.
    static std::string FormatClock(float units);

    static void describe(engine::ClassBuilder& c);
};
