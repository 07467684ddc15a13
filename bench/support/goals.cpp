/*
 * Holds a list of goals, runs the registered benchmarks and prints one row per goal that says
 * whether it was met. The goals are added first; run then has a Recorder gather times and counters
 * under each benchmark's full name, and evaluate looks the goals up by that name. A goal without a
 * usable figure counts as missed, so a benchmark that did not run or gave NaN can't pass
 * unnoticed. The exit code follows from the whole report.
 */
#include "support/goals.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace bench {
namespace {

// Times are stored in ns and converted only for the row, so 2500000 ns with "ms" gives 2.5. A unit
// other than "us" or "ms" leaves the value in ns.
double toUnit(double nanoseconds, const std::string& unit) {
    if (unit == "us") {
        return nanoseconds / 1e3;
    }
    if (unit == "ms") {
        return nanoseconds / 1e6;
    }
    return nanoseconds;
}

std::string number(double value) {
    char text[64];
    // Keeps about three digits: 123.4 prints as 123, 16.66 as 16.7 and 0.2564 as 0.256. This
    // rounding is for the text only; the goals are checked against the full value.
    std::snprintf(text, sizeof(text), value >= 100 ? "%.0f" : value >= 10 ? "%.1f" : "%.3g", value);
    return text;
}

// Keeps every run's mean real time (in ns) and counters while printing as the console reporter does.
class Recorder : public benchmark::ConsoleReporter {
public:
    BenchmarkResults results;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // A benchmark that skipped itself with an error measured nothing.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0 || run.error_occurred) {
                // Aggregate rows, such as a mean over repetitions, are passed over too, as their
                // run type is not RT_Iteration.
                continue;
            }
            // Runs that share a name share one entry, so the last of several repetitions is the
            // one kept.
            BenchmarkResult& result = results[run.benchmark_name()];
            // The adjusted time is per iteration and in the benchmark's own unit. Multiplying
            // brings it to ns whatever that unit is: 16.7 with kMillisecond becomes 16700000.
            result.nanoseconds = run.GetAdjustedRealTime() * multiplier(run.time_unit);
            for (const auto& [name, counter] : run.counters) {
                result.counters[name] = counter.value;
            }
        }
        // The base class still gets all the runs, the skipped ones included, so the console shows
        // errors as usual.
        ConsoleReporter::ReportRuns(runs);
    }

private:
    static double multiplier(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1.0;
        case benchmark::kMicrosecond:
            return 1e3;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kSecond:
            return 1e9;
        }
        return 1.0;
    }
};

// Rejects an absent value as well as NaN and infinity; benchmarks set a counter to NaN when a side
// took no time.
bool isNumber(std::optional<double> value) {
    return value && std::isfinite(*value);
}

