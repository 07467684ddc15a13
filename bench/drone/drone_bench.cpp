// Cost of one drone's work per physics step: its flight step plus its follow camera's step, timed inside
// frames of one physics step each, so the drone flies (Bullet moves it between the steps), and, for
// context, the whole frame. Allocations are counted in the loop.
#include "drone/camera_movement.hpp"
#include "drone/default_bindings.hpp"
#include "drone/drone_movement.hpp"
#include "drone/input_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "support/allocation_counter.hpp"
#include "support/counted_steps.hpp"
#include "support/goals.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>
#include <memory>

namespace {

constexpr double kStep = 0.02;

// One drone as the city authors it, its input manager and its follow camera, in a world with a floor.
struct DroneWorld {
    DroneWorld() {
        engine::InputActionMap& map = engine.system<engine::InputSystem>().addActionMap("Drone");
        const DroneActions actions = defaultDroneBindings(map);
        engine::Engine::BuildScope scope(engine);
        engine::GameObject& floor = engine.createObject("Floor");
        floor.transform().setPosition({0.0f, -0.5f, 0.0f});
        floor.addComponent<engine::BoxCollider>().setSize({400.0f, 1.0f, 400.0f});

        input = &engine.createObject("InputManager").addComponent<InputManager>();
        input->_inputActionAsset = map;
        input->_inputPitch = actions.pitch;
        input->_inputRoll = actions.roll;
        input->_inputYaw = actions.yaw;
        input->_inputThrottle = actions.throttle;

        engine::GameObject& root = engine.createObject("Drone");
        root.transform().setPosition({0.0f, 30.0f, 0.0f});
        root.addComponent<engine::Rigidbody>().setMass(10.0f);
        root.addComponent<engine::BoxCollider>().setSize({1.0f, 0.3f, 1.0f});
        engine::GameObject& model = engine.createObject("Model", &root);
        drone = &root.addComponent<DroneMovement>();
        drone->_droneMovementData = std::make_shared<DroneMovementData>();
        drone->_droneObject = model;

        camera = &engine.createObject("DroneCamera").addComponent<CameraMovement>();
        camera->_cameraMovementData = std::make_shared<CameraMovementData>();
        camera->_objecToFollow = root;
    }
    void hold(bool idle) {
        input->SetPitch(idle ? 0.0f : 0.5f);
        input->SetRoll(idle ? 0.0f : 0.2f);
        input->SetYaw(0.3f);
        input->SetThrottle(idle ? 0.0f : 0.1f);
    }

    engine::Engine engine;
    InputManager* input = nullptr;
    DroneMovement* drone = nullptr;
    CameraMovement* camera = nullptr;
};

// Arg 0: sticks held (every stage does its full work); 1: only yaw, so the idle braking runs too.
void BM_FlightAndCameraStep(benchmark::State& state) {
    DroneWorld world;
    world.hold(state.range(0) == 1);
    world.engine.runFrame(kStep);
    bench::CountedSteps* steps = nullptr;
    {
        engine::Engine::BuildScope scope(world.engine);
        steps = &world.engine.createObject("CountedSteps").addComponent<bench::CountedSteps>();
        steps->add("drone", *world.drone);
        steps->add("camera", *world.camera);
    }
    world.engine.runFrame(kStep);
    steps->resetCounts();
    const glm::vec3 start = world.drone->transform().position();
    for (auto _ : state) {
        world.engine.runFrame(kStep);
    }
    long allocations = 0;
    for (const bench::CountedSteps::Target& target : steps->targets()) {
        allocations += target.allocations;
    }
    state.counters["step_us"] = steps->nanosecondsPerStep() / 1e3;
    state.counters["allocations_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(std::max(1L, steps->targets().front().steps));
    state.counters["metres_flown"] = glm::length(world.drone->transform().position() - start);
}
BENCHMARK(BM_FlightAndCameraStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same drone in a whole frame of one physics step: both steps, Bullet and the frame's bookkeeping.
void BM_FrameWithOnePhysicsStep(benchmark::State& state) {
    DroneWorld world;
    world.hold(false);
    world.engine.runFrame(kStep);
    long allocations = 0;
    {
        bench::AllocationCounter counter;
        for (auto _ : state) {
            world.engine.runFrame(kStep);
        }
        allocations = counter.count();
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithOnePhysicsStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals;
    goals.counterAtMost("Drone flight step + follow camera step, sticks held, flying",
                        "BM_FlightAndCameraStep/0", "step_us", 1.0, "us");
    goals.counterAtMost("Drone flight step + follow camera step, idle braking, flying",
                        "BM_FlightAndCameraStep/1", "step_us", 1.0, "us");
    goals.counterAtMost("Heap allocations per drone physics step", "BM_FlightAndCameraStep/0",
                        "allocations_per_step", 0.0, "");
    goals.counterAtMost("Heap allocations per drone physics step, idle", "BM_FlightAndCameraStep/1",
                        "allocations_per_step", 0.0, "");
    return goals.run(argc, argv);
}
