#pragma once
// Plays missions in the city by themselves, headless, and prints each step as a plain line:
//
//   mission 1: briefing: wrong parking (welcome, first visit)
//   mission 1: take action
//   mission 1: offender marked: WrongParkedCar2 at (-1.2, 0.0, -35.0)
//   mission 1: scanning
//   mission 1: scan complete: Wrong Parking Car Detected! (14.2 s of game time)
//   mission 1: ticket: +50 coins
//   mission 1: decision: issue ticket
//   mission 1: outcome: won
//   mission 1: coins: 50
//
// The autopilot flies and scans; decisions are the winning ones (issue ticket; turn green at the school
// crossing). Each mission after the first restarts the city through the restart button's operation, so
// the game draws a different kind each time. With a frame budget the run stops once it has run that many
// frames, wherever the mission stands ("stopped after N frames").
#include "app/scenario/frame_pacer.hpp"
#include "engine/core/engine.hpp"

#include <iostream>
#include <optional>
#include <ostream>

namespace scenario {

struct AutoplayOptions {
    int missions = 1;                   // how many missions to play, one city load each
    double missionTimeoutSeconds = 240; // game seconds a mission may take before the run gives up
    std::optional<int> frames;          // the most frames to run; none: until the missions are played
    std::ostream* out = &std::cout;
    const ScriptWindow* window = nullptr; // shows the frames and feeds its events (in the browser)
};

// Plays the missions on an engine with the game's scenes registered and the store installed; gives 0
// when every mission reached an outcome or the frame budget ran out, 1 (with the reason on `out`) when
// one got stuck.
int runAutoplay(engine::Engine& engine, const AutoplayOptions& options = {});

} // namespace scenario
