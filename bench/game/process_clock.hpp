#pragma once
// Wall-clock timing of whole runs of the game binary, and the resident memory of this process.
#include <string>
#include <vector>

namespace game_bench {

// Starts `program` with `arguments` (its output thrown away), waits for it and gives the wall time from
// the start to its exit in milliseconds; a negative value when it could not start or did not exit with 0.
double runProgramMilliseconds(const std::string& program, const std::vector<std::string>& arguments);

// A line of /proc/self/status ("VmHWM", "VmRSS") in MiB; -1 when absent.
double procStatusMiB(const char* field);

// Bytes the C heap holds for the program now (mallinfo2: in use, small and mapped blocks), in MiB.
double heapInUseMiB();

// The median of `values` (not empty).
double median(std::vector<double> values);

} // namespace game_bench
