#pragma once
// The calling thread's CPU time inside the GL calls that execute drawing (draws, clears, blits, flushes). On
// the software renderer those calls run the emulated GPU's vertex shading, clipping and binning on the
// caller's thread, work a hardware driver would hand to the GPU; the frame statistics keep it apart from the
// renderer's own CPU time (walking the scene, culling, sorting, baking, uploads, state and issuing calls).
namespace engine::render {

// CPU time the calling thread has used, ms.
double threadCpuMilliseconds();

// Whether TimedDrawing measures on the calling thread; off until switched on. Each measurement reads the
// thread's clock twice, a cost only a reader of the figure should pay.
void setDrawingTimed(bool timed);

// Drawing time of the calling thread so far, ms (nothing accrues while drawing is not timed).
double drawingMilliseconds();

// Adds the thread CPU time of its own lifetime to the drawing time: wraps one GL call that draws, or a
// run of draws with only the vertex-array binds they draw from between them.
class TimedDrawing {
public:
    TimedDrawing();
    TimedDrawing(const TimedDrawing&) = delete;
    TimedDrawing& operator=(const TimedDrawing&) = delete;
    ~TimedDrawing();

private:
    static constexpr double kNotTimed = -1.0;
    double started_;
};

} // namespace engine::render
