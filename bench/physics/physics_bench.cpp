// One physics step of a city-sized static world with 60 raycast vehicles: through our layer (engine,
// components, transforms, contact events) against the same scene built and stepped with raw Bullet.
#include "physics/our_city.hpp"
#include "physics/raw_city.hpp"
#include "support/goals.hpp"

#include <benchmark/benchmark.h>

namespace {

using physics_bench::CityLayout;

const CityLayout& layout() {
    static const CityLayout city = physics_bench::makeCityLayout(60);
    return city;
}

constexpr int kSteps = 500;

// One step per iteration, after a second for the cars to settle on their springs. A fixed 500 steps
// (10 s): every car is still driving at the end, none has reached the city's edge.
template <class City> void stepCity(benchmark::State& state, bool substeps) {
    City city(layout(), substeps);
    for (int i = 0; i < 50; ++i) {
        city.step();
    }
    for (auto _ : state) {
        city.step();
    }
    state.counters["mean_speed_mps"] = city.meanSpeed();
}

void BM_CityStep_Ours(benchmark::State& state) {
    stepCity<physics_bench::OurCity>(state, false);
}
void BM_CityStep_RawBullet(benchmark::State& state) {
    stepCity<physics_bench::RawCity>(state, false);
}
void BM_CityStepWheelSubsteps_Ours(benchmark::State& state) {
    stepCity<physics_bench::OurCity>(state, true);
}
void BM_CityStepWheelSubsteps_RawBullet(benchmark::State& state) {
    stepCity<physics_bench::RawCity>(state, true);
}

void BM_BuildCity_Ours(benchmark::State& state) {
    for (auto _ : state) {
        physics_bench::OurCity city(layout(), false);
        city.step();
    }
}

BENCHMARK(BM_CityStep_Ours)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);
BENCHMARK(BM_CityStep_RawBullet)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);
BENCHMARK(BM_CityStepWheelSubsteps_Ours)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);
BENCHMARK(BM_CityStepWheelSubsteps_RawBullet)->Unit(benchmark::kMicrosecond)->Iterations(kSteps);
BENCHMARK(BM_BuildCity_Ours)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals;
    goals.ratioAtMost("Physics step, 200 m city with 60 cars, vs raw Bullet",
                      "BM_CityStep_Ours/iterations:500", "BM_CityStep_RawBullet/iterations:500", 1.2);
    goals.ratioAtMost("The same with the car AI's wheel sub-steps (5, 12, 15) vs raw Bullet",
                      "BM_CityStepWheelSubsteps_Ours/iterations:500",
                      "BM_CityStepWheelSubsteps_RawBullet/iterations:500", 1.2);
    goals.atMost("Physics step, 200 m city with 60 cars", "BM_CityStep_Ours/iterations:500", 2.0, "ms");
    return goals.run(argc, argv);
}
