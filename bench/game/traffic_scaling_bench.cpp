// How the cost of the ambient traffic grows with the number of cars: one simulated second (60 frames of
// 1/60 s, 50 physics steps) of a 400 m grid city with 50, 200 and 1000 cars, each a kinematic body that
// Bullet moves, on the shipped city's physics layers, over a ground that they do not touch.
#include "content/layers.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "raw_kinematic_traffic.hpp"
#include "support/goals.hpp"
#include "support/interleaved.hpp"
#include "traffic/grid_lanes.hpp"
#include "traffic/traffic_network.hpp"
#include "traffic/traffic_spawn.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kFramesPerSecond = 60;

// 10 x 10 blocks, 40 m apart: 17 km of lanes, room for 1000 cars 8 m apart.
struct GridCity {
    explicit GridCity(int cars) {
        engine::PhysicsWorld& physics = engine.system<engine::PhysicsWorld>();
        content::layers::configureCollisions(physics);
        traffic::GridLaneSettings settings;
        settings.blocksX = 10;
        settings.blocksZ = 10;
        engine::Engine::BuildScope scope(engine);
        engine::GameObject& ground = engine.createObject("Ground");
        ground.setLayer(content::layers::kCity);
        ground.transform().setPosition({200.0f, -0.5f, 200.0f});
        ground.addComponent<engine::BoxCollider>().setSize({420.0f, 1.0f, 420.0f});

        engine::GameObject& parent = engine.createObject("Traffic");
        network = &parent.addComponent<TrafficNetwork>();
        network->setLanes(traffic::gridLaneNetwork(settings));
        int index = 0;
        for (const traffic::LanePlace& place : traffic::spreadPlaces(network->lanes(), cars, 8.0f)) {
            traffic::createTrafficCar(engine, parent, place, "TrafficCar" + std::to_string(index++))
                .setLayer(content::layers::kTraffic);
        }
    }

    void simulateOneSecond() {
        for (int frame = 0; frame < kFramesPerSecond; ++frame) {
            engine.runFrame(kFrameSeconds);
        }
    }

    engine::Engine engine;
    TrafficNetwork* network = nullptr;
};

void BM_SimulatedSecondOfTraffic(benchmark::State& state) {
    GridCity city(static_cast<int>(state.range(0)));
    city.simulateOneSecond(); // up to speed, queues formed
    for (auto _ : state) {
        city.simulateOneSecond();
    }
    state.counters["cars"] = city.network->drivingCount();
}
BENCHMARK(BM_SimulatedSecondOfTraffic)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// The goal's ratio, 1000 cars against 50, taken in alternating rounds.
void BM_ScalingFrom50To1000(benchmark::State& state) {
    GridCity few(50);
    GridCity many(1000);
    few.simulateOneSecond();
    many.simulateOneSecond();
    bench::interleave(
        state, [&] { many.simulateOneSecond(); }, [&] { few.simulateOneSecond(); });
}
BENCHMARK(BM_ScalingFrom50To1000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// For the reader: the same ratio for the cars' Bullet side alone, done with plain Bullet calls. Arg 0:
// Bullet's dynamic-tree broadphase with its defaults; 1: the same with leaves predicted ahead of the
// motion, as our layer sets it up; 2: sweep and prune.
void BM_RawBulletScalingFrom50To1000(benchmark::State& state) {
    const GridCity lanes(0);
    const traffic::LaneNetwork& network = lanes.network->lanes();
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
    // Twenty times the cars: linear growth with the fixed costs of the frame gives a little under 20.
    goals.interleavedAtMost("Traffic: cost of one simulated second, 1000 cars vs 50",
                            "BM_ScalingFrom50To1000/min_time:1.000", 21.0);
    return goals.run(argc, argv);
}
