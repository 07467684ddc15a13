#include "app/session.hpp"

#include "content/scenes.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/data_directory.hpp"

#include <string>

namespace app {
namespace {

// Saves never stall a frame: the store's checkpoint runs at scene loads (and on quit).
class CheckpointAtSceneLoad final : public engine::EngineSystem {
public:
    explicit CheckpointAtSceneLoad(engine::Engine&) {}
    void sceneLoaded(std::string_view) override { engine::prefs::active().checkpoint(); }
};

engine::prefs::Store openStore(const std::filesystem::path& directory,
                               const engine::platform::InstanceLock& lock,
                               const std::string& directoryProblem) {
    const std::filesystem::path file = directory / "prefs.db";
    if (!directoryProblem.empty()) {
        return engine::prefs::Store::openReadOnly(
            file, "cannot use the data directory " + directory.string() + ": " + directoryProblem,
            "the save folder cannot be created");
    }
    if (lock.outcome() != engine::platform::InstanceLock::Outcome::Acquired) {
        // Without the lock another game might write the file behind this one's back.
        return engine::prefs::Store::openReadOnly(file, lock.detail(), "the save folder cannot be written");
    }
    return engine::prefs::Store::openFile(file);
}

} // namespace

Session::Session(const Options& options, std::filesystem::path dataDirectory,
                 engine::platform::InstanceLock lock, const std::string& directoryProblem)
    : dataDirectory_(std::move(dataDirectory)), lock_(std::move(lock)),
      store_(openStore(dataDirectory_, lock_, directoryProblem)), activeStore_(store_),
      adSettings_(loadAdSettings(dataDirectory_)), adNetwork_(adSettings_.localNetwork, options.seed),
      adNetworkScope_(adNetwork_),
      engine_(std::make_unique<engine::Engine>(engine::EngineOptions{.seed = options.seed})) {
    if (options.headless) {
        engine::AudioOptions silent;
        silent.output = engine::AudioOutput::Silent;
        engine_->system<engine::AudioSystem>().configure(silent);
    }
    engine_->system<CheckpointAtSceneLoad>();
    content::registerScenes(
        *engine_,
        {.developerTools = options.dev, .adUnits = adSettings_.adUnits, .dataDirectory = dataDirectory_});
}

Session::~Session() {
    // Components of the last scene still reach the store and the ad network as they end.
    engine_.reset();
    store_.checkpoint();
}

} // namespace app
