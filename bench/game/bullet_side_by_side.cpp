/*
 * Turns what the two sides gathered into averaged benchmark counters. The caller adds each side's
 * tallies after every round, stores the wheel totals before and after the timed rounds, and fills
 * the zone maps in extra rounds. The report only divides these sums, so it has to come last.
 */
#include "bullet_side_by_side.hpp"

#include <algorithm>

namespace game_bench {
namespace {

// Bullet's profile zones reported per step: the whole step, and its larger parts.
constexpr const char* kZones[] = {
    "internalSingleStepSimulation", "updateAabbs",      "calculateOverlappingPairs",
    "dispatchAllCollisionPairs",    "solveConstraints", "updateActions",
    "integrateTransforms"};

} // namespace

void BulletSideBySide::add(Side& side, const engine::PhysicsWorld::BulletCounts& counts) {
    side.objects += counts.objects;
    side.awake += counts.awake;
    side.pairs += counts.pairs;
    side.manifolds += counts.manifolds;
    side.contacts += counts.contacts;
}

void BulletSideBySide::report(benchmark::State& state, long rounds, int stepsPerRound, long zoneSteps) const {
    const auto put = [&](const std::string& name, const Side& side) {
        // The floor of 1 keeps the averages finite when no round ran.
        const double n = static_cast<double>(std::max(1L, rounds));
        state.counters[name + "_bullet_objects"] = side.objects / n;
        state.counters[name + "_awake_objects"] = side.awake / n;
        state.counters[name + "_pairs"] = side.pairs / n;
        state.counters[name + "_manifolds"] = side.manifolds / n;
        state.counters[name + "_contact_points"] = side.contacts / n;
        // Wheel counts are running totals, so the rate is their growth over the timed steps: 10
        // rounds of 5 steps divide by 50.
        const double timedSteps = n * stepsPerRound;
        state.counters[name + "_wheel_rays_per_step"] =
            static_cast<double>(side.last.wheelRays - side.first.wheelRays) / timedSteps;
        state.counters[name + "_wheel_substeps_per_step"] =
            static_cast<double>(side.last.wheelSubsteps - side.first.wheelSubsteps) / timedSteps;
        const double steps = static_cast<double>(std::max(1L, zoneSteps));
        for (const char* zone : kZones) {
            // A zone with no entry is reported as 0, so both sides show the same set of counters.
            const auto found = side.zones.find(zone);
            const double us = found == side.zones.end() ? 0.0 : found->second.microseconds;
            state.counters[name + "_" + zone + "_us"] = us / steps;
        }
    };
    put("game", game);
    put("raw", raw);
}

} // namespace game_bench
