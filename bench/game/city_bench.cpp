// The shipped city, headless at a fixed 1/60 s frame, during a thief chase: how many game seconds run
// per wall second, the heap allocations of the drone's, the camera's and the thief's steps, and one car
// AI planning attempt against the Detour calls it makes.
#include "bullet_side_by_side.hpp"
#include "city_session.hpp"
#include "drone/camera_movement.hpp"
#include "drone/drone_movement.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/ui_manager.hpp"
#include "live_chase.hpp"
#include "raw_bullet_city.hpp"
#include "raw_detour.hpp"
#include "support/allocation_counter.hpp"
#include "support/bullet_zones.hpp"
#include "support/counted_steps.hpp"
#include "support/goals.hpp"
#include "support/interleaved.hpp"
#include "traffic/car_ai.hpp"
#include "traffic/navigation_system.hpp"
#include "traffic/traffic_network.hpp"
#include "traffic/traffic_vehicle.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <string_view>
#include <typeinfo>

namespace {

using game_bench::CitySession;
using game_bench::kFrameSeconds;

using game_bench::LiveChase;

// 6 frames of 1/60 s make 5 physics steps of 1/50 s: one round of a frame against raw Bullet.
constexpr int kFramesPerRound = 6;
constexpr int kStepsPerRound = 5;

std::vector<const engine::GameObject*> carAiObjects(const engine::Engine& engine) {
    std::vector<const engine::GameObject*> cars;
    for (const CarAI* car : engine.findComponents<CarAI>()) {
        cars.push_back(&car->gameObject());
    }
    return cars;
}

void rawRound(game_bench::RawBulletCity& raw, const engine::Engine& engine) {
    for (int step = 0; step < kStepsPerRound; ++step) {
        raw.step(engine.time().fixedDeltaTime, static_cast<float>(step + 1) / kStepsPerRound);
    }
}

int ambientCars(engine::Engine& engine) {
    int cars = 0;
    for (const TrafficNetwork* network : engine.findComponents<TrafficNetwork>()) {
        cars += network->drivingCount();
    }
    return cars;
}

// The chase as the game plays it (the ambient traffic sent away): game seconds per wall second.
void BM_ThiefChaseFrame(benchmark::State& state) {
    LiveChase chase(false);
    if (!chase.ready()) {
        state.SkipWithError("no thief chase in the city");
        return;
    }
    long allocations = 0;
    {
        bench::AllocationCounter counter;
        for (auto _ : state) {
            chase.run(1);
        }
        allocations = counter.count();
    }
    state.counters["realtime_factor"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrameSeconds, benchmark::Counter::kIsRate);
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    chase.keepLive();
    chase.report(state);
}
BENCHMARK(BM_ThiefChaseFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(3000);

// Rounds after the timed ones, with Bullet's profile zones counted.
constexpr int kZoneRounds = 200;

// The chase with the ambient traffic put back, the heaviest city there is, against raw Bullet doing the
// same sub-stepped work with the same rays and driving the ambient cars' bodies along their lanes itself
// (RawBulletCity, mirrored from the running chase and put back in step with it between rounds): 6 frames
// of 1/60 s, whose 5 physics steps the raw side takes, per round. The chase stays live throughout
// (LiveChase); both sides' Bullet tallies and profile zones are reported beside the times.
void BM_ThiefChaseWithTrafficVsRawBullet(benchmark::State& state) {
    LiveChase chase(true);
    if (!chase.ready()) {
        state.SkipWithError("no thief chase in the city");
        return;
    }
    engine::Engine& engine = chase.engine();
    const engine::PhysicsWorld& physics = engine.system<engine::PhysicsWorld>();
    game_bench::RawBulletCity raw(engine, carAiObjects(engine));
    game_bench::BulletSideBySide bullet;
    long allocations = 0;
    const auto gameRound = [&] {
        bench::AllocationCounter counter;
        chase.run(kFramesPerRound);
        allocations += counter.count();
    };
    const auto between = [&] {
        bullet.add(bullet.game, physics.bulletCounts());
        bullet.add(bullet.raw, raw.bulletCounts());
        raw.follow();
        chase.keepLive();
    };
    bullet.game.first = physics.bulletCounts();
    bullet.raw.first = raw.bulletCounts();
    bench::interleave(
        state, gameRound, [&] { rawRound(raw, engine); }, between);
    bullet.game.last = physics.bulletCounts();
    bullet.raw.last = raw.bulletCounts();
    const long rounds = static_cast<long>(state.iterations());
    {
        bench::BulletZones zones;
        for (int round = 0; round < kZoneRounds; ++round) {
            zones.countInto(&bullet.game.zones);
            chase.run(kFramesPerRound);
            zones.countInto(&bullet.raw.zones);
            rawRound(raw, engine);
            zones.countInto(nullptr);
            raw.follow();
            chase.keepLive();
        }
    }
    state.counters["game_seconds"] = kFramesPerRound * kFrameSeconds;
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(rounds * kFramesPerRound);
    state.counters["ambient_cars"] = ambientCars(engine);
    state.counters["raw_lane_cars"] = raw.laneCarCount();
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    state.counters["bodies"] = static_cast<double>(physics.bodyCount());
    state.counters["objects"] = static_cast<double>(engine.objectCount());
    bullet.report(state, rounds, kStepsPerRound, static_cast<long>(kZoneRounds) * kStepsPerRound);
    chase.report(state);
}
BENCHMARK(BM_ThiefChaseWithTrafficVsRawBullet)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The drone's, the camera's and the thief's steps in the running chase, each step's allocations counted.
void BM_StepAllocations(benchmark::State& state) {
    LiveChase chase(true);
    if (!chase.ready()) {
        state.SkipWithError("no thief chase in the city");
        return;
    }
    engine::Engine& engine = chase.session().engine();
    DroneMovement* drone = nullptr;
    for (DroneMovement* candidate : engine.findComponents<DroneMovement>()) {
        drone = candidate;
    }
    CameraMovement* camera = nullptr;
    if (!drone) {
        state.SkipWithError("no flying drone");
        return;
    }
    // The follow camera runs once the player switches to it.
    engine.callOperation(*chase.session().uiManager(), "SwitchCameraButton");
    chase.run(1);
    for (CameraMovement* candidate : engine.findComponents<CameraMovement>()) {
        if (candidate->_objecToFollow.get() == &drone->gameObject()) {
            camera = candidate;
        }
    }
    if (!camera) {
        state.SkipWithError("the camera switch shows no follow camera");
        return;
    }
    bench::CountedSteps* steps = nullptr;
    {
        engine::Engine::BuildScope scope(engine);
        steps = &engine.createObject("CountedSteps").addComponent<bench::CountedSteps>();
        steps->add("drone", *drone);
        steps->add("camera", *camera);
        steps->add("thief", *chase.session().thief());
    }
    chase.run(60);
    steps->resetCounts();
    for (auto _ : state) {
        chase.run(1);
    }
    for (const auto& target : steps->targets()) {
        state.counters[target.name + "_allocations_per_step"] =
            static_cast<double>(target.allocations) / static_cast<double>(std::max(1L, target.steps));
    }
    state.counters["thief_waypoints"] = static_cast<double>(chase.session().thief()->waypoints.size());
}
BENCHMARK(BM_StepAllocations)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The engine's own share of a city frame. The chase (ambient traffic back) runs for a few seconds, then
// every component of the game but the ambient traffic's is removed and what is left is timed: the
// traffic driving its cars, the physics world with the city's colliders, the cars' kinematic bodies,
// the other bodies and the thief's sub-stepped wheels, the UI tree, tweens, animations, audio sources,
// camera views and the frame's bookkeeping. Against it: the same Bullet content rebuilt and stepped with
// plain Bullet calls, the cars' bodies driven along their lanes (RawBulletCity), 5 steps per round as 6
// frames of 1/60 s make.
// The stripped frame asks Detour nothing (its only caller, the car AI, is a game component); the
// navigation layer's overhead is the planning figure's.
bool keptForTheEngineFrame(const engine::Component& component) {
    return std::string_view(typeid(component).name()).starts_with("N6engine") ||
           dynamic_cast<const TrafficNetwork*>(&component) || dynamic_cast<const TrafficVehicle*>(&component);
}

void BM_EngineOverhead(benchmark::State& state) {
    LiveChase chase(true);
    if (!chase.ready()) {
        state.SkipWithError("no thief chase in the city");
        return;
    }
    engine::Engine& engine = chase.session().engine();
    const std::vector<const engine::GameObject*> cars = carAiObjects(engine);
    std::vector<engine::Component*> game;
    long kept = 0;
    engine.forEachObject([&](engine::GameObject& object) {
        for (const auto& component : object.components()) {
            if (keptForTheEngineFrame(*component)) {
                ++kept;
            } else {
                game.push_back(component.get());
            }
        }
    });
    for (engine::Component* component : game) {
        engine.destroy(*component);
    }
    chase.session().runFrames(60);
    game_bench::RawBulletCity raw(engine, cars);
    bench::interleave(
        state, [&] { chase.session().runFrames(kFramesPerRound); }, [&] { rawRound(raw, engine); },
        [&] { raw.follow(); });
    state.counters["components_kept"] = static_cast<double>(kept);
    state.counters["game_components_removed"] = static_cast<double>(game.size());
    state.counters["ambient_cars"] = ambientCars(engine);
    state.counters["raw_lane_cars"] = raw.laneCarCount();
    state.counters["bullet_objects"] = raw.objectCount();
}
BENCHMARK(BM_EngineOverhead)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The thief at the start of its chase, asked again and again for its next random path from the same
// route end, against the Detour calls that attempt makes, done directly: the destination drawn as the
// car draws it, the nearest point of the car's first area within its sample radius, both endpoints' polygons,
// the polygon path and its corners. Both sides draw from generators seeded alike, so they ask for the same
// destinations.
constexpr std::uint32_t kPlanningSeed = 7;

struct Planning {
    Planning() {
        ready = session.loadThiefChase() && session.takeThiefChase(false);
        if (!ready) {
            return;
        }
        session.runFrames(60);
        car = session.thief();
        car->setEnabled(false);
        const std::size_t first = static_cast<std::size_t>(car->currentWayPoint);
        if (car->waypoints.size() < first + 2) {
            ready = false;
            return;
        }
        routeEnd.assign(car->waypoints.begin() + static_cast<std::ptrdiff_t>(first),
                        car->waypoints.begin() + static_cast<std::ptrdiff_t>(first + 2));
        car->currentWayPoint = 0;
        mesh = session.engine().system<traffic::NavigationSystem>().navMesh();
        raw.emplace(*mesh);
        // The car looks for its destination in its first listed area and drives on all of them.
        if (car->NavMeshLayers.empty() || mesh->areaFromName(car->NavMeshLayers.front()) < 0) {
            ready = false;
            return;
        }
        destinationFilter.setIncludeFlags(
            static_cast<unsigned short>(1u << mesh->areaFromName(car->NavMeshLayers.front())));
        pathFilter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(car->NavMeshLayerBite)));
        session.engine().random().reseed(kPlanningSeed);
    }

