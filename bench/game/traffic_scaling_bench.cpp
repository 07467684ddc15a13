// How the cost of the ambient traffic grows with the number of cars in the shipped city: one simulated
// second (60 frames of 1/60 s, 50 physics steps) of the "Gameplay" scene, its briefing showing, with its
// own traffic replaced by 50, 200 or 1000 cars on a grid of lanes laid over it (10 x 10 blocks 40 m
// apart, 17 km of lanes: room for 1000 cars 8 m apart), on the city's traffic layer, among its static
// colliders, its drone and the rest of the game. For the reader, the same ratio for the cars' Bullet
// side alone, done with plain Bullet calls on the bare grid.
#include "city_session.hpp"
#include "content/layers.hpp"
#include "engine/core/engine.hpp"
#include "game/data.hpp"
#include "raw_kinematic_traffic.hpp"
#include "support/goals.hpp"
#include "support/interleaved.hpp"
#include "traffic/grid_lanes.hpp"
#include "traffic/traffic_network.hpp"
#include "traffic/traffic_spawn.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kBlocks = 10;
constexpr float kBlockPitch = 40.0f;

traffic::GridLaneSettings gridOverTheCity() {
    traffic::GridLaneSettings settings;
    settings.blocksX = kBlocks;
    settings.blocksZ = kBlocks;
    settings.blockPitch = kBlockPitch;
    const float half = 0.5f * kBlocks * kBlockPitch;
    settings.origin = {-half, 0.0f, -half};
    return settings;
}

struct ShippedCityTraffic {
    explicit ShippedCityTraffic(int cars) {
        Data::IsFirstTimeInGame(1);
        ready = session.engine().loadSceneNow("Gameplay");
        session.runFrames(1);
        engine::Engine& engine = session.engine();
        if (engine::GameObject* own = engine.findObject("Traffic")) {
            own->setActive(false);
        }
        engine::Engine::BuildScope scope(engine);
        engine::GameObject& parent = engine.createObject("ScalingTraffic");
        network = &parent.addComponent<TrafficNetwork>();
        network->setLanes(traffic::gridLaneNetwork(gridOverTheCity()));
        int index = 0;
        for (const traffic::LanePlace& place : traffic::spreadPlaces(network->lanes(), cars, 8.0f)) {
            traffic::createTrafficCar(engine, parent, place, "ScalingCar" + std::to_string(index++))
                .setLayer(content::layers::kTraffic);
        }
    }

    void simulateOneSecond() { session.runFrames(kFramesPerSecond); }

    game_bench::CitySession session;
    bool ready = false;
    TrafficNetwork* network = nullptr;
};

void BM_SimulatedSecondOfTraffic(benchmark::State& state) {
    ShippedCityTraffic city(static_cast<int>(state.range(0)));
    if (!city.ready) {
        state.SkipWithError("no Gameplay scene");
        return;
    }
    city.simulateOneSecond(); // up to speed, queues formed
    for (auto _ : state) {
        city.simulateOneSecond();
    }
    state.counters["cars"] = city.network->drivingCount();
}
BENCHMARK(BM_SimulatedSecondOfTraffic)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// The goals' ratios, 1000 cars against 50 and against 100, taken in alternating rounds.
void BM_ScalingTo1000Cars(benchmark::State& state) {
    ShippedCityTraffic few(static_cast<int>(state.range(0)));
    ShippedCityTraffic many(1000);
    if (!few.ready || !many.ready) {
        state.SkipWithError("no Gameplay scene");
        return;
    }
    few.simulateOneSecond();
    many.simulateOneSecond();
    bench::interleave(
        state, [&] { many.simulateOneSecond(); }, [&] { few.simulateOneSecond(); });
}
BENCHMARK(BM_ScalingTo1000Cars)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// For the reader: the same ratio for the cars' Bullet side alone, done with plain Bullet calls. Arg 0:
// Bullet's dynamic-tree broadphase with its defaults; 1: the same with leaves predicted ahead of the
// motion, as our layer sets it up; 2: sweep and prune.
void BM_RawBulletScalingFrom50To1000(benchmark::State& state) {
    const traffic::LaneNetwork network = traffic::gridLaneNetwork(gridOverTheCity());
    const auto broadphase = static_cast<game_bench::Broadphase>(state.range(0));
    game_bench::RawKinematicTraffic few(network, traffic::spreadPlaces(network, 50, 8.0f), broadphase);
    game_bench::RawKinematicTraffic many(network, traffic::spreadPlaces(network, 1000, 8.0f), broadphase);
    constexpr int kStepsPerSecond = 50;
    const auto second = [](game_bench::RawKinematicTraffic& traffic) {
        for (int step = 0; step < kStepsPerSecond; ++step) {
            traffic.step(1.0f / kStepsPerSecond);
        }
    };
    second(few);
    second(many);
    bench::interleave(
        state, [&] { second(many); }, [&] { second(few); });
}
BENCHMARK(BM_RawBulletScalingFrom50To1000)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals;
    // Twenty and ten times the cars: linear growth with the fixed costs of the frame gives a little
    // under 20 and 10.
    goals.interleavedAtMost("Traffic: cost of one simulated second, 1000 cars vs 50",
                            "BM_ScalingTo1000Cars/50/min_time:1.000", 21.0);
    goals.interleavedAtMost("Traffic: cost of one simulated second in the shipped city, 1000 cars vs 100",
                            "BM_ScalingTo1000Cars/100/min_time:1.000", 10.5);
    return goals.run(argc, argv);
}
