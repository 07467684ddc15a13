// Frame spikes of the headless game: every frame of a run that goes through the menu and then plays
// missions by the autoplay (autopilot flight, scans, tickets, restarts with their interstitials) for at
// least 5 minutes of game time, saved progress in a real store file. Frames that load a scene are kept
// apart from the frames of simulation; frames in which coins were saved are looked at on their own.
// Everything runs in main(), once, before the (empty) benchmark list.
#include "city_session.hpp"
#include "mission_player.hpp"
#include "support/goals.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kGameSeconds = 300.0;

struct Summary {
    long frames = 0;
    double longest = 0.0; // ms
    double p99 = 0.0;
    double median = 0.0;
    long over4 = 0;
};

using Frame = game_bench::MissionPlayer::Frame;

Summary summarize(const std::vector<Frame>& frames, bool (*pick)(const Frame&), double Frame::*measure) {
    std::vector<double> ms;
    for (const Frame& frame : frames) {
        if (pick(frame)) {
            ms.push_back(frame.*measure);
        }
    }
    Summary summary;
    if (ms.empty()) {
        return summary;
    }
    std::sort(ms.begin(), ms.end());
    summary.frames = static_cast<long>(ms.size());
    summary.longest = ms.back();
    summary.p99 = ms[ms.size() * 99 / 100];
    summary.median = ms[ms.size() / 2];
    summary.over4 = static_cast<long>(ms.end() - std::upper_bound(ms.begin(), ms.end(), 4.0));
    return summary;
}

// The longest frame, or nothing when no frame was picked.
std::optional<double> longest(const Summary& s) {
    return s.frames > 0 ? std::optional<double>(s.longest) : std::nullopt;
}

void print(const char* what, const Summary& s) {
    std::printf("%s: %ld frames, median %.3f ms, 99th percentile %.3f ms, longest %.3f ms, %ld over 4 ms\n",
                what, s.frames, s.median, s.p99, s.longest, s.over4);
}

bool simulation(const Frame& f) {
    return !f.loaded && !f.fresh;
}
bool saving(const Frame& f) {
    return simulation(f) && f.saved;
}
bool fresh(const Frame& f) {
    return f.fresh;
}
bool loading(const Frame& f) {
    return f.loaded;
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("dronepatrol-spikes-" + std::to_string(getpid()));
    std::filesystem::remove_all(directory);

    bench::Goals goals;
    {
        game_bench::CitySession session(directory);
        engine::Engine& engine = session.engine();
        engine.loadSceneNow("Splash");
        session.runFrames(180);
        game_bench::MissionPlayer player(session);
        const double start = engine.time().time;
        const bool played = player.play(kGameSeconds);
        const std::vector<Frame>& frames = player.frames();
        std::printf("%.0f s of game time, %d missions%s%s\n", engine.time().time - start, player.missions(),
                    played ? "" : ", then stuck: ", player.problem().c_str());
        const Summary cpu = summarize(frames, simulation, &Frame::cpuMs);
        const Summary wall = summarize(frames, simulation, &Frame::ms);
        const Summary saves = summarize(frames, saving, &Frame::cpuMs);
        const Summary savesWall = summarize(frames, saving, &Frame::ms);
        const Summary firsts = summarize(frames, fresh, &Frame::cpuMs);
        const Summary loads = summarize(frames, loading, &Frame::ms);
        print("Simulation frames, CPU time", cpu);
        print("Simulation frames, wall time", wall);
        print("Frames with a save, CPU time", saves);
        print("Frames with a save, wall time", savesWall);
        print("First frames of a freshly loaded city, CPU time", firsts);
        print("City loads, wall time", loads);
        std::printf("The autopilot's longest turn between two frames: %.3f ms\n", player.longestPilotMs());
        // Wall time on a shared machine also holds the 4 ms ticks in which the OS runs other processes.
        goals.measured("Longest frame of simulation (CPU time), 5 game minutes of autoplay", longest(cpu),
                       "ms", 4.0);
        goals.measured("Longest frame in which progress was saved (CPU time)", longest(saves), "ms", 1.0);
        goals.measured("Longest first frame of a freshly loaded city (CPU time)", longest(firsts), "ms", 4.0);
        goals.measured("Longest city load (wall time; for reference)", longest(loads), "ms", 250.0);
    }
    std::filesystem::remove_all(directory);
    return goals.run(argc, argv);
}
