// Costs of the traffic subsystem: one CarAI physics step (its own work, no planning, timed while Bullet
// drives the car between the steps), one path planning attempt on a city-sized mesh, and the ambient
// traffic's step at 50 and 500 cars (its own work, then a whole frame with Bullet for context), and the
// copy of the moved cars into Bullet against a plain Bullet game's own move of them. Allocations are
// counted in the loops.
#include "content/layers.hpp"
#include "engine/core/engine.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/physics/physics.hpp"
#include "game/raw_detour.hpp"
#include "game/raw_lane_cars.hpp"
#include "support/allocation_counter.hpp"
#include "support/counted_steps.hpp"
#include "support/goals.hpp"
#include "support/interleaved.hpp"
#include "traffic/car_ai.hpp"
#include "traffic/grid_lanes.hpp"
#include "traffic/navigation_system.hpp"
#include "traffic/traffic_network.hpp"
#include "traffic/traffic_spawn.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

constexpr double kStep = 0.02;

// A 5 x 5 block city, 210 m across: 30 m buildings on a grid of 10 m "Road" streets.
std::shared_ptr<const engine::nav::NavMesh> cityMesh() {
    static const auto mesh = [] {
        engine::nav::NavMeshGeometry geometry;
        geometry.names.add("Road", 1);
        geometry.addQuad({0, 0, 0}, {0, 0, 210}, {210, 0, 210}, {210, 0, 0}, 1);
        for (int bx = 0; bx < 5; ++bx) {
            for (int bz = 0; bz < 5; ++bz) {
                const float x0 = 10.0f + 40.0f * static_cast<float>(bx);
                const float z0 = 10.0f + 40.0f * static_cast<float>(bz);
                geometry.addBox({x0, 0, z0}, {x0 + 30.0f, 10.0f, z0 + 30.0f});
            }
        }
        engine::nav::BuildSettings settings;
        settings.cellSize = 0.5f;
        settings.cellHeight = 0.2f;
        settings.agentRadius = 2.0f;
        settings.detailSampleDistance = 2.0f;
        return std::make_shared<const engine::nav::NavMesh>(
            std::move(*engine::nav::NavMesh::bake(geometry, settings)));
    }();
    return mesh;
}

// One car as a scene authors it, on a floor, in the city's first north-south street.
struct CarWorld {
    CarWorld() {
        engine.system<traffic::NavigationSystem>().setNavMesh(cityMesh());
        engine::Engine::BuildScope scope(engine);
        engine::GameObject& floor = engine.createObject("Floor");
        floor.transform().setPosition({105.0f, -0.5f, 105.0f});
        floor.addComponent<engine::BoxCollider>().setSize({260.0f, 1.0f, 260.0f});

        engine::GameObject& object = engine.createObject("Car");
        object.transform().setPosition({5.0f, 0.62f, 25.0f});
        auto& body = object.addComponent<engine::Rigidbody>();
        body.setMass(1200.0f);
        auto& shell = object.addComponent<engine::BoxCollider>();
        shell.setSize({1.8f, 0.8f, 4.2f});
        shell.setCenter({0.0f, 0.5f, 0.0f});
        car = &object.addComponent<CarAI>();
        const glm::vec3 corners[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
        engine::Ref<engine::WheelCollider>* wheels[4] = {&car->frontLeft, &car->frontRight, &car->backLeft,
                                                         &car->backRight};
        engine::Ref<engine::GameObject>* models[4] = {&car->wheelFL, &car->wheelFR, &car->wheelBL,
                                                      &car->wheelBR};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& wheelObject = engine.createObject("Wheel", &object);
            wheelObject.transform().setLocalPosition(corners[i]);
            auto& wheel = wheelObject.addComponent<engine::WheelCollider>();
            wheel.setRadius(0.35f);
            *wheels[i] = wheel;
            engine::GameObject& model = engine.createObject("WheelModel", &object);
            model.transform().setLocalPosition(corners[i]);
            *models[i] = model;
        }
        engine::GameObject& front = engine.createObject("Front", &object);
        front.transform().setLocalPosition({0.0f, -0.1f, 2.2f});
        car->carFront = front;
        car->NavMeshLayers = {"Road"};
    }

    // A long route straight up the street, so that no step asks for a path.
    void longRoute() {
        car->waypoints.clear();
        for (int i = 0; i < 30; ++i) {
            car->waypoints.push_back({5.0f, 0.0f, 60.0f + 4.0f * static_cast<float>(i)});
        }
        car->currentWayPoint = 0;
    }

    engine::Engine engine;
    CarAI* car = nullptr;
};

