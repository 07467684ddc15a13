/*
 * Restricts the process to two CPUs, settles the rasteriser's thread count, and reports what was
 * actually achieved so results can be labelled with it.
 */
#include "pinned_cores.hpp"

#include <cstdlib>
#include <sched.h>

namespace render_bench {

std::string Pinning::conditions() const {
    std::string text = cpus.empty() ? std::string("unpinned") : std::to_string(cpus.size()) + " pinned core";
    if (cpus.size() > 1) {
        text += "s";
    }
    return text + ", " + (rasteriserThreads.empty() ? std::string("default") : rasteriserThreads) +
           " llvmpipe threads";
}

bool Pinning::asTheGoalsSay() const {
    return cpus.size() == 2 && rasteriserThreads == "2";
}

Pinning pinToTwoCores() {
    Pinning pinning;
    if (std::getenv("LP_NUM_THREADS") == nullptr) {
        // The last argument 0 keeps an existing value.
        setenv("LP_NUM_THREADS", "2", 0);
    }
    pinning.rasteriserThreads = std::getenv("LP_NUM_THREADS");
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) {
        return pinning;
    }
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    std::vector<int> cpus;
    // Takes the lowest-numbered allowed CPUs: from 3, 5 and 6 it picks 3 and 5. With just one
    // allowed it pins to that one, and asTheGoalsSay() is then false.
    for (int cpu = 0; cpu < CPU_SETSIZE && cpus.size() < 2; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &chosen);
            cpus.push_back(cpu);
        }
    }
    if (!cpus.empty() && sched_setaffinity(0, sizeof(chosen), &chosen) == 0) {
        // Recorded only once the affinity call succeeds.
        pinning.cpus = cpus;
    }
    return pinning;
}

} // namespace render_bench
