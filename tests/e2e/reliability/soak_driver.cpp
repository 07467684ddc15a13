// Plays missions back to back in the headless game, the way a restless player would, through the
// game's own buttons (pressed through the UI's hit testing, as scenario scripts press them): the
// autopilot flies and scans, a random answer on the ticket screen wins or fails the mission, pauses come
// mid-flight, some missions are abandoned through the pause panel's restart, and between missions the
// city is restarted or left for the main menu and entered again. Advertisements are closed as a player
// closes them. After every city load it prints what is alive (objects, tweens, routines, delayed calls)
// and the resident memory, so that scripts/soak can tell whether anything grows.
//
//   reliability_soak [missions] [seed]      (defaults 200 and 1; the data directory is a fresh one)
//
// Lines on stdout:
//   city <n> objects <N> tweens <N> routines <N> delayed <N> rss_kb <N>
//   mission <n> kind <0..4> <won|failed|abandoned|stuck> <game seconds> [why]
//   done missions <N> won <N> failed <N> abandoned <N> stuck <N> pauses <N> restarts <N> home <N>
//   coins <stored balance> scans <N> expected <50 per scan>
#include "ads/local_ad_network.hpp"
#include "app/scenario/autopilot.hpp"
#include "app/scenario/field_path.hpp"
#include "app/scenario/ui_pointer.hpp"
#include "content/scenes.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/prefs/active_store.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/data.hpp"
#include "game/ui_manager.hpp"

#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kAutopilotTimeout = 180.0; // game seconds
constexpr double kOutcomeTimeout = 150.0;   // game seconds from the answer to the win or fail panel
constexpr double kStepTimeout = 20.0;       // game seconds for a panel or a scene to come
constexpr int kPressTries = 20;             // presses, 0.25 s apart, before a button counts as unreachable

// By mission index: the briefing and the ticket screen of each kind, as UIManager names them, and the
// buttons that answer the ticket screen.
struct MissionKind {
    const char* panels; // "wrongParking": wrongParkingMessage, wrongParkingTicketIssuePanel
    const char* cards;  // "WrongParking": WrongParkingMessageCard, WrongParkingTicketIssuePanelCard
    const char* win;
    const char* fail;
};
constexpr std::array<MissionKind, 5> kKinds = {{
    {"wrongParking", "WrongParking", "IssueTicketButton", "GiveWarningButton"},
    {"trafficSignal", "TrafficSignal", "TurnGreenButton", "SkipButton"},
    {"garbage", "Garbage", "IssueTicketButton", "GiveWarningButton"},
    {"fakePlate", "FakePlate", "IssueTicketButton", "GiveWarningButton"},
    {"thiefChase", "ThiefChase", "IssueTicketButton", "GiveWarningButton"},
}};

// As in the game: saves never stall a frame, the store's checkpoint runs at scene loads.
class CheckpointAtSceneLoad final : public engine::EngineSystem {
public:
    explicit CheckpointAtSceneLoad(engine::Engine&) {}
    void sceneLoaded(std::string_view) override { engine::prefs::active().checkpoint(); }
};

long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

class Soak {
public:
    Soak(const std::filesystem::path& dataDir, std::uint32_t seed)
        : store_(engine::prefs::Store::openFile(dataDir / "prefs.db")), activeStore_(store_),
          adNetwork_(LocalAdNetworkSettings{}, seed), adScope_(adNetwork_),
          engine_(std::make_unique<engine::Engine>(engine::EngineOptions{.seed = seed})), random_(seed) {
        engine::AudioOptions silent;
        silent.output = engine::AudioOutput::Silent;
        engine_->system<engine::AudioSystem>().configure(silent);
        engine_->system<CheckpointAtSceneLoad>();
        content::registerScenes(*engine_);
    }

    ~Soak() {
        engine_.reset();
        store_.checkpoint();
    }