std::optional<double> counterOf(const BenchmarkResult& result, const std::string& name) {
    const auto found = result.counters.find(name);
    if (found == result.counters.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace

// The five columns are figure, measured, goal, ratio and verdict; a row without a ratio passes "-"
// to keep the columns in line.
std::string formatRow(const std::string& figure, const std::string& measured, const std::string& goal,
                      const std::string& ratio, bool ok) {
    return figure + " | " + measured + " | " + goal + " | " + ratio + " | " + (ok ? "ok" : "missed");
}

// The limit is in `unit`, since the measured time is converted to it before the two are compared.
void Goals::atMost(std::string figure, std::string benchmark, double limit, std::string unit) {
    goals_.push_back({.kind = Kind::Time,
                      .figure = std::move(figure),
                      .benchmark = std::move(benchmark),
                      .limit = limit,
                      .unit = std::move(unit)});
}

// Compares the times of two separate benchmarks, so both must have run for the goal to be met.
void Goals::ratioAtMost(std::string figure, std::string ours, std::string reference, double limit) {
    goals_.push_back({.kind = Kind::Ratio,
                      .figure = std::move(figure),
                      .benchmark = std::move(ours),
                      .reference = std::move(reference),
                      .limit = limit,
                      .unit = "x"});
}

// Needs one benchmark that times both sides itself and reports them as the counters "ours_us" and
// "reference_us".
void Goals::interleavedAtMost(std::string figure, std::string benchmark, double limit) {
    goals_.push_back({.kind = Kind::Interleaved,
                      .figure = std::move(figure),
                      .benchmark = std::move(benchmark),
                      .limit = limit,
                      .unit = "x"});
}

// `gameSeconds` names the counter that holds the simulated time; the goal is met only if both the
// minimum speed and the limit on the ratio to the reference hold.
void Goals::speedBesideReference(std::string figure, std::string benchmark, std::string gameSeconds,
                                 double minimumSpeed, double limit) {
    goals_.push_back({.kind = Kind::Speed,
                      .figure = std::move(figure),
                      .benchmark = std::move(benchmark),
                      .counter = std::move(gameSeconds),
                      .limit = limit,
                      .unit = "x",
                      .minimumSpeed = minimumSpeed});
}

void Goals::counterAtMost(std::string figure, std::string benchmark, std::string counter, double limit,
                          std::string unit) {
    goals_.push_back({.kind = Kind::Counter,
                      .figure = std::move(figure),
                      .benchmark = std::move(benchmark),
                      .counter = std::move(counter),
                      .limit = limit,
                      .unit = std::move(unit)});
}

void Goals::counterAtLeast(std::string figure, std::string benchmark, std::string counter, double limit,
                           std::string unit) {
    counterAtMost(std::move(figure), std::move(benchmark), std::move(counter), limit, std::move(unit));
    // The goal just appended is the last one, so turning its direction here changes no other.
    goals_.back().atMost = false;
}

// The value is taken when the goal is added, before any benchmark runs; an empty one becomes a
// missed row.
void Goals::measured(std::string figure, std::optional<double> value, std::string unit, double limit,
                     bool atMost) {
    goals_.push_back({.kind = Kind::Measured,
                      .figure = std::move(figure),
                      .limit = limit,
                      .unit = std::move(unit),
                      .atMost = atMost,
                      .value = value});
}

// Has no limit to meet, but the value must be there and above zero, or the report as a whole is
// missed.
void Goals::reference(std::string figure, std::optional<double> value, std::string unit) {
    goals_.push_back(
        {.kind = Kind::Reference, .figure = std::move(figure), .unit = std::move(unit), .value = value});
}

std::string Goals::row(const Goal& goal, const BenchmarkResults& results, bool& met) const {
    // "x" stands right after the number, as in 2x, and other units after a space, as in 16.7 ms;
    // an empty unit adds nothing.
    const std::string unit = goal.unit.empty() || goal.unit == "x" ? goal.unit : " " + goal.unit;
    const std::string wanted = (goal.atMost ? "<= " : ">= ") + number(goal.limit) + unit;
    const auto check = [&](double value) {
        // The finite test keeps an infinite value from meeting an at-least goal. The result goes
        // to the caller through `met` as well as into the row.
        met = std::isfinite(value) && (goal.atMost ? value <= goal.limit : value >= goal.limit);
        return met;
    };
    const auto missing = [&](const std::string& what) {
        met = false;
        return formatRow(goal.figure, what, wanted, "-", false);
    };
    // This kind and Reference carry their own value and name no benchmark, so they must be settled
    // before the lookup below, which would report them as not run.
    if (goal.kind == Kind::Measured) {
        if (!isNumber(goal.value)) {
            return missing("not measured");
        }
        return formatRow(goal.figure, number(*goal.value) + unit, wanted, "-", check(*goal.value));
    }
    if (goal.kind == Kind::Reference) {
        if (!isNumber(goal.value) || !(*goal.value > 0.0)) {
            met = false;
            return formatRow(goal.figure, "not measured", "reference, must be measured", "-", false);
        }
        met = true;
        return formatRow(goal.figure, number(*goal.value) + unit, "reference", "-", true);
    }
    const auto found = results.find(goal.benchmark);
    if (found == results.end()) {
        return missing("not measured (" + goal.benchmark + " did not run)");
    }
    const BenchmarkResult& result = found->second;
    switch (goal.kind) {
    case Kind::Time: {
        const double value = toUnit(result.nanoseconds, goal.unit);
        return formatRow(goal.figure, number(value) + unit, wanted, "-", check(value));
    }
    case Kind::Counter: {
        const std::optional<double> value = counterOf(result, goal.counter);
        if (!isNumber(value)) {
            return missing("not measured (no counter " + goal.counter + ")");
        }
        return formatRow(goal.figure, number(*value) + unit, wanted, "-", check(*value));
    }
    case Kind::Ratio: {
        const auto reference = results.find(goal.reference);
        // Written as a negated comparison so that NaN is refused along with zero, before the
        // division.
        if (reference == results.end() || !(reference->second.nanoseconds > 0.0)) {
            return missing("not measured (no time for " + goal.reference + ")");
        }
        const double ratio = result.nanoseconds / reference->second.nanoseconds;
        return formatRow(goal.figure,
                         number(result.nanoseconds / 1e3) + " us vs " +
                             number(reference->second.nanoseconds / 1e3) + " us",
                         wanted, number(ratio) + "x", check(ratio));
    }
    case Kind::Interleaved:
    case Kind::Speed: {
        const std::optional<double> ours = counterOf(result, "ours_us");
        const std::optional<double> reference = counterOf(result, "reference_us");
        if (!isNumber(ours) || !isNumber(reference) || !(*reference > 0.0)) {
            return missing("not measured (no time for the reference)");
        }
        const double ratio = *ours / *reference;
        if (goal.kind == Kind::Interleaved) {
            return formatRow(goal.figure, number(*ours) + " us vs " + number(*reference) + " us", wanted,
                             number(ratio) + "x", check(ratio));
        }
        const std::optional<double> seconds = counterOf(result, goal.counter);
        if (!isNumber(seconds) || !(*ours > 0.0)) {
            return missing("not measured (no counter " + goal.counter + ")");
        }
        // Simulated seconds over wall seconds: 10 game seconds in 500000 us run at 20x real time.
        // A reference of 250000 us gives 40x, and the ratio of the times is 2.
        const double speed = *seconds / (*ours / 1e6);
        const double referenceSpeed = *seconds / (*reference / 1e6);
        const bool fastEnough = std::isfinite(speed) && speed >= goal.minimumSpeed;
        const bool ok = check(ratio) && fastEnough;
        // check has set `met` from the ratio alone, so it is overwritten here with the verdict on
        // both conditions.
        met = ok;
        return formatRow(goal.figure, number(speed) + "x real time vs raw " + number(referenceSpeed) + "x",
                         ">= " + number(goal.minimumSpeed) + "x real time, " + wanted + " raw's time",
                         number(ratio) + "x", ok);
    }
    // Both kinds have returned above; naming them keeps the switch complete.
    case Kind::Measured:
    case Kind::Reference:
        break;
    }
    return missing("not measured");
}

GoalReport Goals::evaluate(const BenchmarkResults& results) const {
    GoalReport report;
    for (const Goal& goal : goals_) {
        bool met = false;
        report.rows += row(goal, results, met) + "\n";
        // Once one goal is missed the report stays missed, but the loop goes on so that all the
        // rows are written.
        report.met = report.met && met;
    }
    return report;
}

int Goals::run(int argc, char** argv) {
    // Takes the library's own flags out of the arguments. With a filter among them, goals on
    // benchmarks left out are reported as not run and the exit code is 1.
    benchmark::Initialize(&argc, argv);
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();

    const GoalReport report = evaluate(recorder.results);
    std::fputs(report.rows.c_str(), stdout);
    if (const char* table = std::getenv("BENCH_TABLE")) {
        // Opened for appending, so several programs run in turn can add their rows to one table.
        std::ofstream(table, std::ios::app) << report.rows;
    }
    return report.met ? 0 : 1;
}

} // namespace bench
