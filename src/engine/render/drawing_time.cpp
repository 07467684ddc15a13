/*
 * Accumulates, per thread, the CPU time spent inside TimedDrawing scopes begun while that thread
 * had timing on.
 */
#include "engine/render/drawing_time.hpp"

#include <ctime>

namespace engine::render {
namespace {

thread_local bool timing = false;
thread_local double drawing = 0.0;

} // namespace

double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

void setDrawingTimed(bool timed) {
    timing = timed;
}

double drawingMilliseconds() {
    return drawing;
}

TimedDrawing::TimedDrawing() : started_(timing ? threadCpuMilliseconds() : kNotTimed) {}

TimedDrawing::~TimedDrawing() {
    // Goes by the state at construction: switching timing on midway adds nothing, switching it off
    // still counts the scope.
    if (started_ != kNotTimed) {
        drawing += threadCpuMilliseconds() - started_;
    }
}

} // namespace engine::render
