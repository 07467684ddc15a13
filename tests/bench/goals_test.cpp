/*
 * Checks how performance goals are judged, first against made-up benchmark results and then
 * through a real benchmark run. Each table row adds its goals to a fresh `Goals`, which is
 * evaluated against the same sample results, and both the verdict and the printed rows are
 * compared. Much of the table covers data that is absent, zero or not a number, which has to count
 * as a miss. The last test checks that `run` turns the verdict into a process exit code.
 */
#include "support/goals.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using bench::BenchmarkResult;
using bench::BenchmarkResults;
using bench::Goals;

// Two interleaved sides of 20 us and 16 us (ratio 1.25), a frame of 1/60 s per round.
BenchmarkResults sampleResults() {
    BenchmarkResults results;
    // The first value is a time in nanoseconds: 1500 is 1.5 us, which meets the 2 us goal in the
    // table and misses the 1 us one.
    results["BM_Frame"] = {1500.0, {{"allocations", 0.0}}};
    results["BM_Raw"] = {1000.0, {}};
    results["BM_Pair"] = {0.0, {{"ours_us", 20.0}, {"reference_us", 16.0}, {"game_seconds", 1.0 / 60.0}}};
    // A reference time of zero leaves no ratio to compute, so the goals on this entry must miss
    // however generous their limit.
    results["BM_NoReference"] = {0.0, {{"ours_us", 20.0}, {"reference_us", 0.0}, {"game_seconds", 0.01}}};
    results["BM_ZeroTime"] = {0.0, {}};
    return results;
}

// `add` is a function because the rows call different `Goals` methods with different arguments;
// `met` is the verdict for all goals the row adds.
struct Case {
    const char* name;
    std::function<void(Goals&)> add;
    bool met;
};

class GoalCase : public testing::TestWithParam<Case> {};

TEST_P(GoalCase, MeetsOrMisses) {
    Goals goals;
    GetParam().add(goals);
    const bench::GoalReport report = goals.evaluate(sampleResults());
    EXPECT_EQ(report.met, GetParam().met) << report.rows;
    // The rows are searched for the expected word, not matched whole. When one goal of several
    // misses, the others still print as ok, so the search is for `missed`.
    EXPECT_NE(report.rows.find(GetParam().met ? "| ok" : "| missed"), std::string::npos) << report.rows;
}