// The car's own step inside frames of one physics step each; every 1000 frames, between two frames, the
// car goes back to the start of its route.
void BM_CarAIStep(benchmark::State& state) {
    CarWorld world;
    world.engine.runFrame(kStep);
    world.longRoute();
    bench::CountedSteps* steps = nullptr;
    {
        engine::Engine::BuildScope scope(world.engine);
        steps = &world.engine.createObject("CountedSteps").addComponent<bench::CountedSteps>();
        steps->add("car", *world.car);
    }
    world.engine.runFrame(kStep);
    steps->resetCounts();
    int frames = 0;
    float driven = 0.0f;
    for (auto _ : state) {
        world.engine.runFrame(kStep);
        if (++frames % 1000 == 0) {
            driven += world.car->transform().position().z - 25.0f;
            world.car->transform().setPosition({5.0f, 0.62f, 25.0f});
            world.longRoute();
        }
    }
    const bench::CountedSteps::Target& car = steps->targets().front();
    state.counters["step_ns"] = steps->nanosecondsPerStep();
    state.counters["allocations_per_step"] =
        static_cast<double>(car.allocations) / static_cast<double>(std::max(1L, car.steps));
    state.counters["metres_driven"] = driven + world.car->transform().position().z - 25.0f;
}
BENCHMARK(BM_CarAIStep)->Unit(benchmark::kMicrosecond);

