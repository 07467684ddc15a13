// Memory of the headless game: the peak resident size of a run that goes through the menu into the city
// and plays it, then what ten more loads of the city (each a whole autoplayed mission) and 30 game
// minutes of flight into buildings (a spark per scraping step) leave behind. Growth is measured on the
// C heap's bytes in use (exact) and on the resident size (which also holds the allocator's free pages).
// Everything runs in main(), once, before the (empty) benchmark list.
#include "app/scenario/autoplay.hpp"
#include "chase_pilot.hpp"
#include "city_session.hpp"
#include "drone/spark_manager.hpp"
#include "game/ui_manager.hpp"
#include "process_clock.hpp"
#include "support/goals.hpp"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using game_bench::CitySession;

constexpr int kFramesPerGameMinute = 3600;

struct Sample {
    double heap = 0.0;     // MiB
    double resident = 0.0; // MiB
};

Sample sample() {
    return {game_bench::heapInUseMiB(), game_bench::procStatusMiB("VmRSS")};
}

// One city load with a whole mission played by the autoplay, then two seconds of the next briefing.
bool playOneMission(CitySession& session) {
    std::ostringstream discard;
    scenario::AutoplayOptions options;
    options.out = &discard;
    const bool played = scenario::runAutoplay(session.engine(), options) == 0;
    session.runFrames(120);
    return played;
}

std::vector<engine::GameObject*> buildings(engine::Engine& engine) {
    std::vector<engine::GameObject*> found;
    engine.forEachObject([&](engine::GameObject& object) {
        if (object.name().rfind("Building", 0) == 0) {
            found.push_back(&object);
        }
    });
    return found;
}

struct Flight {
    Sample early;
    Sample late;
    int mostSparks = 0;
    long sparkFrames = 0;
};

// The thief chase's briefing ignored: free flight, with the ambient traffic back in the streets. The
// drone flies at 6 m into a building, scrapes along it, and every 8 s makes for the next one.
Flight flyIntoBuildings(CitySession& session, int gameMinutes) {
    Flight flight;
    if (!session.loadThiefChase()) {
        return flight;
    }
    engine::Engine& engine = session.engine();
    engine.callOperation(*session.uiManager(), "ThiefChaseIgnoreButton");
    session.runFrames(2);
    if (engine::GameObject* traffic = engine.findObject("Traffic")) {
        traffic->setActive(true);
    }
    const std::vector<engine::GameObject*> targets = buildings(engine);
    if (targets.empty()) {
        return flight;
    }
    const glm::vec3 lowInside{0.0f, 6.0f, 0.0f};
    game_bench::ChasePilot pilot(engine, *targets.front(), lowInside);
    std::size_t next = 0;
    for (int frame = 0; frame < gameMinutes * kFramesPerGameMinute; ++frame) {
        if (frame % 480 == 0) {
            pilot.setTarget(*targets[next], lowInside);
            next = (next + 7) % targets.size();
        }
        if (frame == 5 * kFramesPerGameMinute) {
            flight.early = sample();
        }
        pilot.beforeFrame();
        engine.runFrame(game_bench::kFrameSeconds);
        if (SparkManager* sparks = SparkManager::Instance.get()) {
            const int alive = static_cast<int>(sparks->gameObject().childCount()) - 1;
            flight.mostSparks = std::max(flight.mostSparks, alive);
            flight.sparkFrames += alive > 0 ? 1 : 0;
        }
    }
    flight.late = sample();
    return flight;
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("dronepatrol-memory-" + std::to_string(getpid()));
    std::filesystem::remove_all(directory);

    bench::Goals goals;
    {
        CitySession session(directory);
        session.engine().loadSceneNow("Splash");
        session.runFrames(180);
        int missions = playOneMission(session) ? 1 : 0;
        const Sample first = sample();
        for (int restart = 0; restart < 10; ++restart) {
            missions += playOneMission(session) ? 1 : 0;
        }
        const Sample tenth = sample();
        const Flight flight = flyIntoBuildings(session, 30);
        const double peak = game_bench::procStatusMiB("VmHWM");

        std::printf("Missions played to their outcome: %d of 11\n", missions);
        std::printf("After the first city: heap %.1f MiB, resident %.1f MiB; after ten more: %.1f, %.1f\n",
                    first.heap, first.resident, tenth.heap, tenth.resident);
        std::printf("Flight: heap %.1f -> %.1f MiB, resident %.1f -> %.1f MiB from minute 5 to 30; sparks in "
                    "%ld frames, at most %d at once\n",
                    flight.early.heap, flight.late.heap, flight.early.resident, flight.late.resident,
                    flight.sparkFrames, flight.mostSparks);

        // The growth figures below stand for whole missions only.
        goals.measured("Missions played to their outcome, of 11", missions, "", 11.0, false);
        goals.measured("Peak resident memory, headless game through menu and city (VmHWM)",
                       peak >= 0.0 ? std::optional<double>(peak) : std::nullopt, "MiB", 40.0);
        goals.measured("Heap growth over ten city restarts", tenth.heap - first.heap, "MiB", 1.0);
        goals.measured("Resident growth over ten city restarts", tenth.resident - first.resident, "MiB", 1.0);
        goals.measured("Heap growth over 25 game minutes of flight with sparks",
                       flight.late.heap - flight.early.heap, "MiB", 1.0);
        goals.measured("Resident growth over 25 game minutes of flight with sparks",
                       flight.late.resident - flight.early.resident, "MiB", 1.0);
    }
    std::filesystem::remove_all(directory);
    return goals.run(argc, argv);
}
