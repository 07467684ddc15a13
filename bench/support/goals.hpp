#pragma once
// Benchmark goals: each program states its figures and goals, runs Google Benchmark as usual, and then
// prints one table row per goal (figure, measured, goal, ratio, ok/missed). bench/run collects the rows
// of every program into one table. A missed goal never fails the run.
//
//   int main(int argc, char** argv) {
//       bench::Goals goals;
//       goals.atMost("Frame with 10,000 idle components", "BM_Frame/10000", 20.0, "us");
//       goals.ratioAtMost("Path query vs raw Detour", "BM_Ours", "BM_Raw", 1.2);
//       return goals.run(argc, argv);
//   }
#include <map>
#include <string>
#include <vector>

namespace bench {

class Goals {
public:
    // The benchmark's mean real time per iteration must stay at or below `limit` in `unit` (ns, us, ms).
    void atMost(std::string figure, std::string benchmark, double limit, std::string unit);
    // The first benchmark's time divided by the second's must stay at or below `limit`.
    void ratioAtMost(std::string figure, std::string ours, std::string reference, double limit);
    // A counter the benchmark reports (state.counters[name]) must stay at or below `limit`.
    void counterAtMost(std::string figure, std::string benchmark, std::string counter, double limit,
                       std::string unit);
    // The same, at or above.
    void counterAtLeast(std::string figure, std::string benchmark, std::string counter, double limit,
                        std::string unit);
    // A figure measured outside Google Benchmark (start-up time, peak memory ...).
    void measured(std::string figure, double value, std::string unit, double limit, bool atMost = true);

    // Runs every registered benchmark, then prints the rows; gives the process exit code (0).
    int run(int argc, char** argv);

private:
    struct Goal {
        std::string figure;
        std::string benchmark;
        std::string reference; // ratio goals
        std::string counter;   // counter goals
        double limit = 0.0;
        std::string unit;
        bool atMost = true;
        bool direct = false; // measured()
        double value = 0.0;  // measured()
    };
    std::vector<Goal> goals_;
};

// One row of the table: "figure | measured | goal | ratio | ok".
std::string formatRow(const std::string& figure, const std::string& measured, const std::string& goal,
                      const std::string& ratio, bool ok);

} // namespace bench
