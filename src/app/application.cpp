#include "app/application.hpp"

#include "content/scenes.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"

namespace app {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr int kDefaultHeadlessFrames = 600;

} // namespace

int run(const Options& options) {
    engine::Engine engine({.seed = options.seed});
    content::registerScenes(engine);
    if (!engine.loadSceneNow(content::kFirstScene)) {
        return 1;
    }
    const int frames = options.frames.value_or(kDefaultHeadlessFrames);
    for (int frame = 0; frame < frames && !engine.quitRequested(); ++frame) {
        engine.runFrame(kHeadlessFrame);
    }
    engine::log::info("Ran " + std::to_string(frames) + " frames headless");
    return 0;
}

} // namespace app