// For context: a frame with one physics step, the car driving on Bullet wheels (12-15 wheel sub-steps).
void BM_CarAIFrame(benchmark::State& state) {
    CarWorld world;
    world.engine.runFrame(kStep);
    world.longRoute();
    int frames = 0;
    for (auto _ : state) {
        world.engine.runFrame(kStep);
        if (++frames % 1000 == 0) {
            state.PauseTiming();
            world.car->transform().setPosition({5.0f, 0.62f, 25.0f});
            world.longRoute();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_CarAIFrame)->Unit(benchmark::kMicrosecond);

// One planning attempt from the same route end: 0 random (a new random destination each time), 1 custom.
void BM_PathPlanningAttempt(benchmark::State& state) {
    CarWorld world;
    world.engine.runFrame(kStep);
    engine::GameObject& destination = world.engine.createObject("Destination");
    destination.transform().setPosition({165.0f, 0.0f, 185.0f});
    const std::vector<glm::vec3> routeEnd{{5.0f, 0.0f, 20.0f}, {5.0f, 0.0f, 30.0f}};
    const bool random = state.range(0) == 0;
    long allocations = 0;
    long appended = 0;
    {
        bench::AllocationCounter counter;
        for (auto _ : state) {
            world.car->waypoints.assign(routeEnd.begin(), routeEnd.end());
            if (random) {
                world.car->RandomPath();
            } else {
                world.car->CustomPath(destination);
            }
            appended += world.car->waypoints.size() > 2 ? 1 : 0;
        }
        allocations = counter.count();
    }
    state.counters["accepted"] = static_cast<double>(appended) / static_cast<double>(state.iterations());
    state.counters["allocations_per_attempt"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PathPlanningAttempt)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The custom attempt above against the Detour calls it makes, done directly and in turns with it: its
// time is mostly Detour's search across the city, which a busy machine stretches.
void BM_CustomPathVsRawDetour(benchmark::State& state) {
    CarWorld world;
    world.engine.runFrame(kStep);
    engine::GameObject& destination = world.engine.createObject("Destination");
    destination.transform().setPosition({165.0f, 0.0f, 185.0f});
    const std::vector<glm::vec3> routeEnd{{5.0f, 0.0f, 20.0f}, {5.0f, 0.0f, 30.0f}};
    const std::shared_ptr<const engine::nav::NavMesh> mesh = cityMesh();
    game_bench::RawDetour raw(*mesh);
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(world.car->NavMeshLayerBite)));
    long accepted = 0;
    long found = 0;
    bench::interleave(
        state,
        [&] {
            world.car->waypoints.assign(routeEnd.begin(), routeEnd.end());
            world.car->CustomPath(destination);
            accepted += world.car->waypoints.size() > 2 ? 1 : 0;
        },
        [&] {
            found += raw.planPath(routeEnd.back(), destination.transform().position(), CarAI::kSampleRadius,
                                  filter, mesh->endpointSearchExtents(), filter) > 0
                         ? 1
                         : 0;
        });
    state.counters["accepted"] = static_cast<double>(accepted) / static_cast<double>(state.iterations());
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CustomPathVsRawDetour)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// A 6 x 6 block grid of streets (280 m across) with `cars` ambient cars spread over its lanes, on the
// game's traffic layer with the game's collision matrix (ambient cars meet neither each other nor the
// city).
struct TrafficWorld {
    explicit TrafficWorld(int cars) {
        traffic::GridLaneSettings settings;
        settings.blocksX = 6;
        settings.blocksZ = 6;
        content::layers::configureCollisions(engine.system<engine::PhysicsWorld>());
        engine::Engine::BuildScope scope(engine);
        engine::GameObject& parent = engine.createObject("Traffic");
        network = &parent.addComponent<TrafficNetwork>();
        network->setLanes(traffic::gridLaneNetwork(settings));
        int index = 0;
        for (const traffic::LanePlace& place : traffic::spreadPlaces(network->lanes(), cars, 8.0f)) {
            traffic::createTrafficCar(engine, parent, place, "TrafficCar " + std::to_string(index++))
                .setLayer(content::layers::kTraffic);
        }
    }

    engine::Engine engine;
    TrafficNetwork* network = nullptr;
};

void BM_AmbientTraffic(benchmark::State& state) {
    TrafficWorld world(static_cast<int>(state.range(0)));
    for (int i = 0; i < 50; ++i) {
        world.engine.runFrame(kStep); // up to speed, the cars spread out
    }
    long allocations = 0;
    const auto start = std::chrono::steady_clock::now();
    {
        bench::AllocationCounter counter;
        for (auto _ : state) {
            world.network->onPhysicsStep();
        }
        allocations = counter.count();
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    const double cars = static_cast<double>(world.network->drivingCount());
    state.counters["cars"] = cars;
    state.counters["ns_per_car"] = elapsed.count() / (static_cast<double>(state.iterations()) * cars);
    state.counters["allocations_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AmbientTraffic)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

// For context: a whole frame with one physics step, Bullet moving the cars' kinematic bodies.
void BM_AmbientTrafficFrame(benchmark::State& state) {
    TrafficWorld world(static_cast<int>(state.range(0)));
    for (int i = 0; i < 50; ++i) {
        world.engine.runFrame(kStep);
    }
    for (auto _ : state) {
        world.engine.runFrame(kStep);
    }
}
BENCHMARK(BM_AmbientTrafficFrame)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

// The cars the traffic moved in a step, copied into Bullet by our physics layer, against a plain Bullet
// game moving the same cars' bodies itself: on along their lanes at their speeds and set there
// (RawLaneCars, put back on our cars' places between rounds). The traffic's own step is untimed.
constexpr int kSyncedCars = 200;

void BM_KinematicSyncVsRawLaneCars(benchmark::State& state) {
    TrafficWorld world(kSyncedCars);
    for (int i = 0; i < 50; ++i) {
        world.engine.runFrame(kStep);
    }
    btBoxShape box(
        btVector3(traffic::kTrafficCarSize.x, traffic::kTrafficCarSize.y, traffic::kTrafficCarSize.z) * 0.5f);
    btCompoundShape shape(true, 1);
    shape.addChildShape(btTransform::getIdentity(), &box);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    game_bench::RawLaneCars raw;
    for (const TrafficVehicle* vehicle : world.engine.findComponents<TrafficVehicle>()) {
        bodies.push_back(std::make_unique<btRigidBody>(0.0f, nullptr, &shape));
        bodies.back()->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        raw.add(*bodies.back(), *vehicle);
    }
    engine::PhysicsWorld& physics = world.engine.system<engine::PhysicsWorld>();
    raw.follow();
    bench::interleave(
        state, [&] { physics.syncTransforms(); }, [&] { raw.step(static_cast<float>(kStep)); },
        [&] {
            raw.follow();
            world.network->onPhysicsStep();
        });
    const double cars = static_cast<double>(raw.size());
    state.counters["cars"] = cars;
    state.counters["ours_ns_per_car"] = state.counters["ours_us"] * 1000.0 / cars;
    state.counters["raw_ns_per_car"] = state.counters["reference_us"] * 1000.0 / cars;
}
BENCHMARK(BM_KinematicSyncVsRawLaneCars)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals;
    goals.counterAtMost("CarAI physics step (no planning), driving", "BM_CarAIStep", "step_ns", 2000.0, "ns");
    goals.counterAtMost("Heap allocations per CarAI physics step", "BM_CarAIStep", "allocations_per_step",
                        0.0, "");
    goals.atMost("CarAI random path attempt, 210 m city", "BM_PathPlanningAttempt/0", 50.0, "us");
    goals.interleavedAtMost("CarAI custom path attempt vs its Detour calls made directly, 210 m city",
                            "BM_CustomPathVsRawDetour/min_time:1.000", 1.05);
    goals.counterAtLeast("Custom path attempts that found their path",
                         "BM_CustomPathVsRawDetour/min_time:1.000", "found", 1.0, "");
    goals.counterAtMost("Ambient traffic step per car, 50 cars", "BM_AmbientTraffic/50", "ns_per_car", 350.0,
                        "ns");
    goals.counterAtMost("Ambient traffic step per car, 500 cars", "BM_AmbientTraffic/500", "ns_per_car",
                        350.0, "ns");
    // Linear growth: ten times the cars, at most 15 times the time.
    goals.ratioAtMost("Ambient traffic step, 500 cars vs 50", "BM_AmbientTraffic/500", "BM_AmbientTraffic/50",
                      15.0);
    goals.counterAtMost("Heap allocations per ambient traffic step, 500 cars", "BM_AmbientTraffic/500",
                        "allocations_per_step", 0.0, "");
    goals.interleavedAtMost(
        "Kinematic sync of 200 moved cars vs a raw Bullet game moving their bodies itself",
        "BM_KinematicSyncVsRawLaneCars/min_time:0.500", 1.5);
    return goals.run(argc, argv);
}
