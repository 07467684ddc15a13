// The windowed game, on SDL's offscreen driver and Mesa's software renderer (what a machine without a
// GPU runs): the game binary's start to its first rendered frame, and, in this process, the game
// rendered frame by frame at a fixed 1/60 s through the splash, the menu and a thief chase with the
// ambient traffic back: the peak resident memory there and the wall time of one city frame (simulation,
// render and buffer swap). Everything runs in main(), once, before the (empty) benchmark list.
#include "chase_pilot.hpp"
#include "city_session.hpp"
#include "engine/camera/camera_view_system.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/screen.hpp"
#include "process_clock.hpp"
#include "support/goals.hpp"
#include "traffic/car_ai.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kCityFrames = 300;

using Clock = std::chrono::steady_clock;

std::filesystem::path freshDirectory(const std::string& name) {
    const std::filesystem::path directory = std::filesystem::temp_directory_path() /
                                            ("dronepatrol-windowed-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(directory);
    return directory;
}

// Five runs of the windowed game binary up to its first frame; the first one on a fresh data directory.
std::optional<double> processStartToFirstFrameMs() {
    const std::filesystem::path directory = freshDirectory("process");
    std::vector<double> runs;
    for (int run = 0; run < 5; ++run) {
        const double ms = game_bench::runProgramMilliseconds(
            DRONEPATROL_GAME_BINARY, {"--frames", "1", "--data-dir", directory.string()});
        if (ms < 0.0) {
            return std::nullopt;
        }
        runs.push_back(ms);
    }
    std::filesystem::remove_all(directory);
    return game_bench::median(runs);
}

struct Rendered {
    std::optional<double> menuPeakMiB;
    std::optional<double> cityPeakMiB;
    std::optional<double> medianCityFrameMs;
    std::optional<double> longestCityFrameMs;
};

Rendered renderTheGame() {
    Rendered rendered;
    std::string error;
    const std::unique_ptr<engine::render::Window> window = engine::render::Window::open({.title = "bench",
                                                                                         .width = kWidth,
                                                                                         .height = kHeight,
                                                                                         .fullscreen = false,
                                                                                         .resizable = false,
                                                                                         .vsync = false},
                                                                                        error);
    if (!window) {
        std::printf("No window: %s\n", error.c_str());
        return rendered;
    }
    const std::filesystem::path directory = freshDirectory("session");
    {
        game_bench::CitySession session(directory);
        engine::Engine& engine = session.engine();
        engine.system<engine::Screen>().setSize(kWidth, kHeight);
        engine.system<engine::CameraViewSystem>().setScreenSize({kWidth, kHeight});
        engine::render::SceneRenderer renderer(window->native());
        const auto frame = [&] {
            engine.runFrame(game_bench::kFrameSeconds);
            engine.system<engine::CameraViewSystem>().apply();
            renderer.render(engine, kWidth, kHeight);
            window->swapBuffers();
        };
        engine.loadSceneNow("Splash");
        for (int i = 0; i < 600 && engine.sceneName() != "MainMenu"; ++i) {
            frame();
        }
        for (int i = 0; i < 60; ++i) {
            frame();
        }
        if (engine.sceneName() == "MainMenu") {
            rendered.menuPeakMiB = game_bench::procStatusMiB("VmHWM");
        }
        if (!session.loadThiefChase() || !session.takeThiefChase(true)) {
            std::printf("No thief chase in the city\n");
            return rendered;
        }
        game_bench::ChasePilot pilot(engine, session.thief()->gameObject());
        std::vector<double> frames;
        for (int i = 0; i < kCityFrames; ++i) {
            pilot.beforeFrame();
            const Clock::time_point start = Clock::now();
            frame();
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        rendered.cityPeakMiB = game_bench::procStatusMiB("VmHWM");
        rendered.medianCityFrameMs = game_bench::median(frames);
        std::sort(frames.begin(), frames.end());
        rendered.longestCityFrameMs = frames.back();
    }
    std::filesystem::remove_all(directory);
    return rendered;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<double> startMs = processStartToFirstFrameMs();
    const Rendered rendered = renderTheGame();
    if (rendered.longestCityFrameMs) {
        std::printf("Longest rendered city frame: %.1f ms\n", *rendered.longestCityFrameMs);
    }
    // Mesa's software renderer holds most of this memory and time.
    bench::Goals goals;
    goals.measured("Windowed start-up: process start to the first rendered frame (game binary, median of 5)",
                   startMs, "ms", 750.0);
    // The memory has no bound of its own: most of it is the driver's, not the game's.
    goals.reference("Windowed peak resident memory through splash and menu (VmHWM)", rendered.menuPeakMiB,
                    "MiB");
    goals.reference("Windowed peak resident memory after a rendered thief chase with traffic (VmHWM)",
                    rendered.cityPeakMiB, "MiB");
    goals.measured("Windowed city frame: simulation, render and swap (median of 300)",
                   rendered.medianCityFrameMs, "ms", 33.0);
    return goals.run(argc, argv);
}
