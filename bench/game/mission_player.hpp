#pragma once
// Plays missions in the city the way the game's autoplay does (the autopilot flies and scans, the
// winning decision, a restart through the restart button for the next mission), while timing every
// engine frame on its own and the autopilot's work between frames apart from it.
#include "city_session.hpp"

#include <functional>
#include <string>
#include <vector>

namespace game_bench {

class MissionPlayer {
public:
    struct Frame {
        double ms = 0.0;     // wall time of engine.runFrame
        double cpuMs = 0.0;  // this thread's CPU time in it: the wall time less any time the OS ran others
        bool loaded = false; // a scene was loaded at its end
        bool fresh = false;  // the first frame of a freshly loaded city: every component's onStart
        bool saved = false;  // the coin balance changed in it (a write to the store)
    };

    explicit MissionPlayer(CitySession& session);

    // Plays missions until `gameSeconds` of game time have passed; false when one got stuck.
    bool play(double gameSeconds);

    const std::vector<Frame>& frames() const { return frames_; }
    double longestPilotMs() const { return longestPilotMs_; }
    int missions() const { return missions_; }
    const std::string& problem() const { return problem_; }

private:
    void frame();
    bool waitFor(double seconds, const std::function<bool()>& done);
    bool playOne();
    bool stuck(std::string reason);

    CitySession& session_;
    std::vector<Frame> frames_;
    double longestPilotMs_ = 0.0;
    int missions_ = 0;
    std::string problem_;
};

} // namespace game_bench
