// The render of one frame of the shipped city with the offscreen driver: draw calls, triangles and the
// CPU time spent collecting and submitting.
#include "content/scenes.hpp"
#include "engine/camera/camera_view_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/prefs/active_store.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/screen.hpp"
#include "support/goals.hpp"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

void BM_RenderCityFrame(benchmark::State& state) {
    engine::prefs::Store store = engine::prefs::Store::inMemory();
    engine::prefs::ActiveStoreScope scope(store);
    store.setInt("IsFirstTimeInGame", 1);
    std::string error;
    auto window = engine::render::Window::open({.title = "bench",
                                                .width = kWidth,
                                                .height = kHeight,
                                                .fullscreen = false,
                                                .resizable = false,
                                                .vsync = false},
                                               error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    engine::Engine engine;
    engine.system<engine::Screen>().setSize(kWidth, kHeight);
    engine.system<engine::CameraViewSystem>().setScreenSize({kWidth, kHeight});
    content::registerScenes(engine);
    if (!engine.hasScene("Gameplay") || !engine.loadSceneNow("Gameplay")) {
        state.SkipWithError("the Gameplay scene is not there");
        return;
    }
    for (int i = 0; i < 60; ++i) {
        engine.runFrame(1.0 / 60.0);
    }
    engine::render::SceneRenderer renderer(window->native());
    engine::render::RenderStats stats;
    double cpu = 0.0;
    for (auto _ : state) {
        engine.system<engine::CameraViewSystem>().apply();
        stats = renderer.render(engine, kWidth, kHeight);
        cpu += stats.cpuMilliseconds;
        window->swapBuffers();
    }
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["cpuMs"] = cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RenderCityFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

int main(int argc, char** argv) {
    bench::Goals goals;
    goals.counterAtMost("City frame: draw calls", "BM_RenderCityFrame/iterations:60", "drawCalls", 300, "");
    goals.counterAtMost("City frame: triangles (no goal; shown for reference)",
                        "BM_RenderCityFrame/iterations:60", "triangles", 1e9, "");
    goals.counterAtMost("City frame: CPU collect and submit", "BM_RenderCityFrame/iterations:60", "cpuMs",
                        2.0, "ms");
    return goals.run(argc, argv);
}
