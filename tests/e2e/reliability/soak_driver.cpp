// Plays missions back to back in the headless game, the way a restless player would: the autopilot
// flies and scans, a random decision wins or fails the mission, and between missions the city is
// restarted or left for the main menu; pauses and restarts also come mid-flight. After every city load
// it prints what is alive (objects, tweens, routines, delayed calls) and the resident memory, so that
// scripts/soak can tell whether anything grows.
//
//   reliability_soak [missions] [seed]      (defaults 200 and 1; the data directory is a fresh one)
//
// Lines on stdout:
//   city <n> objects <N> tweens <N> routines <N> delayed <N> rss_kb <N>
//   mission <n> kind <0..4> <won|failed|abandoned|stuck> <game seconds> [why]
//   done missions <N> won <N> failed <N> abandoned <N> stuck <N> pauses <N> restarts <N> home <N>
#include "ads/ad_settings.hpp"
#include "ads/local_ad_network.hpp"
#include "app/scenario/autopilot.hpp"
#include "app/scenario/field_path.hpp"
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
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kAutopilotTimeout = 180.0; // game seconds
constexpr double kOutcomeTimeout = 150.0;   // game seconds from the decision to the win or fail panel
constexpr double kSceneTimeout = 20.0;      // game seconds for a scene change to happen

struct MissionKind {
    const char* takeAction;
    const char* win;
    const char* fail;
};

// By mission index: the briefing's take-action button and the ticket screen's two answers.
constexpr std::array<MissionKind, 5> kKinds = {{
    {"WrongParkingTakeActionButton", "WrongParkingIssueTicketButton", "WrongParkingGiveWarningButton"},
    {"TrafficSignalTakeActionButton", "TrafficSignalTurnGreenButton", "TrafficSignalSkipButton"},
    {"GarbageTakeActionButton", "GarbageIssueTicketButton", "GarbageGiveWarningButton"},
    {"FakePlateTakeActionButton", "FakePlateIssueTicketButton", "FakePlateGiveWarningButton"},
    {"ThiefChaseTakeActionButton", "ThiefChaseIssueTicketButton", "ThiefChaseGiveWarningButton"},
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
          adNetwork_(quietAds(), seed), adScope_(adNetwork_),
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
                std::printf("the city could not be loaded again\n");
                code = 1;
            }
        }
        std::printf("done missions %d won %d failed %d abandoned %d stuck %d pauses %d restarts %d home %d\n",
                    played_, won_, failed_, abandoned_, stuck_, pauses_, restarts_, homeTrips_);
        std::fflush(stdout);
        return code;
    }

