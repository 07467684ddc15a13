/*
 * Plays missions one after another through the city's user interface and prints each step, with a
 * closing table. For every mission, run() adds a row and playOne() enters the city, finds the
 * mission kind from the briefing that shows, takes action, lets the autopilot scan, issues the
 * decision and waits for a win or fail panel. Game time advances through frame(), which also
 * enforces the frame budget and closes advertisements. A false result travels up through the
 * helpers, and outOfFrames_ tells whether it means a spent budget or a stuck mission.
 */
#include "app/scenario/autoplay.hpp"

#include "ads/ad_network.hpp"
#include "ads/ad_panel_view.hpp"
#include "ads/ad_panels.hpp"
#include "app/scenario/autopilot.hpp"
#include "app/scenario/scenario_runner.hpp"
#include "detection/dynamic_ui.hpp"
#include "engine/input/input_feed.hpp"
#include "engine/log/log.hpp"
#include "game/data.hpp"
#include "game/game_manager.hpp"
#include "game/mission_starter.hpp"
#include "game/ui_manager.hpp"

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace scenario {
namespace {

using Panel = engine::Ref<engine::GameObject> UIManager::*;
// The buttons' operations, called through the InputFeed as a press on the button would call them.
struct MissionKind {
    const char* name;
    // The mission kind is recognised by which of these panels is active, so each entry needs a
    // briefing of its own.
    Panel briefing;
    const char* takeAction;
    Panel ticket;
    const char* decision;
    // Wording for the printed line; the press itself goes by `decision`.
    const char* decisionName;
};

// By mission index.
const std::array<MissionKind, 5> kKinds = {{
    {"wrong parking", &UIManager::wrongParkingMessage, "WrongParkingTakeActionButton",
     &UIManager::wrongParkingTicketIssuePanel, "WrongParkingIssueTicketButton", "issue ticket"},
    {"traffic signal", &UIManager::trafficSignalMessage, "TrafficSignalTakeActionButton",
     &UIManager::trafficSignalTicketIssuePanel, "TrafficSignalTurnGreenButton", "turn green"},
    {"garbage", &UIManager::garbageMessage, "GarbageTakeActionButton", &UIManager::garbageTicketIssuePanel,
     "GarbageIssueTicketButton", "issue ticket"},
    {"fake plate", &UIManager::fakePlateMessage, "FakePlateTakeActionButton",
     &UIManager::fakePlateTicketIssuePanel, "FakePlateIssueTicketButton", "issue ticket"},
    {"thief chase", &UIManager::thiefChaseMessage, "ThiefChaseTakeActionButton",
     &UIManager::thiefChaseTicketIssuePanel, "ThiefChaseIssueTicketButton", "issue ticket"},
}};

constexpr double kStepSeconds = 10.0;     // game seconds to wait for a panel to show
constexpr double kCrossingSeconds = 60.0; // game seconds the pedestrians may take to cross
constexpr double kRestartSeconds = 5.0;   // game seconds for a restart to load the city again

// A missing UIManager or an empty panel reference counts as not showing, so this can be polled
// while the city is still loading.
bool shows(Panel panel) {
    const UIManager* ui = UIManager::instance.get();
    const engine::GameObject* object = ui ? (ui->*panel).get() : nullptr;
    return object && object->activeInHierarchy();
}

class Autoplay {
public:
    Autoplay(engine::Engine& engine, const AutoplayOptions& options)
        : engine_(engine), options_(options), pacer_(options.window) {}

    // The result relies on where the loop leaves mission_. With 3 missions, finishing them all
    // leaves it at 4, which gives 0; getting stuck in the second breaks out at 2, which gives 1. A
    // spent frame budget gives 0 wherever it happened.
    int run() {
        for (mission_ = 1; mission_ <= options_.missions; ++mission_) {
            // The row must exist before playOne() runs, since that writes the kind, result and
            // time into rows_.back().
            rows_.push_back({});
            const bool played = playOne();
            rows_.back().coins = Data::Coins();
            if (!played) {
                rows_.back().result = outOfFrames_ ? "stopped" : "stuck";
                break;
            }
        }
        const int result = outOfFrames_ || mission_ > options_.missions ? 0 : 1;
        if (outOfFrames_) {
            say("stopped after " + std::to_string(frames_) + " frames");
        }
        printTable();
        return result;
    }

private:
    // One line of the closing table.
    struct Row {
        std::string kind = "-";
        std::string result = "not played";
        double gameSeconds = 0.0;
        int coins = 0;
    };

    void printTable() const {
        *options_.out << "\nmission  kind            result      game time  coins\n";
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const Row& row = rows_[i];
            char line[160];
            // The widths follow the header: "mission" and its two spaces take 9 columns, as %-8zu
            // and its space do. Change both together.
            std::snprintf(line, sizeof line, "%-8zu %-15s %-11s %7.1f s  %5d\n", i + 1, row.kind.c_str(),
                          row.result.c_str(), row.gameSeconds, row.coins);
            *options_.out << line;
        }
        *options_.out << std::flush;
    }

    void say(const std::string& text) {
        *options_.out << "mission " << mission_ << ": " << text << std::endl;
    }

    engine::InputFeed& feed() { return engine_.system<engine::InputFeed>(); }

    // Returns false in every case, so callers can report and leave in one statement. It stays
    // silent once the frame budget is spent, because waitFor() gives the same false for that as
    // for a time-out, and run() prints the "stopped" line instead.
    bool stuck(const std::string& reason) {
        if (!outOfFrames_) {
            say("stuck: " + reason);
        }
        return false;
    }

    // A player closes a full-screen advertisement (the interstitial of a restart) to go on playing. False,
    // and no frame, once the frame budget is spent.
    bool frame() {
        // Checked before the frame is counted, so a budget of 100 runs exactly 100 frames and a
        // budget of 0 runs none.
        if (options_.frames && frames_ >= *options_.frames) {
            outOfFrames_ = true;
            return false;
        }
        ++frames_;
        pacer_.beforeFrame();
        engine_.runFrame(kScenarioFrameSeconds);
        pacer_.afterFrame(false);
        AdNetwork* network = activeAdNetwork();
        AdPanels* panels = network ? network->panels() : nullptr;
        if (panels && panels->fullScreenAd()) {
            const std::vector<AdPanelView*> views = engine_.findComponents<AdPanelView>();
            // With no view in the scene to press the close button on, the panel state is closed
            // directly.
            if (views.empty()) {
                panels->closeFullScreenAd();
            } else {
                feed().call(*views.front(), "CloseFullScreenAd");
            }
            say("advertisement closed");
        }
        return true;
    }

    // Runs frames until `done` holds or `seconds` of game time pass; false on time-out.
    bool waitFor(double seconds, const std::function<bool()>& done) {
        const double deadline = engine_.time().time + seconds;
        // The condition is tested before the first frame, so one that already holds costs no
        // frame. It is also tested after the last frame, before the deadline is looked at again.
        while (!done()) {
            if (engine_.time().time >= deadline || !frame()) {
                return false;
            }
        }
        return true;
    }

    bool enterCity() {
        if (mission_ == 1) {
            if (!feed().take(engine::SceneLoad{"Gameplay"})) {
                return stuck("no \"Gameplay\" scene");
            }
        } else {
            UIManager* ui = UIManager::instance.get();
            if (!ui) {
                return stuck("no UIManager to restart the city");
            }
            // Kept to tell the reloaded city from the old one: the wait ends once an instance is
            // set that differs from this one. Without the comparison, the old manager would
            // satisfy it at once.
            const engine::Ref<GameManager> previous = GameManager::instance;
            feed().call(*ui, "RestartButton");
            if (!waitFor(kRestartSeconds,
                         [&] { return GameManager::instance && !(GameManager::instance == previous); })) {
                return stuck("the restart did not load the city again");
            }
        }
        return frame();
    }

    // The kind whose briefing shows, after the welcome panel on a first visit; -1 when none shows.
    int briefing() {
        // Makes the welcome panel's button pressed at most once, even if the panel still shows on
        // later frames, and adds the first-visit note to the printed line.
        bool welcome = false;
        int kind = -1;
        const bool shown = waitFor(kStepSeconds, [&] {
            for (int i = 0; i < static_cast<int>(kKinds.size()); ++i) {
                if (shows(kKinds[static_cast<std::size_t>(i)].briefing)) {
                    kind = i;
                    return true;
                }
            }
            if (!welcome && shows(&UIManager::welcomePanel)) {
                welcome = true;
                if (WrongParking* starter =
                        GameManager::instance ? GameManager::instance->wrongParkingScript.get() : nullptr) {
                    feed().call(*starter, "ObjectiveParkingOkayButton");
                }
            }
            return false;
        });
        if (shown) {
            say(std::string("briefing: ") + kKinds[static_cast<std::size_t>(kind)].name +
                (welcome ? " (welcome, first visit)" : ""));
        }
        return shown ? kind : -1;
    }

    // Each round lets the pilot set the controls, runs one frame with them and then looks at the
    // outcome. Every way out releases the pilot first, so no scan button or flight axis stays held
    // for the steps that follow.
    bool scan(const MissionKind& kind) {
        Autopilot pilot(engine_);
        const double start = engine_.time().time;
        const double deadline = start + options_.missionTimeoutSeconds;
        bool scanning = false;
        while (true) {
            if (!pilot.beforeFrame()) {
                pilot.release();
                return stuck("autopilot: " + pilot.problem());
            }
            if (!frame()) {
                pilot.release();
                return false;
            }
            if (!scanning && pilot.scanStarted()) {
                scanning = true;
                say("scanning");
            }
            // Tested before the deadline, so a report that arrives in the very frame the time runs
            // out still counts.
            if (pilot.reported()) {
                pilot.release();
                char seconds[48];
                std::snprintf(seconds, sizeof seconds, " (%.1f s of game time)", engine_.time().time - start);
                say("scan complete: " + pilot.reportLine() + seconds);
                return true;
            }
            // A fail panel during the scan ends the run as stuck, unlike one after the decision,
            // which is an outcome.
            if (engine_.time().time >= deadline || shows(&UIManager::failPanel)) {
                // Taken before release() so that it describes the flight as it stood when the scan
                // was given up.
                const std::string status = pilot.status();
                pilot.release();
                return stuck(std::string("no scan of the ") + kind.name + " offender (" + status + ")");
            }
        }
    }

    bool playOne() {
        // The log is searched for a pedestrian's death at the end; a line left from an earlier
        // mission would give this one the wrong reason.
        log_.clear();
        if (!enterCity()) {
            return false;
        }
        const int index = briefing();
        if (index < 0) {
            return stuck("no briefing showed");
        }
        const MissionKind& kind = kKinds[static_cast<std::size_t>(index)];
        // Time counts from the briefing, so loading and the welcome panel are left out. It is
        // written along with an outcome; a stuck or stopped mission keeps 0.0 in the table.
        const double start = engine_.time().time;
        Row& row = rows_.back();
        row.kind = kind.name;
        const auto note = [&](const char* result) {
            row.result = result;
            row.gameSeconds = engine_.time().time - start;
        };
        // Safe to dereference: briefing() found an active panel through this instance, and no
        // frame has run since.
        UIManager& ui = *UIManager::instance;
        feed().call(ui, kind.takeAction);
        say("take action");
        // Gives the game a frame to act on the press before the indicator's target is read.
        if (!frame()) {
            return false;
        }
        const DynamicUI* indicator = ui.onScreenIndicator.get();
        const engine::GameObject* target = indicator ? indicator->targetTransform.get() : nullptr;
        if (!target) {
            return stuck("no offender is marked");
        }
        say("offender marked: " + target->name() + " at " + vectorText(target->transform().position()));
        if (!scan(kind)) {
            return false;
        }
        // Read after the scan, so the printed gain covers the coins added while waiting for the
        // ticket panel.
        const int coinsBefore = Data::Coins();
        if (!waitFor(kStepSeconds, [&] { return shows(kind.ticket); })) {
            return stuck("the ticket panel did not show");
        }
        say("ticket: +" + std::to_string(Data::Coins() - coinsBefore) + " coins");
        feed().call(ui, kind.decision);
        say(std::string("decision: ") + kind.decisionName);
        // Index 1 is the traffic signal entry of kKinds, whose outcome waits for pedestrians to
        // cross. Reordering that table would break this test.
        const double outcomeSeconds = index == 1 ? kCrossingSeconds : kStepSeconds;
        if (!waitFor(outcomeSeconds,
                     [] { return shows(&UIManager::winPanel) || shows(&UIManager::failPanel); })) {
            return stuck("no outcome");
        }
        // The win panel is asked first, so it decides should both panels show.
        if (shows(&UIManager::winPanel)) {
            note("won");
            say("outcome: won");
        } else {
            note("failed");
            say(log_.contains("Civillian Died!") ? "outcome: failed (a car hit a pedestrian)"
                                                 : "outcome: failed");
        }
        say("coins: " + std::to_string(Data::Coins()));
        // A failed mission has still been played to an outcome, so the run goes on to the next
        // one.
        return true;
    }

    engine::Engine& engine_;
    // Held by reference, so the options must outlive this object; runAutoplay() ensures that by
    // finishing the run within its own call.
    const AutoplayOptions& options_;
    FramePacer pacer_;
    // Counts from 1, and enterCity() relies on it: mission 1 loads the scene, later ones restart
    // it.
    int mission_ = 0;
    int frames_ = 0;
    bool outOfFrames_ = false;
    std::vector<Row> rows_;
    engine::log::CaptureSink log_;
};

} // namespace

int runAutoplay(engine::Engine& engine, const AutoplayOptions& options) {
    return Autoplay(engine, options).run();
}

} // namespace scenario
