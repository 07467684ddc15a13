/*
 * Plays missions through the game's own button handlers and records a timing for each frame it
 * runs. play() repeats playOne() until the game time is used up; playOne() loads or restarts the
 * city, finds out which briefing shows, takes action, lets an autopilot scan and then gives the
 * winning decision. The waits between these steps have deadlines in game time, and a missed one
 * goes through stuck(), which keeps the reason and ends the run.
 */
#include "mission_player.hpp"

#include "ads/ad_network.hpp"
#include "ads/ad_panels.hpp"
#include "app/scenario/autopilot.hpp"
#include "engine/render/drawing_time.hpp"
#include "game/data.hpp"
#include "game/game_manager.hpp"
#include "game/mission_starter.hpp"
#include "game/ui_manager.hpp"

#include <array>
#include <chrono>
#include <functional>

namespace game_bench {
namespace {

using Clock = std::chrono::steady_clock;
using Panel = engine::Ref<engine::GameObject> UIManager::*;
using Handler = void (UIManager::*)();

// What differs from one mission to the next, as pointers to members of UIManager, so that
// playOne() needs one code path and a row of the table.
struct MissionKind {
    Panel briefing;
    Handler takeAction;
    Panel ticket;
    Handler decision;
};

// By mission index; the decisions are the winning ones.
const std::array<MissionKind, 5> kKinds = {{
    {&UIManager::wrongParkingMessage, &UIManager::WrongParkingTakeActionButton,
     &UIManager::wrongParkingTicketIssuePanel, &UIManager::WrongParkingIssueTicketButton},
    {&UIManager::trafficSignalMessage, &UIManager::TrafficSignalTakeActionButton,
     &UIManager::trafficSignalTicketIssuePanel, &UIManager::TrafficSignalTurnGreenButton},
    {&UIManager::garbageMessage, &UIManager::GarbageTakeActionButton, &UIManager::garbageTicketIssuePanel,
     &UIManager::GarbageIssueTicketButton},
    {&UIManager::fakePlateMessage, &UIManager::FakePlateTakeActionButton,
     &UIManager::fakePlateTicketIssuePanel, &UIManager::FakePlateIssueTicketButton},
    {&UIManager::thiefChaseMessage, &UIManager::ThiefChaseTakeActionButton,
     &UIManager::thiefChaseTicketIssuePanel, &UIManager::ThiefChaseIssueTicketButton},
}};

constexpr double kStepSeconds = 10.0;     // game seconds for a panel to show
constexpr double kCrossingSeconds = 60.0; // for the pedestrians to cross
constexpr double kMissionSeconds = 240.0; // for the autopilot's scan

// False as well when there is no UIManager or the panel's Ref is empty, so it can be asked while a
// scene is changing.
bool shows(Panel panel) {
    const UIManager* ui = UIManager::instance.get();
    const engine::GameObject* object = ui ? (ui->*panel).get() : nullptr;
    return object && object->activeInHierarchy();
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

MissionPlayer::MissionPlayer(CitySession& session) : session_(session) {
    // Room for an hour of frames, so that recording never allocates between timed frames.
    frames_.reserve(60 * 60 * 60);
}

void MissionPlayer::frame() {
    engine::Engine& engine = session_.engine();
    const int coins = Data::Coins();
    // The frame after one marked as loaded is the fresh one; playOne() sets that mark only once
    // the wait for the new city is over.
    const bool fresh = !frames_.empty() && frames_.back().loaded;
    const double cpuStart = engine::render::threadCpuMilliseconds();
    const Clock::time_point start = Clock::now();
    engine.runFrame(kFrameSeconds);
    const double ms = millisecondsSince(start);
    // Braced values are evaluated left to right, so the CPU clock is read before Data::Coins() and
    // the balance check stays out of the measured time.
    frames_.push_back(
        {ms, engine::render::threadCpuMilliseconds() - cpuStart, false, fresh, Data::Coins() != coins});
    AdPanels* panels = activeAdNetwork() ? activeAdNetwork()->panels() : nullptr;
    // A full-screen ad is closed after both clocks were read, so closing it isn't charged to the
    // frame.
    if (panels && panels->fullScreenAd()) {
        panels->closeFullScreenAd();
    }
}

bool MissionPlayer::waitFor(double seconds, const std::function<bool()>& done) {
    const double deadline = session_.engine().time().time + seconds;
    // The condition is asked before the deadline, so one that already holds costs no frame, and
    // one met by the last frame still counts.
    while (!done()) {
        if (session_.engine().time().time >= deadline) {
            return false;
        }
        frame();
    }
    return true;
}

bool MissionPlayer::stuck(std::string reason) {
    // missions_ holds the finished missions, so with two finished the message begins with "mission
    // 3: ".
    problem_ = "mission " + std::to_string(missions_ + 1) + ": " + std::move(reason);
    return false;
}

bool MissionPlayer::play(double gameSeconds) {
    const double end = session_.engine().time().time + gameSeconds;
    // Time is checked only between missions, so the last one runs to its outcome past the end.
    while (session_.engine().time().time < end) {
        if (!playOne()) {
            return false;
        }
        ++missions_;
    }
    return true;
}

bool MissionPlayer::playOne() {
    engine::Engine& engine = session_.engine();
    if (!UIManager::instance) {
        const double cpuStart = engine::render::threadCpuMilliseconds();
        const Clock::time_point start = Clock::now();
        if (!engine.loadSceneNow("Gameplay")) {
            return stuck("no Gameplay scene");
        }
        frames_.push_back({millisecondsSince(start), engine::render::threadCpuMilliseconds() - cpuStart, true,
                           false, false});
    } else {
        // An instance exists before the restart too, so the wait compares with the old manager to
        // recognise the new city.
        const engine::Ref<GameManager> previous = GameManager::instance;
        UIManager::instance->RestartButton();
        const std::size_t first = frames_.size();
        // The frame that ends with the load is the one after which a new GameManager is published.
        if (!waitFor(kStepSeconds,
                     [&] { return GameManager::instance && !(GameManager::instance == previous); })) {
            return stuck("the restart did not load the city");
        }
        frames_.back().loaded = frames_.size() > first;
    }
    frame();

    int kind = -1;
    const double deadline = engine.time().time + kStepSeconds;
    while (kind < 0) {
        for (int i = 0; i < static_cast<int>(kKinds.size()); ++i) {
            if (shows(kKinds[static_cast<std::size_t>(i)].briefing)) {
                kind = i;
            }
        }
        if (kind >= 0) {
            break;
        }
        if (shows(&UIManager::welcomePanel) && GameManager::instance &&
            GameManager::instance->wrongParkingScript) {
            // The welcome panel is answered with its button, then the briefings are looked for
            // again in the next frame.
            GameManager::instance->wrongParkingScript->ObjectiveParkingOkayButton();
        }
        if (engine.time().time >= deadline) {
            return stuck("no briefing showed");
        }
        frame();
    }
    const MissionKind& mission = kKinds[static_cast<std::size_t>(kind)];
    (UIManager::instance.get()->*mission.takeAction)();
    frame();

    scenario::Autopilot pilot(engine);
    const double scanDeadline = engine.time().time + kMissionSeconds;
    while (!pilot.reported()) {
        // The autopilot's own work is timed here, between frames, and never enters a Frame.
        const Clock::time_point start = Clock::now();
        const bool flying = pilot.beforeFrame();
        longestPilotMs_ = std::max(longestPilotMs_, millisecondsSince(start));
        if (!flying) {
            return stuck("autopilot: " + pilot.problem());
        }
        frame();
        if (engine.time().time >= scanDeadline || shows(&UIManager::failPanel)) {
            return stuck("no scan (" + pilot.status() + ")");
        }
    }
    pilot.release();
    if (!waitFor(kStepSeconds, [&] { return shows(mission.ticket); })) {
        return stuck("no ticket panel");
    }
    (UIManager::instance.get()->*mission.decision)();
    // Index 1 is the traffic signal mission, which gets 60 s instead of 10. A failed mission is an
    // outcome too.
    if (!waitFor(kind == 1 ? kCrossingSeconds : kStepSeconds,
                 [] { return shows(&UIManager::winPanel) || shows(&UIManager::failPanel); })) {
        return stuck("no outcome");
    }
    return true;
}

} // namespace game_bench
