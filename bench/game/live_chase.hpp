#pragma once
// A thief chase under way in the shipped city, kept live however long a benchmark runs: the thief has
// driven off, a ChasePilot flies the drone after it above the rooftops (the city's tallest block is
// 32 m; lower, the drone scrapes the blocks whenever the thief turns a corner), and the mission's
// countdown, which would fail the mission after 108 s, is topped up between rounds. keepLive() also
// watches the chase it keeps: whether the mission is still running with the HUD up, how far the drone
// is from the thief, and how often the drone scraped something (the game's spark events).
#include "chase_pilot.hpp"
#include "city_session.hpp"

#include <benchmark/benchmark.h>
#include <optional>

class DroneMovement;

namespace game_bench {

class LiveChase {
public:
    static constexpr glm::vec3 kAboveRooftops{0.0f, 40.0f, -10.0f};
    static constexpr int kWarmUpFrames = 300;

    // With `keepTraffic` the ambient traffic the chase sends away is put back.
    explicit LiveChase(bool keepTraffic);
    LiveChase(const LiveChase&) = delete;
    LiveChase& operator=(const LiveChase&) = delete;
    ~LiveChase();

    bool ready() const { return ready_; }
    CitySession& session() { return session_; }
    engine::Engine& engine() { return session_.engine(); }

    // `frames` frames, the pilot at the controls.
    void run(int frames);
    // Outside the timing, between rounds: the countdown topped up when it runs low, the chase looked at.
    void keepLive();
    // Whether the mission runs (neither failed nor won, the HUD up) and the thief's car is on the road.
    bool live() const;
    // Counters: "live_share" (looks at a live chase over all looks, 1 when every round ran one),
    // "drone_to_thief_max_m", "scrapes_per_frame".
    void report(benchmark::State& state) const;

private:
    class ScrapeCounter;

    CitySession session_;
    bool ready_ = false;
    std::optional<ChasePilot> pilot_;
    engine::Ref<ScrapeCounter> scrapes_;
    engine::Ref<DroneMovement> drone_;
    long frames_ = 0;
    long looks_ = 0;
    long liveLooks_ = 0;
    float farthest_ = 0.0f;
};

} // namespace game_bench
