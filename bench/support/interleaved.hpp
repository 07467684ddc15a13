#pragma once
// Times two pieces of work against each other in alternating rounds, so that a busy machine slows both
// alike and their ratio holds. Each benchmark iteration runs one round of each, the two
// taking turns at going first; the benchmark reports
// "ours_us" and "reference_us", the mean wall time of one round of each (Goals::interleavedAtMost takes
// their ratio).
#include <benchmark/benchmark.h>
#include <chrono>

namespace bench {

// `between` runs after every round, untimed: upkeep both sides share, such as a checkpoint.
template <class Ours, class Reference, class Between>
void interleave(benchmark::State& state, Ours&& ours, Reference&& reference, Between&& between) {
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{};
    Clock::duration referenceTime{};
    const auto timed = [](auto& work, Clock::duration& total) {
        const Clock::time_point start = Clock::now();
        work();
        total += Clock::now() - start;
    };
    bool oursFirst = true;
    for (auto _ : state) {
        // Taking turns at going first, so neither side always finds the caches as the other left them.
        if (oursFirst) {
            timed(ours, oursTime);
            timed(reference, referenceTime);
        } else {
            timed(reference, referenceTime);
            timed(ours, oursTime);
        }
        oursFirst = !oursFirst;
        between();
    }
    const double rounds = static_cast<double>(state.iterations());
    const double oursUs = std::chrono::duration<double, std::micro>(oursTime).count() / rounds;
    const double referenceUs = std::chrono::duration<double, std::micro>(referenceTime).count() / rounds;
    state.counters["ours_us"] = oursUs;
    state.counters["reference_us"] = referenceUs;
}

template <class Ours, class Reference>
void interleave(benchmark::State& state, Ours&& ours, Reference&& reference) {
    interleave(state, ours, reference, [] {});
}

} // namespace bench
