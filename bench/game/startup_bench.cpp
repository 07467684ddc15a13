// Start-up, headless: from process start to the main menu's first frame (the game binary, and the same
// in-process), and the build of the city scene, first with its navigation-mesh bake, then from the
// run's cached mesh. The cold figures are taken once, first thing in this process, before any benchmark.
#include "city_session.hpp"
#include "content/authored_city.hpp"
#include "content/city_navmesh.hpp"
#include "process_clock.hpp"
#include "support/goals.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::filesystem::path freshDirectory(const std::string& name) {
    const std::filesystem::path directory = std::filesystem::temp_directory_path() /
                                            ("dronepatrol-startup-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(directory);
    return directory;
}

struct ColdStart {
    double toMenuMs = 0.0;
    int framesToMenu = 0;
    double gameplayBuildMs = 0.0;
    int bakes = 0;
};

// The first splash frame through the main menu's first frame, then the first city build of the run.
ColdStart measureColdStart() {
    ColdStart cold;
    const std::filesystem::path directory = freshDirectory("in-process");
    {
        const Clock::time_point start = Clock::now();
        game_bench::CitySession session(directory);
        session.engine().loadSceneNow("Splash");
        while (session.engine().sceneName() != "MainMenu" && cold.framesToMenu < 1000) {
            session.runFrames(1);
            ++cold.framesToMenu;
        }
        session.runFrames(1);
        ++cold.framesToMenu;
        cold.toMenuMs = millisecondsSince(start);

        const int bakesBefore = content::cityNavMeshBakeCount();
        const Clock::time_point build = Clock::now();
        session.engine().loadSceneNow("Gameplay");
        cold.gameplayBuildMs = millisecondsSince(build);
        cold.bakes = content::cityNavMeshBakeCount() - bakesBefore;
    }
    std::filesystem::remove_all(directory);
    return cold;
}

// Five runs of the game binary up to the menu's first frame; the first one on a fresh data directory.
std::optional<double> processStartToMenuMs(int frames) {
    const std::filesystem::path directory = freshDirectory("process");
    std::vector<double> runs;
    for (int run = 0; run < 5; ++run) {
        runs.push_back(game_bench::runProgramMilliseconds(
            DRONEPATROL_GAME_BINARY,
            {"--headless", "--frames", std::to_string(frames), "--data-dir", directory.string()}));
    }
    std::filesystem::remove_all(directory);
    for (double run : runs) {
        if (run < 0.0) {
            return std::nullopt;
        }
    }
    return game_bench::median(runs);
}

// With the game's file store, as the application keeps it.
void BM_GameplayBuildWithCachedMesh(benchmark::State& state) {
    const std::filesystem::path directory = freshDirectory("cached-build");
    {
        game_bench::CitySession session(directory);
        session.engine().loadSceneNow("Gameplay");
        for (auto _ : state) {
            session.engine().loadSceneNow("Gameplay");
        }
        state.counters["objects"] = static_cast<double>(session.engine().objectCount());
    }
    std::filesystem::remove_all(directory);
}
BENCHMARK(BM_GameplayBuildWithCachedMesh)->Unit(benchmark::kMillisecond);

void BM_CityNavMeshBake(benchmark::State& state) {
    const content::CityMap* map = content::authoredCity();
    if (!map) {
        state.SkipWithError("the city does not parse");
        return;
    }
    const engine::nav::NavMeshGeometry geometry = content::navGeometryOf(*map);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::nav::NavMesh::bake(geometry, {}));
    }
}
BENCHMARK(BM_CityNavMeshBake)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const ColdStart cold = measureColdStart();
    const std::optional<double> processMs = processStartToMenuMs(cold.framesToMenu);
    std::printf("Main menu's first frame is frame %d; the first city build baked %d navigation mesh(es)\n",
                cold.framesToMenu, cold.bakes);

    bench::Goals goals;
    goals.measured("Start-up: process start to the main menu's first frame (game binary, median of 5)",
                   processMs, "ms", 100.0);
    goals.measured("Start-up in-process: engine to the main menu's first frame", cold.toMenuMs, "ms", 300.0);
    goals.measured("Gameplay scene build, first of the run (navmesh bake included)", cold.gameplayBuildMs,
                   "ms", 120.0);
    goals.atMost("Gameplay scene build, navmesh from the run's cache, file store",
                 "BM_GameplayBuildWithCachedMesh", 10.0, "ms");
    return goals.run(argc, argv);
}
