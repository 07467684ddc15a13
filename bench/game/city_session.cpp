/*
 * Runs the city with silent audio at a fixed frame length and brings it to a running thief chase.
 * Construction readies the preferences, ad network, engine and scenes; after that the chase level
 * is loaded first and its mission taken second. The managers and the thief are looked up afresh on
 * each call through the game's static instances.
 */
#include "city_session.hpp"

#include "content/scenes.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/data.hpp"
#include "game/game_manager.hpp"
#include "game/ui_manager.hpp"
#include "traffic/car_ai.hpp"

namespace game_bench {
namespace {

// With no directory the preferences stay in memory and no file is written.
engine::prefs::Store openStore(const std::optional<std::filesystem::path>& directory) {
    if (!directory) {
        return engine::prefs::Store::inMemory();
    }
    std::filesystem::create_directories(*directory);
    return engine::prefs::Store::openFile(*directory / "prefs.db");
}

// As the application's session does: saves never stall a frame, the store checkpoints at scene loads.
class CheckpointAtSceneLoad final : public engine::EngineSystem {
public:
    explicit CheckpointAtSceneLoad(engine::Engine&) {}
    void sceneLoaded(std::string_view) override { engine::prefs::active().checkpoint(); }
};

} // namespace

CitySession::CitySession(std::optional<std::filesystem::path> dataDirectory, std::uint32_t seed)
    : store_(openStore(dataDirectory)), activeStore_(store_), adNetwork_(LocalAdNetworkSettings{}, seed),
      adNetworkScope_(adNetwork_),
      engine_(std::make_unique<engine::Engine>(engine::EngineOptions{.seed = seed})) {
    engine::AudioOptions silent;
    silent.output = engine::AudioOutput::Silent;
    engine_->system<engine::AudioSystem>().configure(silent);
    // The first request creates the system, so its hook is in place before a scene loads.
    engine_->system<CheckpointAtSceneLoad>();
    content::registerScenes(*engine_);
}

CitySession::~CitySession() {
    // The engine is torn down first, while the store and ad network its objects may use still
    // exist.
    engine_.reset();
}

void CitySession::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine_->runFrame(kFrameSeconds);
    }
}

bool CitySession::loadThiefChase() {
    Data::IsFirstTimeInGame(1);
    for (int visit = 0; visit < 50; ++visit) {
        // The level is set anew to 0 to 3 before each load (visit 5 sets 1), so a 4 read after the
        // first frame was chosen by the game itself. After 50 visits without one the search gives
        // up.
        Data::CurrentLevel(visit % 4);
        if (!engine_->loadSceneNow("Gameplay")) {
            return false;
        }
        runFrames(1);
        if (Data::CurrentLevel() == 4) {
            return true;
        }
    }
    return false;
}

bool CitySession::takeThiefChase(bool keepTraffic) {
    UIManager* ui = uiManager();
    if (!ui || !engine_->callOperation(*ui, "ThiefChaseTakeActionButton")) {
        return false;
    }
    // The button's effects get two frames to play out; traffic is switched back on only
    // afterwards, because taking the mission sends it away.
    runFrames(2);
    if (keepTraffic) {
        if (engine::GameObject* traffic = engine_->findObject("Traffic")) {
            traffic->setActive(true);
        }
    }
    return thief() != nullptr;
}

GameManager* CitySession::gameManager() const {
    return GameManager::instance.get();
}

UIManager* CitySession::uiManager() const {
    return UIManager::instance.get();
}

CarAI* CitySession::thief() const {
    GameManager* manager = gameManager();
    // Null while there is no manager or it holds no thief car.
    return manager ? manager->thiefAICar.get() : nullptr;
}

} // namespace game_bench
