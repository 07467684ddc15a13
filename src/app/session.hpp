#pragma once
// What one run of the game holds for its whole length: the saved progress, the ad network and the
// engine with the game's scenes registered. Both the window and the headless loop run a Session.
#include "ads/ad_network.hpp"
#include "ads/ad_settings.hpp"
#include "ads/local_ad_network.hpp"
#include "app/options.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/instance_lock.hpp"
#include "engine/prefs/active_store.hpp"

#include <filesystem>
#include <memory>

namespace app {

class Session {
public:
    // `lock` is this process's claim on `dataDirectory` (never HeldElsewhere): without it the store opens
    // read-only. `directoryProblem` is why the directory could not be created, empty when it exists.
    Session(const Options& options, std::filesystem::path dataDirectory, engine::platform::InstanceLock lock,
            const std::string& directoryProblem);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    engine::Engine& engine() { return *engine_; }
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
    const AdSettings& adSettings() const { return adSettings_; }
    engine::prefs::Store& store() { return store_; }

private:
    std::filesystem::path dataDirectory_;
    engine::platform::InstanceLock lock_;
    engine::prefs::Store store_;
    engine::prefs::ActiveStoreScope activeStore_;
    AdSettings adSettings_;
    LocalAdNetwork adNetwork_;
    AdNetworkScope adNetworkScope_;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace app
