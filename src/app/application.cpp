#include "app/application.hpp"

#include "content/scenes.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/data_directory.hpp"
#include "engine/prefs/active_store.hpp"

#include <string>

namespace app {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr int kDefaultHeadlessFrames = 600;

// Saves never stall a frame: the store's checkpoint runs at scene loads (and on quit).
class CheckpointAtSceneLoad final : public engine::EngineSystem {
public:
    explicit CheckpointAtSceneLoad(engine::Engine&) {}
    void sceneLoaded(std::string_view) override { engine::prefs::active().checkpoint(); }
};

engine::prefs::Store openStore(const Options& options) {
    const std::filesystem::path directory =
        options.dataDirectory.value_or(engine::platform::defaultDataDirectory());
    std::string error;
    if (!engine::platform::ensureDirectory(directory, error)) {
        engine::log::warning("Cannot use the data directory " + directory.string() + " (" + error +
                             "): progress is kept in memory for this run");
        return engine::prefs::Store::inMemory();
    }
    return engine::prefs::Store::openFile(directory / "prefs.db");
}

} // namespace

int run(const Options& options) {
    engine::prefs::Store store = openStore(options);
    engine::prefs::ActiveStoreScope activeStore(store);

    engine::Engine engine({.seed = options.seed});
    engine.system<CheckpointAtSceneLoad>();
    content::registerScenes(engine);
    if (!engine.loadSceneNow(content::kFirstScene)) {
        return 1;
    }
    const int frames = options.frames.value_or(kDefaultHeadlessFrames);
    int frame = 0;
    for (; frame < frames && !engine.quitRequested(); ++frame) {
        engine.runFrame(kHeadlessFrame);
    }
    engine::log::info("Ran " + std::to_string(frame) + " frames headless");
    store.checkpoint();
    return 0;
}

} // namespace app