// Every ordered comparison with NaN is false, so a check that only asked whether a value is over
// its limit would let it pass.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Limits are inclusive: 1500 / 1000 = 1.5 meets a ratio of 1.5, and 20 / 16 = 1.25 meets 1.25. The
// huge limits of 1e9, or -1e9 for at least, cannot be missed by size, so those rows miss only
// because of the data. For speed, 1/60 s is about 16667 us, and 16667 / 20 = 833 lies between the
// limits 800 and 900. The `false` passed to `measured` turns its limit into a minimum, which 30
// fails against 40.
INSTANTIATE_TEST_SUITE_P(
    Goals, GoalCase,
    testing::Values(
        Case{"TimeMet", [](Goals& g) { g.atMost("frame", "BM_Frame", 2.0, "us"); }, true},
        Case{"TimeMissed", [](Goals& g) { g.atMost("frame", "BM_Frame", 1.0, "us"); }, false},
        Case{"BenchmarkThatDidNotRun", [](Goals& g) { g.atMost("frame", "BM_Gone", 1e9, "us"); }, false},
        Case{"CounterMet", [](Goals& g) { g.counterAtMost("a", "BM_Frame", "allocations", 0.0, ""); }, true},
        Case{"MissingCounterAtMost", [](Goals& g) { g.counterAtMost("a", "BM_Frame", "gone", 1e9, ""); },
             false},
        Case{"MissingCounterAtLeast", [](Goals& g) { g.counterAtLeast("a", "BM_Frame", "gone", -1e9, ""); },
             false},
        Case{"RatioMet", [](Goals& g) { g.ratioAtMost("r", "BM_Frame", "BM_Raw", 1.5); }, true},
        Case{"RatioMissed", [](Goals& g) { g.ratioAtMost("r", "BM_Frame", "BM_Raw", 1.4); }, false},
        Case{"RatioZeroReference", [](Goals& g) { g.ratioAtMost("r", "BM_Frame", "BM_ZeroTime", 1e9); },
             false},
        Case{"RatioMissingReference", [](Goals& g) { g.ratioAtMost("r", "BM_Frame", "BM_Gone", 1e9); },
             false},
        Case{"InterleavedMet", [](Goals& g) { g.interleavedAtMost("i", "BM_Pair", 1.25); }, true},
        Case{"InterleavedMissed", [](Goals& g) { g.interleavedAtMost("i", "BM_Pair", 1.2); }, false},
        Case{"InterleavedZeroReference", [](Goals& g) { g.interleavedAtMost("i", "BM_NoReference", 1e9); },
             false},
        Case{"InterleavedNotInterleaved", [](Goals& g) { g.interleavedAtMost("i", "BM_Frame", 1e9); }, false},
        // 1/60 s per 20 us is 833x real time.
        Case{"SpeedMet", [](Goals& g) { g.speedBesideReference("s", "BM_Pair", "game_seconds", 800, 1.3); },
             true},
        Case{"SpeedTooSlow",
             [](Goals& g) { g.speedBesideReference("s", "BM_Pair", "game_seconds", 900, 1.3); }, false},
        Case{"SpeedRatioMissed",
             [](Goals& g) { g.speedBesideReference("s", "BM_Pair", "game_seconds", 800, 1.2); }, false},
        Case{"SpeedZeroReference",
             [](Goals& g) { g.speedBesideReference("s", "BM_NoReference", "game_seconds", 0, 1e9); }, false},
        Case{"SpeedMissingGameSeconds",
             [](Goals& g) { g.speedBesideReference("s", "BM_Pair", "gone", 0, 1e9); }, false},
        Case{"MeasuredMet", [](Goals& g) { g.measured("m", 30.0, "MiB", 40.0); }, true},
        Case{"MeasuredAtLeastMissed", [](Goals& g) { g.measured("m", 30.0, "x", 40.0, false); }, false},
        Case{"MeasuredAbsent", [](Goals& g) { g.measured("m", std::nullopt, "ms", 1e9); }, false},
        Case{"MeasuredNotANumber", [](Goals& g) { g.measured("m", kNaN, "ms", 1e9); }, false},
        Case{"ReferenceMeasured", [](Goals& g) { g.reference("r", 211.0, "MiB"); }, true},
        Case{"ReferenceAbsent", [](Goals& g) { g.reference("r", std::nullopt, "MiB"); }, false},
        Case{"ReferenceZero", [](Goals& g) { g.reference("r", 0.0, "MiB"); }, false},
        Case{"ReferenceNotANumber", [](Goals& g) { g.reference("r", kNaN, "MiB"); }, false},
        Case{"OneMissAmongMet",
             [](Goals& g) {
                 g.atMost("frame", "BM_Frame", 2.0, "us");
                 g.counterAtMost("a", "BM_Frame", "gone", 1e9, "");
             },
             false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(GoalsRun, ExitCodeFollowsTheGoals) {
    // Registration is global to the process, so the three runs below all find this benchmark.
    // Fixing the iterations adds `/iterations:10` to its reported name, and the goals must use
    // that full name.
    benchmark::RegisterBenchmark("BM_Counted", [](benchmark::State& state) {
        for (auto _ : state) {
            benchmark::DoNotOptimize(state.iterations());
        }
        state.counters["things"] = 3.0;
    })->Iterations(10);
    // Writable arrays, because `argv` is an array of `char*` and a string literal cannot convert
    // to that. The filter keeps other registered benchmarks out of the run.
    char name[] = "goals_test";
    char filter[] = "--benchmark_filter=BM_Counted";
    char* argv[] = {name, filter, nullptr};

    Goals met;
    // The counter equals its limit of 3, which is enough to meet the goal and exit with 0.
    met.counterAtMost("things", "BM_Counted/iterations:10", "things", 3.0, "");
    EXPECT_EQ(met.run(2, argv), 0);

    Goals missed;
    missed.counterAtMost("things", "BM_Counted/iterations:10", "things", 2.0, "");
    EXPECT_EQ(missed.run(2, argv), 1);

    // The benchmark runs but never sets this counter, so the exit code is 1 despite the huge
    // limit.
    Goals missing;
    missing.counterAtMost("other things", "BM_Counted/iterations:10", "other", 1e9, "");
    EXPECT_EQ(missing.run(2, argv), 1);
}

} // namespace
