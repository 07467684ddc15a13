// Costs of the engine core's per-frame machinery.
#include "engine/core/engine.hpp"
#include "support/goals.hpp"

#include <benchmark/benchmark.h>

namespace {

class Idle : public engine::Component {};

// Components that override nothing are never visited: the frame costs the same with 10,000 of them.
void BM_FrameWithIdleComponents(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < state.range(0); ++i) {
        engine.createObject("idle").addComponent<Idle>();
    }
    engine.runFrame(1.0 / 60.0);
    for (auto _ : state) {
        engine.runFrame(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

class Looper : public engine::Component {
public:
    engine::Routine loop() {
        while (true) {
            co_await engine::nextFrame();
        }
    }
};

// One routine resumed per frame; the frame's fixed cost is measured alone and subtracted by the reader.
void BM_RoutineResume(benchmark::State& state) {
    engine::Engine engine;
    auto& looper = engine.createObject("looper").addComponent<Looper>();
    const int routines = static_cast<int>(state.range(0));
    for (int i = 0; i < routines; ++i) {
        looper.startRoutine(looper.loop());
    }
    engine.runFrame(0.0);
    for (auto _ : state) {
        engine.runFrame(0.0);
    }
    state.SetItemsProcessed(state.iterations() * routines);
}
BENCHMARK(BM_RoutineResume)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals;
    goals.atMost("Frame with 10,000 components that override nothing", "BM_FrameWithIdleComponents/10000",
                 20.0, "us");
    goals.counterAtLeast("Routine resumes per second (goal: under 100 ns each)", "BM_RoutineResume/1000",
                         "items_per_second", 1e7, "/s");
    return goals.run(argc, argv);
}
