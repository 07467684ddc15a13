#pragma once
// What Bullet holds and does in the game's world and in the raw one beside it, for a row that sets them
// against each other: the tallies after each round (objects, awake objects, pairs, manifolds, contact
// points), the wheel rays and sub-steps of the timed rounds, and Bullet's profile zones over a few
// extra rounds after them (their clock readings would weigh on the timed ones). Reported as counters
// "game_..." and "raw_...".
#include "engine/physics/physics_world.hpp"
#include "support/bullet_zones.hpp"

#include <benchmark/benchmark.h>
#include <map>
#include <string>

namespace game_bench {

class BulletSideBySide {
public:
    struct Side {
        double objects = 0, awake = 0, pairs = 0, manifolds = 0, contacts = 0;
        std::map<std::string, bench::BulletZones::Zone> zones;
        engine::PhysicsWorld::BulletCounts first{}; // wheel totals before the timed rounds
        engine::PhysicsWorld::BulletCounts last{};  // and after them
    };

    // After a round: each side's tallies as the round left them.
    void add(Side& side, const engine::PhysicsWorld::BulletCounts& counts);
    // `rounds` timed rounds of `stepsPerRound` steps; `zoneSteps` steps in the zones' rounds.
    void report(benchmark::State& state, long rounds, int stepsPerRound, long zoneSteps) const;

    Side game;
    Side raw;
};

} // namespace game_bench