    int run(int missions) {
        if (!engine_->loadSceneNow("Gameplay")) {
            std::printf("the Gameplay scene could not be loaded\n");
            return 1;
        }
        int code = 0;
        for (int mission = 1; mission <= missions && code == 0; ++mission) {
            playOneMission(mission);
            if (!leaveTheCity()) {
                std::printf("the city could not be entered again: %s\n", why_.c_str());
                code = 1;
            }
        }
        std::printf("done missions %d won %d failed %d abandoned %d stuck %d pauses %d restarts %d home %d\n",
                    played_, won_, failed_, abandoned_, stuck_, pauses_, restarts_, homeTrips_);
        std::printf("coins %d scans %d expected %d\n", Data::Coins(), scans_,
                    scans_ * UIManager::kScanReward);
        std::fflush(stdout);
        return code;
    }

private:
    bool chance(double probability) {
        return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < probability;
    }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_->runFrame(kFrame);
        }
    }
    void gameSeconds(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }

    // Frames until `done`, at most kStepTimeout game seconds (real seconds while paused).
    bool runUntil(const std::function<bool()>& done) {
        for (int frame = 0; !done(); ++frame) {
            if (frame * kFrame > kStepTimeout) {
                return false;
            }
            frames(1);
        }
        return true;
    }

    engine::GameObject* objectAt(const std::string& path) {
        std::string error;
        const std::optional<scenario::FieldPath> parsed = scenario::parseFieldPath(path, error);
        if (!parsed) {
            return nullptr;
        }
        const scenario::Resolved found = scenario::resolveFieldPath(*engine_, *parsed);
        return found.ok() ? engine::referencedObject(found.value) : nullptr;
    }

    bool active(const std::string& path) {
        engine::GameObject* object = objectAt(path);
        return object != nullptr && object->activeInHierarchy();
    }

    // Presses the button at `path` until `done`, closing any advertisement in the way between tries.
    bool press(const std::string& path, const std::function<bool()>& done) {
        for (int attempt = 0; attempt < kPressTries; ++attempt) {
            engine::GameObject* button = objectAt(path);
            if (button == nullptr) {
                why_ = "no " + path;
                return false;
            }
            scenario::pointerUpAt(*engine_, scenario::pointerDownOn(*engine_, *button));
            frames(1);
            if (done()) {
                return true;
            }
            closeAds();
            frames(15);
            if (done()) {
                return true;
            }
        }
        why_ = "pressing " + path + " did nothing";
        return false;
    }

    void closeAds() {
        std::string error;
        if (engine::Component* view = scenario::findSingleComponent(*engine_, "AdPanelView", error)) {
            engine_->callOperation(*view, "CloseFullScreenAd");
        }
    }

    void reportCity() {
        ++cities_;
        std::printf("city %d objects %zu tweens %zu routines %zu delayed %zu rss_kb %ld\n", cities_,
                    engine_->objectCount(), engine_->system<engine::TweenSystem>().activeCount(),
                    engine_->routines().runningCount(), engine_->pendingInvokeCount(), residentKilobytes());
        std::fflush(stdout);
    }

    void finish(int mission, int kind, const char* outcome, double start, int& counter) {
        ++played_;
        ++counter;
        std::printf("mission %d kind %d %s %.1f%s%s\n", mission, kind, outcome, engine_->time().time - start,
                    why_.empty() ? "" : " ", why_.c_str());
        std::fflush(stdout);
        why_.clear();
    }

    bool paused() const { return engine_->timeScale() <= 0.0f; }

    // The pause button, a few real seconds, and resume.
    bool pauseAWhile() {
        if (!press("UIManager.gameplayPanel[\"PauseButton\"]", [&] { return paused(); })) {
            return false;
        }
        ++pauses_;
        frames(between(30, 150));
        return press("UIManager.pausePanel[\"PausePanelCard/ResumeButton\"]", [&] { return !paused(); });
    }

    bool outcomeShown() const {
        return UIManager::instance &&
               (UIManager::instance->isMissionWin || UIManager::instance->isMissionFail);
    }

    void playOneMission(int mission) {
        why_.clear();
        const engine::Ref<UIManager> city = UIManager::instance;
        // The opening blink blocks touches for 2 s.
        gameSeconds(2.0);
        reportCity();
        closeAds();
        const double start = engine_->time().time;
        const int kind = Data::CurrentLevel();
        if (kind < 0 || kind >= static_cast<int>(kKinds.size()) || !city) {
            why_ = "no mission in the city";
            finish(mission, kind, "stuck", start, stuck_);
            return;
        }
        const MissionKind& names = kKinds[static_cast<std::size_t>(kind)];
        const std::string briefing = std::string("UIManager.") + names.panels + "Message";
        const std::string ticket = std::string("UIManager.") + names.panels + "TicketIssuePanel";
        const std::string welcome = "UIManager.welcomePanel";

        if (active(welcome) &&
            !press(welcome + "[\"WelcomePanelCard/ConfirmButton\"]", [&] { return !active(welcome); })) {
            finish(mission, kind, "stuck", start, stuck_);
            return;
        }
        if (!runUntil([&] { return active(briefing); }) ||
            !press(briefing + "[\"" + names.cards + "MessageCard/TakeActionButton\"]",
                   [&] { return !active(briefing); })) {
            why_ = why_.empty() ? "no briefing" : why_;
            finish(mission, kind, "stuck", start, stuck_);
            return;
        }

        const bool abandon = chance(0.08);
        const double abandonAt = engine_->time().time + between(5, 25);
        scenario::Autopilot pilot(*engine_);
        while (!pilot.reported() && !outcomeShown()) {
            if (abandon && engine_->time().time >= abandonAt) {
                pilot.release();
                if (press("UIManager.gameplayPanel[\"PauseButton\"]", [&] { return paused(); }) &&
                    press("UIManager.pausePanel[\"PausePanelCard/RestartButton\"]",
                          [&] { return !paused(); })) {
                    restartPressed_ = true;
                    finish(mission, kind, "abandoned", start, abandoned_);
                } else {
                    finish(mission, kind, "stuck", start, stuck_);
                }
                return;
            }
            if (!pilot.beforeFrame() || engine_->time().time - start > kAutopilotTimeout) {
                why_ = pilot.problem().empty() ? "no scan report, " + pilot.status() : pilot.problem();
                pilot.release();
                finish(mission, kind, "stuck", start, stuck_);
                return;
            }
            frames(1);
            if (chance(0.002)) {
                pilot.release();
                if (!pauseAWhile()) {
                    finish(mission, kind, "stuck", start, stuck_);
                    return;
                }
            }
        }
        pilot.release();
        if (pilot.reported()) {
            ++scans_;
        }

        if (!outcomeShown()) {
            const std::string answer = chance(0.7) ? names.win : names.fail;
            if (!runUntil([&] { return active(ticket); }) ||
                !press(ticket + "[\"" + names.cards + "TicketIssuePanelCard/" + answer + "\"]",
                       [&] { return !active(ticket); })) {
                why_ = why_.empty() ? "no ticket screen" : why_;
                finish(mission, kind, "stuck", start, stuck_);
                return;
            }
        }
        const double answered = engine_->time().time;
        while (!outcomeShown() && engine_->time().time - answered < kOutcomeTimeout) {
            frames(1);
        }
        if (!outcomeShown()) {
            why_ = "no win or fail panel after the answer";
            finish(mission, kind, "stuck", start, stuck_);
            return;
        }
        const bool won = UIManager::instance->isMissionWin;
        finish(mission, kind, won ? "won" : "failed", start, won ? won_ : failed_);
    }

    // The outcome panel's restart or home button (home: the menu, then its play button), or, after a
    // stuck mission, the game's own operations. Ends once the next city is up.
    bool leaveTheCity() {
        const engine::Ref<UIManager> old = UIManager::instance;
        const bool wasRestarted = restartPressed_;
        restartPressed_ = false;
        const bool home = !wasRestarted && chance(0.3);
        (home ? homeTrips_ : restarts_) += 1;
        if (!wasRestarted) {
            std::string panel = "UIManager.pausePanel[\"PausePanelCard/";
            if (outcomeShown()) {
                panel = UIManager::instance->isMissionWin ? "UIManager.winPanel[\"WinPanelCard/"
                                                          : "UIManager.failPanel[\"FailPanelCard/";
            } else if (!press("UIManager.gameplayPanel[\"PauseButton\"]", [&] { return paused(); })) {
                return false;
            }
            const std::string button = panel + (home ? "HomeButton\"]" : "RestartButton\"]");
            if (!press(button, [&] {
                    return !paused() && UIManager::instance && UIManager::instance->loadingPanel &&
                           UIManager::instance->loadingPanel->activeInHierarchy();
                })) {
                return false;
            }
        }
        if (home) {
            if (!runUntil([&] { return engine_->sceneName() == "MainMenu"; })) {
                why_ = "the main menu did not come";
                return false;
            }
            gameSeconds(between(1, 3));
            closeAds();
            std::string error;
            engine::Component* menu = scenario::findSingleComponent(*engine_, "WeaponSelection", error);
            if (menu == nullptr || !engine_->callOperation(*menu, "PlayButton")) {
                why_ = "no play button in the menu: " + error;
                return false;
            }
        }
        if (!runUntil([&] { return UIManager::instance && UIManager::instance != old; })) {
            why_ = "no new city";
            return false;
        }
        return true;
    }

    engine::prefs::Store store_;
    engine::prefs::ActiveStoreScope activeStore_;
    LocalAdNetwork adNetwork_;
    AdNetworkScope adScope_;
    std::unique_ptr<engine::Engine> engine_;
    std::mt19937 random_;
    std::string why_; // what went wrong in the step that failed
    int cities_ = 0;
    int played_ = 0;
    int won_ = 0;
    int failed_ = 0;
    int abandoned_ = 0;
    int stuck_ = 0;
    int pauses_ = 0;
    int restarts_ = 0;
    int homeTrips_ = 0;
    int scans_ = 0;
    bool restartPressed_ = false;
};

int numberOr(const char* text, int fallback) {
    int value = fallback;
    if (text != nullptr) {
        std::from_chars(text, text + std::char_traits<char>::length(text), value);
    }
    return value;
}

} // namespace

int main(int argc, char** argv) {
    const int missions = numberOr(argc > 1 ? argv[1] : nullptr, 200);
    const auto seed = static_cast<std::uint32_t>(numberOr(argc > 2 ? argv[2] : nullptr, 1));
    char pattern[] = "/tmp/dronepatrol-soak-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path dataDir = pattern;
    int code = 0;
    {
        Soak soak(dataDir, seed);
        code = soak.run(missions);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    return code;
}
