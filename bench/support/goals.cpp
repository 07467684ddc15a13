#include "support/goals.hpp"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bench {
namespace {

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
    std::snprintf(text, sizeof(text), value >= 100 ? "%.0f" : value >= 10 ? "%.1f" : "%.3g", value);
    return text;
}

// Keeps every run's mean real time (in ns) and counters while printing as the console reporter does.
class Recorder : public benchmark::ConsoleReporter {
public:
    struct Result {
        double nanoseconds = 0.0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Result> results;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) {
                continue;
            }
            Result& result = results[run.benchmark_name()];
            result.nanoseconds = run.GetAdjustedRealTime() * multiplier(run.time_unit);
            for (const auto& [name, counter] : run.counters) {
                result.counters[name] = counter.value;
            }
        }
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

} // namespace

std::string formatRow(const std::string& figure, const std::string& measured, const std::string& goal,
                      const std::string& ratio, bool ok) {
    return figure + " | " + measured + " | " + goal + " | " + ratio + " | " + (ok ? "ok" : "missed");
}

void Goals::atMost(std::string figure, std::string benchmark, double limit, std::string unit) {
    goals_.push_back(
        {std::move(figure), std::move(benchmark), "", "", limit, std::move(unit), true, false, 0});
}

void Goals::ratioAtMost(std::string figure, std::string ours, std::string reference, double limit) {
    goals_.push_back(
        {std::move(figure), std::move(ours), std::move(reference), "", limit, "x", true, false, 0});
}

void Goals::counterAtMost(std::string figure, std::string benchmark, std::string counter, double limit,
                          std::string unit) {
    goals_.push_back({std::move(figure), std::move(benchmark), "", std::move(counter), limit, std::move(unit),
                      true, false, 0});
}

void Goals::counterAtLeast(std::string figure, std::string benchmark, std::string counter, double limit,
                           std::string unit) {
    goals_.push_back({std::move(figure), std::move(benchmark), "", std::move(counter), limit, std::move(unit),
                      false, false, 0});
}

void Goals::measured(std::string figure, double value, std::string unit, double limit, bool atMost) {
    goals_.push_back({std::move(figure), "", "", "", limit, std::move(unit), atMost, true, value});
}

int Goals::run(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();

    std::ostringstream rows;
    for (const Goal& goal : goals_) {
        const std::string relation = goal.atMost ? "<= " : ">= ";
        const auto check = [&](double value) {
            return goal.atMost ? value <= goal.limit : value >= goal.limit;
        };
        if (goal.direct) {
            rows << formatRow(goal.figure, number(goal.value) + " " + goal.unit,
                              relation + number(goal.limit) + " " + goal.unit, "-", check(goal.value))
                 << "\n";
            continue;
        }
        const auto found = recorder.results.find(goal.benchmark);
        if (found == recorder.results.end()) {
            rows << formatRow(goal.figure, "not measured", relation + number(goal.limit), "-", false) << "\n";
            continue;
        }
        if (!goal.reference.empty()) {
            const auto reference = recorder.results.find(goal.reference);
            if (reference == recorder.results.end() || reference->second.nanoseconds <= 0.0) {
                rows << formatRow(goal.figure, "not measured", relation + number(goal.limit) + "x", "-",
                                  false)
                     << "\n";
                continue;
            }
            const double ratio = found->second.nanoseconds / reference->second.nanoseconds;
            rows << formatRow(goal.figure,
                              number(found->second.nanoseconds / 1e3) + " us vs " +
                                  number(reference->second.nanoseconds / 1e3) + " us",
                              relation + number(goal.limit) + "x", number(ratio) + "x", check(ratio))
                 << "\n";
            continue;
        }
        double value = toUnit(found->second.nanoseconds, goal.unit);
        if (!goal.counter.empty()) {
            const auto counter = found->second.counters.find(goal.counter);
            value = counter == found->second.counters.end() ? -1.0 : counter->second;
        }
        rows << formatRow(goal.figure, number(value) + " " + goal.unit,
                          relation + number(goal.limit) + " " + goal.unit, "-", check(value))
             << "\n";
    }
    std::fputs(rows.str().c_str(), stdout);
    if (const char* table = std::getenv("BENCH_TABLE")) {
        std::ofstream(table, std::ios::app) << rows.str();
    }
    return 0;
}

} // namespace bench