private:
    static LocalAdNetworkSettings quietAds() {
        // Full-screen advertisements would wait for a player to close them.
        LocalAdNetworkSettings settings;
        settings.fillRate = 0.0f;
        return settings;
    }

    bool chance(double probability) {
        return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < probability;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_->runFrame(kFrame);
        }
    }
    void gameSeconds(double seconds) { frames(static_cast<int>(seconds / kFrame + 0.5)); }

    bool call(const char* className, const char* operation) {
        std::string error;
        engine::Component* component = scenario::findSingleComponent(*engine_, className, error);
        return component != nullptr && engine_->callOperation(*component, operation);
    }

    void reportCity() {
        ++cities_;
        std::printf("city %d objects %zu tweens %zu routines %zu delayed %zu rss_kb %ld\n", cities_,
                    engine_->objectCount(), engine_->system<engine::TweenSystem>().activeCount(),
                    engine_->routines().runningCount(), engine_->pendingInvokeCount(), residentKilobytes());
        std::fflush(stdout);
    }

    void finish(int mission, int kind, const char* outcome, double start, const std::string& why = {}) {
        ++played_;
        std::printf("mission %d kind %d %s %.1f%s%s\n", mission, kind, outcome, engine_->time().time - start,
                    why.empty() ? "" : " ", why.c_str());
        std::fflush(stdout);
    }

    // A pause of a few real seconds with the game's own pause button.
    void maybePause() {
        if (chance(0.15) && call("UIManager", "PauseButton")) {
            ++pauses_;
            frames(30 + static_cast<int>(random_() % 120));
            call("UIManager", "ResumeButton");
        }
    }

    void playOneMission(int mission) {
        // The opening blink and the briefing.
        gameSeconds(3.0);
        reportCity();
        const double start = engine_->time().time;
        const int kind = Data::CurrentLevel();
        if (kind < 0 || kind >= static_cast<int>(kKinds.size()) || !UIManager::instance) {
            finish(mission, kind, "stuck", start, "no mission in the city");
            ++stuck_;
            return;
        }
        call("UIManager", kKinds[kind].takeAction);
        maybePause();

        const bool restartMidFlight = chance(0.08);
        const double restartAt = engine_->time().time + 5.0 + static_cast<double>(random_() % 20);
        scenario::Autopilot pilot(*engine_);
        while (!pilot.reported()) {
            if (restartMidFlight && engine_->time().time >= restartAt) {
                pilot.release();
                finish(mission, kind, "abandoned", start);
                ++abandoned_;
                restartNow_ = true;
                return;
            }
            if (!pilot.beforeFrame() || engine_->time().time - start > kAutopilotTimeout) {
                const std::string why =
                    pilot.problem().empty() ? "no scan report, " + pilot.status() : pilot.problem();
                pilot.release();
                if (outcomeShown()) {
                    break;
                }
                finish(mission, kind, "stuck", start, why);
                ++stuck_;
                return;
            }
            frames(1);
            if (outcomeShown()) {
                break;
            }
            if (chance(0.002)) {
                pilot.release();
                maybePause();
            }
        }
        pilot.release();

        if (!outcomeShown()) {
            // The ticket screen opens 1 or 2 s after the report.
            gameSeconds(UIManager::kLongTicketWaitSeconds + 0.5);
            call("UIManager", chance(0.7) ? kKinds[kind].win : kKinds[kind].fail);
        }
        const double decided = engine_->time().time;
        while (!outcomeShown() && engine_->time().time - decided < kOutcomeTimeout) {
            frames(1);
        }
        if (!outcomeShown()) {
            finish(mission, kind, "stuck", start, "no win or fail panel after the decision");
            ++stuck_;
            return;
        }
        const bool won = UIManager::instance->isMissionWin;
        finish(mission, kind, won ? "won" : "failed", start);
        (won ? won_ : failed_) += 1;
    }

    bool outcomeShown() const {
        return UIManager::instance &&
               (UIManager::instance->isMissionWin || UIManager::instance->isMissionFail);
    }

    // Restart, or a trip home and back through the menu's play button.
    bool leaveTheCity() {
        const bool home = !restartNow_ && chance(0.3);
        restartNow_ = false;
        const engine::Ref<UIManager> old = UIManager::instance;
        if (!home) {
            ++restarts_;
            return call("UIManager", "RestartButton") && waitForCityAfter(old);
        }
        ++homeTrips_;
        if (!call("UIManager", "HomeButton") || !waitForScene("MainMenu")) {
            return false;
        }
        gameSeconds(1.0 + static_cast<double>(random_() % 3));
        return call("WeaponSelection", "PlayButton") && waitForCityAfter(old);
    }

    bool waitForScene(const char* name) {
        const double start = engine_->time().time;
        while (engine_->sceneName() != name) {
            if (engine_->time().time - start > kSceneTimeout) {
                return false;
            }
            frames(1);
        }
        return true;
    }

    // A restart loads "Gameplay" over itself: the new city is there once its manager is.
    bool waitForCityAfter(const engine::Ref<UIManager>& old) {
        const double start = engine_->time().time;
        while (!UIManager::instance || UIManager::instance == old) {
            if (engine_->time().time - start > kSceneTimeout) {
                return false;
            }
            frames(1);
        }
        return true;
    }

    engine::prefs::Store store_;
    engine::prefs::ActiveStoreScope activeStore_;
    LocalAdNetwork adNetwork_;
    AdNetworkScope adScope_;
    std::unique_ptr<engine::Engine> engine_;
    std::mt19937 random_;
    int cities_ = 0;
    int played_ = 0;
    int won_ = 0;
    int failed_ = 0;
    int abandoned_ = 0;
    int stuck_ = 0;
    int pauses_ = 0;
    int restarts_ = 0;
    int homeTrips_ = 0;
    bool restartNow_ = false;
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
