// The render of a flight frame of the shipped city in a 1280 x 720 window of the offscreen driver (Mesa's
// software renderer) on two pinned cores with two llvmpipe threads, the conditions the goals are stated
// for (pinned_cores.hpp; each row's name says what the run had), each new piece of work against the same
// frame without it, in alternating rounds of one run: culling, the minimap's own target, the sun's shadow
// pass. Also the share of the city's triangles the view submits, the renderer's own CPU time as a share of
// the frame, and the resident memory of the windowed game in the city. The whole frame also stands against a
// full-screen textured pass timed in the same run (textured_pass.hpp), with the median and 95th percentile of
// its own times.
//
// Culling removes vertex work only: the pixels are the same in a culled and an unculled frame. So it is
// judged by the main thread's time inside the GL calls that draw ("drawing_ratio"), where that vertex work
// is done on the software renderer, not by the whole frame's time.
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
#include "pinned_cores.hpp"
#include "support/goals.hpp"
#include "textured_pass.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <epoxy/gl.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::render::RenderFeatures;
using engine::render::RenderStats;
using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 10;
constexpr int kFrameSamples = 120;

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
    double referenceDrawingMs = 0.0;
    double collectMs = 0.0;
    double viewTriangles = 0.0;
    double sceneTriangles = 0.0;
    bool oursFirst = true;
    for (auto _ : state) {
        state.PauseTiming();
        view.step();
        state.ResumeTiming();
        RenderStats stats;
        RenderStats referenceStats;
        if (oursFirst) {
            oursMs += timedFrame(ours, stats);
            referenceMs += timedFrame(reference, referenceStats);
        } else {
            referenceMs += timedFrame(reference, referenceStats);
            oursMs += timedFrame(ours, stats);
        }
        oursFirst = !oursFirst;
        cpuMs += stats.cpuMilliseconds;
        drawingMs += stats.drawingMilliseconds;
        referenceDrawingMs += referenceStats.drawingMilliseconds;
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
    state.counters["drawing_ratio"] = referenceDrawingMs > 0.0 ? drawingMs / referenceDrawingMs : none;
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

// The value below which `share` of the sorted `samples` lie.
double percentile(std::vector<double> samples, double share) {
    if (samples.empty()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(samples.size()))) - 1;
    return samples[std::min(rank, samples.size() - 1)];
}

// The whole flight frame, stepped as in play, against the textured pass; the two take turns at going first.
void BM_FlightFrameVsTexturedPass(benchmark::State& state) {
    render_bench::FlightView& view = flightView();
    if (!view.window()) {
        state.SkipWithError(view.error().c_str());
        return;
    }
    static render_bench::TexturedPass pass(render_bench::kWidth, render_bench::kHeight);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        RenderStats ignored;
        view.step();
        timedFrame(kEverything, ignored);
        pass.timedDraw();
    }
    std::vector<double> frames;
    double referenceMs = 0.0;
    bool oursFirst = true;
    for (auto _ : state) {
        state.PauseTiming();
        view.step();
        state.ResumeTiming();
        RenderStats ignored;
        if (oursFirst) {
            frames.push_back(timedFrame(kEverything, ignored));
            referenceMs += pass.timedDraw();
        } else {
            referenceMs += pass.timedDraw();
            frames.push_back(timedFrame(kEverything, ignored));
        }
        oursFirst = !oursFirst;
    }
    double oursMs = 0.0;
    for (const double frame : frames) {
        oursMs += frame;
    }
    const double none = std::numeric_limits<double>::quiet_NaN();
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursMs / rounds;
    state.counters["reference_ms"] = referenceMs / rounds;
    state.counters["ratio"] = referenceMs > 0.0 ? oursMs / referenceMs : none;
    state.counters["median_ms"] = percentile(frames, 0.5);
    state.counters["p95_ms"] = percentile(frames, 0.95);
}
BENCHMARK(BM_FlightFrameVsTexturedPass)->Unit(benchmark::kMillisecond)->Iterations(kFrameSamples);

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
    const render_bench::Pinning pinning = render_bench::pinToTwoCores();
    std::string cpus;
    for (const int cpu : pinning.cpus) {
        cpus += (cpus.empty() ? "" : ", ") + std::to_string(cpu);
    }
    std::printf("render_bench: %s (CPUs %s)\n", pinning.conditions().c_str(),
                cpus.empty() ? "-" : cpus.c_str());
    if (!pinning.asTheGoalsSay()) {
        std::printf(
            "render_bench: not the goals' 2 pinned cores with 2 llvmpipe threads; the rows say what ran\n");
    }
    const std::string on = " (" + pinning.conditions() + ")";
    engine::render::setDrawingTimed(true);
    bench::Goals goals;
    const char* culling = "BM_CulledVsUnculled/iterations:60";
    const char* floor = "BM_FlightFrameVsTexturedPass/iterations:120";
    goals.counterAtMost("Flight frame vs full-screen textured pass" + on, floor, "ratio", 4.0, "");
    goals.counterAtMost("Flight frame: median" + on, floor, "median_ms", 16.7, "ms");
    goals.counterAtMost("Flight frame: 95th percentile" + on, floor, "p95_ms", 20.0, "ms");
    goals.counterAtMost("Flight frame: time inside draw calls, culled vs unculled" + on, culling,
                        "drawing_ratio", 0.5, "");
    goals.counterAtMost("Flight frame: triangles submitted of the city's", culling, "triangle_share", 0.30,
                        "");
    goals.counterAtMost("Flight frame: renderer CPU of the frame" + on, culling, "cpu_share", 0.10, "");
    goals.counterAtMost("Flight frame: minimap's share" + on, "BM_WithVsWithoutMinimap/iterations:60",
                        "share", 0.15, "");
    goals.counterAtMost("Flight frame: shadow pass's share" + on, "BM_WithVsWithoutShadows/iterations:60",
                        "share", 0.25, "");
    goals.reference("Windowed game in the city: resident memory", residentInTheCity(), "MiB");
    return goals.run(argc, argv);
}
