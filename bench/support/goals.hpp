#pragma once
// Benchmark goals: each program states its figures and goals, runs Google Benchmark as usual, and then
// prints one table row per goal (figure, measured, goal, ratio, ok/missed). bench/run collects the rows
// of every program into one table and fails when any program does.
//
//   int main(int argc, char** argv) {
//       bench::Goals goals;
//       goals.atMost("Frame with 10,000 idle components", "BM_Frame/10000", 20.0, "us");
//       goals.ratioAtMost("Path query vs raw Detour", "BM_Ours", "BM_Raw", 1.2);
//       goals.interleavedAtMost("City frame vs raw Bullet", "BM_Frame/min_time:1.000", 1.15);
//       return goals.run(argc, argv);
//   }
//
// A goal is missed when its figure is: a benchmark that did not run, a counter it did not report, a
// reference that took no time, a measured value that is absent or not a number. A missed goal makes
// run() give 1.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// What one benchmark run reported: its mean real time per iteration and its counters.
struct BenchmarkResult {
    double nanoseconds = 0.0;
    std::map<std::string, double> counters;
};
using BenchmarkResults = std::map<std::string, BenchmarkResult>;

// The table rows of every goal and whether all were met.
struct GoalReport {
    std::string rows;
    bool met = true;
};

class Goals {
public:
    // The benchmark's mean real time per iteration must stay at or below `limit` in `unit` (ns, us, ms).
    void atMost(std::string figure, std::string benchmark, double limit, std::string unit);
    // The first benchmark's time divided by the second's must stay at or below `limit`.
    void ratioAtMost(std::string figure, std::string ours, std::string reference, double limit);
    // A pair timed by game_bench::interleave (counters "ours_us" and "reference_us"): both sides' times in
    // one row, ours over the reference at or below `limit`.
    void interleavedAtMost(std::string figure, std::string benchmark, double limit);
    // The same for a simulation, each side's figure a speed: the benchmark's counter `gameSeconds` holds the
    // game seconds of one round. Ours must run at least `minimumSpeed` times real time and take at most
    // `limit` times the reference's time; both speeds stand side by side in the row.
    void speedBesideReference(std::string figure, std::string benchmark, std::string gameSeconds,
                              double minimumSpeed, double limit);
    // A counter the benchmark reports (state.counters[name]) must stay at or below `limit`.
    void counterAtMost(std::string figure, std::string benchmark, std::string counter, double limit,
                       std::string unit);
    // The same, at or above.
    void counterAtLeast(std::string figure, std::string benchmark, std::string counter, double limit,
                        std::string unit);
    // A figure measured outside Google Benchmark (start-up time, peak memory ...); std::nullopt when it
    // could not be measured.
    void measured(std::string figure, std::optional<double> value, std::string unit, double limit,
                  bool atMost = true);
    // A figure reported for reference, with no bound: met when it was measured (a finite number above
    // zero), missed when it was not.
    void reference(std::string figure, std::optional<double> value, std::string unit);

    // Checks every goal against `results`.
    GoalReport evaluate(const BenchmarkResults& results) const;
    // Runs every registered benchmark, then prints the rows (and appends them to the file $BENCH_TABLE);
    // gives the process exit code: 0 when every goal is met, else 1.
    int run(int argc, char** argv);

private:
    enum class Kind { Time, Ratio, Interleaved, Speed, Counter, Measured, Reference };
    struct Goal {
        Kind kind = Kind::Time;
        std::string figure{};
        std::string benchmark{};
        std::string reference{}; // Ratio
        std::string counter{};   // Counter; Speed: the game seconds of one round
        double limit = 0.0;
        std::string unit{};
        bool atMost = true;
        std::optional<double> value{}; // Measured, Reference
        double minimumSpeed = 0.0;     // Speed
    };
    std::string row(const Goal& goal, const BenchmarkResults& results, bool& met) const;

    std::vector<Goal> goals_;
};

// One row of the table: "figure | measured | goal | ratio | ok".
std::string formatRow(const std::string& figure, const std::string& measured, const std::string& goal,
                      const std::string& ratio, bool ok);

} // namespace bench
