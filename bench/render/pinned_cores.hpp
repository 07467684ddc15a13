#pragma once
// The render goals hold for two cores with two rasteriser threads: the software renderer's pixel work
// spreads over every core it is given, the frame's own thread does not, so a ratio measured on more
// cores says little. pinToTwoCores() keeps the process on two of the CPUs it may use and asks Mesa's
// llvmpipe for two threads (unless LP_NUM_THREADS says otherwise); it must run before any thread or GL
// context exists.
#include <string>
#include <vector>

namespace render_bench {

struct Pinning {
    std::vector<int> cpus;         // the process runs on these; empty when the affinity could not be set
    std::string rasteriserThreads; // LP_NUM_THREADS as the run sees it
    // "2 pinned cores, 2 llvmpipe threads", or what the run had instead of that.
    std::string conditions() const;
    bool asTheGoalsSay() const;
};

Pinning pinToTwoCores();

} // namespace render_bench
