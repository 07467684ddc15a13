// The render of a flight frame of the shipped city in a 1280 x 720 window of the offscreen driver (Mesa's
// software renderer), each new piece of work against the same frame without it, in alternating rounds of
// one run: culling, the minimap's own target, the sun's shadow pass. Also the share of the city's
// triangles the view submits, the renderer's own CPU time as a share of the frame, and the resident
// memory of the windowed game in the city.
//
// The renderer's own CPU time ("cpu_share") is what collecting and submitting a frame costs the game's
// thread: walking the scene, culling, sorting, baking chunks, uploads, state changes and issuing the
// calls. It leaves out the thread time spent inside the GL calls that draw (draws, clears, blits; a run
// of baked chunk draws is timed as one, with the vertex-array binds between them), which on the software
// renderer is the emulated GPU's vertex shading and binning done on the caller's thread and which a
// hardware driver would not charge to the CPU; the flush that hands the walls to the rasteriser early is
// timed like them. Framebuffer switches, uploads and every other GL call stay in. The thread's whole CPU
// time, driver included, stands beside it as "cpu_with_driver_share" for reference, and
// "renderer_cpu_ms" gives the renderer's own time per frame.
#include "engine/render/drawing_time.hpp"
#include "engine/render/scene_renderer.hpp"
#include "flight_view.hpp"
#include "game/process_clock.hpp"
#include "support/goals.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <epoxy/gl.h>
#include <limits>
#include <optional>

namespace {

using engine::render::RenderFeatures;
using engine::render::RenderStats;
using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 10;

render_bench::FlightView& flightView() {
    static render_bench::FlightView view;
    return view;
}

engine::render::SceneRenderer& renderer() {
    static engine::render::SceneRenderer shared(flightView().window()->native());
    return shared;
}

// Wall milliseconds of one render until the picture is finished.
double timedFrame(RenderFeatures features, RenderStats& stats) {
    renderer().setFeatures(features);
    const Clock::time_point start = Clock::now();
    stats = renderer().render(flightView().engine(), render_bench::kWidth, render_bench::kHeight);
    glFinish();
    const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    flightView().window()->swapBuffers();
    return milliseconds;
}

// The game steps a frame before each round; the two renders take turns at going first.
void compare(benchmark::State& state, RenderFeatures ours, RenderFeatures reference) {
    render_bench::FlightView& view = flightView();
    if (!view.window()) {
        state.SkipWithError(view.error().c_str());
        return;
    }
    // Both sides draw a few frames first: the one-time work (the UI's font atlas, the rasteriser's shader
    // variants, the first bake of each chunk) is no part of a flight frame.
    for (int i = 0; i < kWarmUpFrames; ++i) {
        RenderStats ignored;
        view.step();
        timedFrame(ours, ignored);
        timedFrame(reference, ignored);
    }
    double oursMs = 0.0;
    double referenceMs = 0.0;
    double cpuMs = 0.0;
    double drawingMs = 0.0;
    double collectMs = 0.0;
    double viewTriangles = 0.0;
    double sceneTriangles = 0.0;
    bool oursFirst = true;
    for (auto _ : state) {
        state.PauseTiming();
        view.step();
        state.ResumeTiming();
        RenderStats stats;
        RenderStats ignored;
        if (oursFirst) {
            oursMs += timedFrame(ours, stats);
            referenceMs += timedFrame(reference, ignored);
        } else {
            referenceMs += timedFrame(reference, ignored);
            oursMs += timedFrame(ours, stats);
        }
        oursFirst = !oursFirst;
        cpuMs += stats.cpuMilliseconds;
        drawingMs += stats.drawingMilliseconds;
        collectMs += stats.collectMilliseconds;
        viewTriangles += static_cast<double>(stats.viewTriangles);
        sceneTriangles += static_cast<double>(stats.sceneTriangles);
    }
    state.counters["ours_ms"] = oursMs / static_cast<double>(state.iterations());
    state.counters["reference_ms"] = referenceMs / static_cast<double>(state.iterations());
    // A side that took no time gives no figure (NaN), which misses its goal instead of passing it.
    const double none = std::numeric_limits<double>::quiet_NaN();
    state.counters["ratio"] = referenceMs > 0.0 ? oursMs / referenceMs : none;
    state.counters["share"] = oursMs > 0.0 ? 1.0 - referenceMs / oursMs : none;
    state.counters["cpu_share"] = oursMs > 0.0 ? (cpuMs - drawingMs) / oursMs : none;
    state.counters["cpu_with_driver_share"] = oursMs > 0.0 ? cpuMs / oursMs : none;
    state.counters["collect_ms"] = collectMs / static_cast<double>(state.iterations());
    state.counters["renderer_cpu_ms"] = (cpuMs - drawingMs) / static_cast<double>(state.iterations());
    state.counters["view_triangles"] = viewTriangles / static_cast<double>(state.iterations());
    state.counters["scene_triangles"] = sceneTriangles / static_cast<double>(state.iterations());
    state.counters["triangle_share"] = sceneTriangles > 0.0 ? viewTriangles / sceneTriangles : 0.0;
}

constexpr RenderFeatures kEverything{};

void BM_CulledVsUnculled(benchmark::State& state) {
    compare(state, kEverything, {.culling = false, .shadows = true, .minimap = true});
}
BENCHMARK(BM_CulledVsUnculled)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_WithVsWithoutMinimap(benchmark::State& state) {
    compare(state, kEverything, {.culling = true, .shadows = true, .minimap = false});
}
BENCHMARK(BM_WithVsWithoutMinimap)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_WithVsWithoutShadows(benchmark::State& state) {
    compare(state, kEverything, {.culling = true, .shadows = false, .minimap = true});
}
BENCHMARK(BM_WithVsWithoutShadows)->Unit(benchmark::kMillisecond)->Iterations(60);

// Resident memory once the city has been drawn for a second, in MiB; nothing without a window.
std::optional<double> residentInTheCity() {
    if (!flightView().window()) {
        return std::nullopt;
    }
    RenderStats stats;
    for (int i = 0; i < 60; ++i) {
        flightView().step();
        timedFrame(kEverything, stats);
    }
    return game_bench::procStatusMiB("VmRSS");
}

} // namespace

int main(int argc, char** argv) {
    engine::render::setDrawingTimed(true);
    bench::Goals goals;
    const char* culling = "BM_CulledVsUnculled/iterations:60";
    goals.counterAtMost("Flight frame: culled vs unculled", culling, "ratio", 0.4, "");
    goals.counterAtMost("Flight frame: triangles submitted of the city's", culling, "triangle_share", 0.30,
                        "");
    goals.counterAtMost("Flight frame: renderer CPU of the frame", culling, "cpu_share", 0.10, "");
    goals.counterAtMost("Flight frame: minimap's share", "BM_WithVsWithoutMinimap/iterations:60", "share",
                        0.15, "");
    goals.counterAtMost("Flight frame: shadow pass's share", "BM_WithVsWithoutShadows/iterations:60", "share",
                        0.25, "");
    goals.reference("Windowed game in the city: resident memory", residentInTheCity(), "MiB");
    return goals.run(argc, argv);
}