    bool carAttempt() {
        car->waypoints.assign(routeEnd.begin(), routeEnd.end());
        car->RandomPath();
        return car->waypoints.size() > 2;
    }

    bool rawAttempt() {
        const glm::vec3 source = routeEnd.back();
        const glm::vec3 destination = source + random.insideUnitSphere() * CarAI::kRandomDestinationRadius;
        return raw->planPath(source, destination, CarAI::kSampleRadius, destinationFilter,
                             mesh->endpointSearchExtents(), pathFilter) >= 3;
    }

    CitySession session;
    bool ready = false;
    CarAI* car = nullptr;
    std::vector<glm::vec3> routeEnd;
    const engine::nav::NavMesh* mesh = nullptr;
    std::optional<game_bench::RawDetour> raw;
    engine::Random random{kPlanningSeed};
    dtQueryFilter destinationFilter;
    dtQueryFilter pathFilter;
};

void BM_PlanningAttempt(benchmark::State& state) {
    Planning planning;
    if (!planning.ready) {
        state.SkipWithError("no thief route in the city");
        return;
    }
    long accepted = 0;
    long found = 0;
    long allocations = 0;
    bench::interleave(
        state,
        [&] {
            bench::AllocationCounter counter;
            accepted += planning.carAttempt() ? 1 : 0;
            allocations += counter.count();
        },
        [&] { found += planning.rawAttempt() ? 1 : 0; });
    const double attempts = static_cast<double>(state.iterations());
    // Paths the car took (inside its cone) and paths Detour found; the car's are a share of the found.
    state.counters["accepted"] = static_cast<double>(accepted) / attempts;
    state.counters["found"] = static_cast<double>(found) / attempts;
    state.counters["allocations_per_attempt"] = static_cast<double>(allocations) / attempts;
}
BENCHMARK(BM_PlanningAttempt)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals;
    goals.speedBesideReference(
        "Thief chase with the ambient traffic back: game seconds per wall second, and its time vs raw "
        "Bullet doing the same sub-stepped work with the same rays, driving the ambient cars itself",
        "BM_ThiefChaseWithTrafficVsRawBullet/min_time:1.000", "game_seconds", 400.0, 1.35);
    goals.counterAtLeast("Thief chase with the ambient traffic back: share of rounds timed on a live chase "
                         "(mission running, HUD up, thief driving)",
                         "BM_ThiefChaseWithTrafficVsRawBullet/min_time:1.000", "live_share", 1.0, "");
    goals.counterAtMost(
        "Thief chase with the ambient traffic back: drone scrapes per frame (the pilot clear of "
        "the blocks)",
        "BM_ThiefChaseWithTrafficVsRawBullet/min_time:1.000", "scrapes_per_frame", 0.01, "");
    goals.counterAtLeast("Thief chase as played (traffic sent away): game seconds per wall second",
                         "BM_ThiefChaseFrame/iterations:3000/real_time", "realtime_factor", 400.0, "x");
    goals.counterAtMost("Heap allocations per drone flight step in the city",
                        "BM_StepAllocations/iterations:3000", "drone_allocations_per_step", 0.0, "");
    goals.counterAtMost("Heap allocations per follow camera step in the city",
                        "BM_StepAllocations/iterations:3000", "camera_allocations_per_step", 0.0, "");
    goals.counterAtMost("Heap allocations per thief CarAI step in the city (planning included)",
                        "BM_StepAllocations/iterations:3000", "thief_allocations_per_step", 0.0, "");
    goals.interleavedAtMost("City frame without the game's components, the ambient traffic moving, vs the "
                            "same Bullet work done raw",
                            "BM_EngineOverhead/min_time:1.000", 1.1);
    goals.interleavedAtMost("CarAI planning attempt vs its Detour calls made directly",
                            "BM_PlanningAttempt/min_time:1.000", 1.05);
    goals.counterAtMost("Heap allocations per CarAI planning attempt", "BM_PlanningAttempt/min_time:1.000",
                        "allocations_per_attempt", 0.0, "");
    return goals.run(argc, argv);
}
