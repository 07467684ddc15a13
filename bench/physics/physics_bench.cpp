// One physics step of a city-sized static world with 60 raycast vehicles: through our layer (engine,
// components, transforms, contact events) against the same scene built and stepped with raw Bullet.
#include "physics/our_city.hpp"
#include "physics/raw_city.hpp"
#include "support/goals.hpp"
#include "support/interleaved.hpp"

#include <benchmark/benchmark.h>

namespace {

using physics_bench::CityLayout;

const CityLayout& layout() {
    static const CityLayout city = physics_bench::makeCityLayout(60);
    return city;
}

constexpr int kSteps = 500;

// Ours and raw Bullet side by side, one step of each per round, after a second for the cars to settle on
// their springs. A fixed 500 rounds (10 s): every car is still driving at the end, none has reached the
// city's edge.
void stepBoth(benchmark::State& state, bool substeps) {
    physics_bench::OurCity ours(layout(), substeps);
    physics_bench::RawCity raw(layout(), substeps);
    for (int i = 0; i < 50; ++i) {
        ours.step();
        raw.step();
    }
    bench::interleave(
        state, [&] { ours.step(); }, [&] { raw.step(); });
    state.counters["mean_speed_mps"] = ours.meanSpeed();
    state.counters["raw_mean_speed_mps"] = raw.meanSpeed();
}

void BM_CityStep(benchmark::State& state) {
    stepBoth(state, false);
}
void BM_CityStepWheelSubsteps(benchmark::State& state) {
    stepBoth(state, true);
}

void BM_BuildCity_Ours(benchmark::State& state) {
    for (auto _ : state) {
        physics_bench::OurCity city(layout(), false);
        city.step();
    }
}

BENCHMARK(BM_CityStep)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);
BENCHMARK(BM_CityStepWheelSubsteps)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);
BENCHMARK(BM_BuildCity_Ours)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals;
    goals.interleavedAtMost("Physics step, 200 m city with 60 cars, vs raw Bullet",
                            "BM_CityStep/iterations:500", 1.2);
    goals.interleavedAtMost("The same with the car AI's wheel sub-steps (5, 12, 15) vs raw Bullet",
                            "BM_CityStepWheelSubsteps/iterations:500", 1.2);
    goals.counterAtMost("Physics step, 200 m city with 60 cars", "BM_CityStep/iterations:500", "ours_us",
                        2000.0, "us");
    return goals.run(argc, argv);
}
