#pragma once
// What one run of the game holds for its whole length: the saved progress, the ad network, the engine
// with the game's scenes registered, the wall clock the scenes read and, when the run is recorded (or
// in a window, for bug reports), its recorder. Both the window and the headless loop run a Session;
// a replay runs one started from its recording's header.
#include "ads/ad_network.hpp"
#include "ads/ad_settings.hpp"
#include "ads/local_ad_network.hpp"
#include "app/options.hpp"
#include "app/replay/recorder.hpp"
#include "app/replay/recording_format.hpp"
#include "app/replay/replayable_clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/instance_lock.hpp"
#include "engine/prefs/active_store.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace app {

// The data directory of a run (--data-dir, else the platform's), created when missing and locked
// against a second game on it.
struct DataDirectoryClaim {
    std::filesystem::path directory;
    engine::platform::InstanceLock lock;
    std::string problem; // why the directory could not be created; empty when it exists
};
DataDirectoryClaim claimDataDirectory(const Options& options);
// --data-dir, else the platform's.
std::filesystem::path dataDirectoryOf(const Options& options);
// The game's own files in a data directory (the store, its companions, the instance lock): nothing the
// game writes on request (screenshots, recordings) may replace them.
std::vector<std::filesystem::path> gameFilesIn(const std::filesystem::path& directory);

class Session {
public:
    // `claim` must not be held by another game (InstanceLock::Outcome::HeldElsewhere); without the lock
    // the store opens read-only. With `replaying`, the ad settings and the stored preferences come from
    // the recording's header (the data directory should be an empty one of the replay's own) and the
    // clock plays back.
    Session(const Options& options, DataDirectoryClaim claim,
            const replay::RecordingHeader* replaying = nullptr);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    engine::Engine& engine() { return *engine_; }
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
    const AdSettings& adSettings() const { return adSettings_; }
    engine::prefs::Store& store() { return store_; }
    replay::ReplayableClock& clock() { return *clock_; }

    // The recorder, or nullptr when the run is not recorded.
    replay::Recorder* recorder() { return recorder_.get(); }
    // Why the recording asked for cannot be written, or stopped; empty while it is written (or none
    // was asked for).
    const std::string& recordingError() const;
    // Ends the recording with its end digest; before anything outside the game changes the store.
    void finishRecording();

private:
    std::filesystem::path dataDirectory_;
    engine::platform::InstanceLock lock_;
    engine::prefs::Store store_;
    engine::prefs::ActiveStoreScope activeStore_;
    AdSettings adSettings_;
    LocalAdNetwork adNetwork_;
    AdNetworkScope adNetworkScope_;
    std::shared_ptr<replay::ReplayableClock> clock_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<replay::Recorder> recorder_;
};

} // namespace app
