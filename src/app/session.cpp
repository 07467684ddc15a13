/*
 * Builds and tears down the state behind one run. The claim on the data directory comes first; the
 * session takes it over, opens the store as the claim's outcome allows, then settles the ad
 * settings and builds the engine. Once the scenes are registered, a replay starts the clock's
 * playback, while another run may get a recorder fed by the clock's readings. Two engine systems
 * tend the store during play, and the destructor takes things down in a set order.
 */
#include "app/session.hpp"

#include "app/game_version.hpp"
#include "app/windowed_loop.hpp"
#include "content/scenes.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/data_directory.hpp"

#include <chrono>
#include <string>

namespace app {
namespace {

constexpr const char* kStoreFileName = "prefs.db";

// Saves never stall a frame: the store's checkpoint runs at scene loads (and on quit).
class CheckpointAtSceneLoad final : public engine::EngineSystem {
public:
    explicit CheckpointAtSceneLoad(engine::Engine&) {}
    void sceneLoaded(std::string_view) override { engine::prefs::active().checkpoint(); }
};

// Every second of real time, makes sure the lock file at the path is still the one this run holds and
// puts it back when it was deleted or replaced. When another process holds the one there now, this run
// stops saving rather than write beside it.
class LockWatch final : public engine::EngineSystem {
public:
    explicit LockWatch(engine::Engine&) {}
    void watch(engine::platform::InstanceLock& lock, engine::prefs::Store& store) {
        lock_ = &lock;
        store_ = &store;
    }
    // Timed by the steady clock, so neither game time nor a changed wall clock shifts the checks.
    // nextCheck_ starts at that clock's epoch, so the first frame normally checks at once.
    void frameEnded(double) override {
        const auto now = std::chrono::steady_clock::now();
        if (lock_ == nullptr || now < nextCheck_) {
            return;
        }
        nextCheck_ = now + std::chrono::seconds(1);
        switch (lock_->check()) {
        case engine::platform::InstanceLock::Check::Retaken:
            engine::log::info("The lock file of the data directory was deleted or replaced; put it back.");
            break;
        case engine::platform::InstanceLock::Check::HeldElsewhere:
            store_->stopSaving("another game took over the save folder");
            lock_ = nullptr;
            break;
        case engine::platform::InstanceLock::Check::Held:
        case engine::platform::InstanceLock::Check::NotRestored:
            break;
        }
    }

private:
    engine::platform::InstanceLock* lock_ = nullptr;
    engine::prefs::Store* store_ = nullptr;
    std::chrono::steady_clock::time_point nextCheck_;
};

// The directory's problem is tested before the lock, so the reason given is the folder's even when
// the lock failed as well.
engine::prefs::Store openStore(const std::filesystem::path& directory,
                               const engine::platform::InstanceLock& lock,
                               const std::string& directoryProblem) {
    const std::filesystem::path file = directory / kStoreFileName;
    if (!directoryProblem.empty()) {
        return engine::prefs::Store::openReadOnly(
            file, "cannot use the data directory " + directory.string() + ": " + directoryProblem,
            "the save folder cannot be created");
    }
    if (lock.outcome() != engine::platform::InstanceLock::Outcome::Acquired) {
        // Without the lock another game might write the file behind this one's back.
        return engine::prefs::Store::openReadOnly(file, lock.detail(), lock.problem());
    }
    return engine::prefs::Store::openFile(file);
}

// For a replay, writes the recorded preferences over what the store holds, before the engine
// exists to read them. Keys the recording lacks keep their stored values.
engine::prefs::Store openStore(const std::filesystem::path& directory,
                               const engine::platform::InstanceLock& lock,
                               const std::string& directoryProblem,
                               const replay::RecordingHeader* replaying) {
    engine::prefs::Store store = openStore(directory, lock, directoryProblem);
    if (replaying) {
        for (const auto& [key, value] : replaying->preferences) {
            store.set(key, value);
        }
    }
    return store;
}

// Gathers what a replay needs to start alike. The preferences are the store's entries at this
// moment, so it must run before play changes them. A headless run leaves the window size at the
// header's defaults.
replay::RecordingHeader recordingHeader(const Options& options, const engine::prefs::Store& store,
                                        const AdSettings& ads) {
    replay::RecordingHeader header;
    header.gameVersion = std::string(gameVersion());
    header.seed = options.seed;
    header.windowed = !options.headless;
    if (header.windowed) {
        const engine::render::WindowSettings window = savedWindowSettings(store);
        header.windowWidth = window.width;
        header.windowHeight = window.height;
    }
    header.developerTools = options.dev;
    header.ads = ads;
    header.preferences = store.entries();
    return header;
}

} // namespace

std::filesystem::path dataDirectoryOf(const Options& options) {
    return options.dataDirectory.value_or(engine::platform::defaultDataDirectory());
}

// For a directory `d` the store's names are d/prefs.db, d/prefs.db-wal, d/prefs.db-shm and
// d/prefs.db-journal. They are listed whether or not the files exist.
std::vector<std::filesystem::path> gameFilesIn(const std::filesystem::path& directory) {
    const std::filesystem::path store = directory / kStoreFileName;
    return {store, store.string() + "-wal", store.string() + "-shm", store.string() + "-journal",
            directory / engine::platform::InstanceLock::kFileName};
}

DataDirectoryClaim claimDataDirectory(const Options& options) {
    std::filesystem::path directory = dataDirectoryOf(options);
    std::string problem;
    // A failure does not stop the claim: the lock is still tried, and the text kept in `problem`
    // later makes openStore() open read-only.
    engine::platform::ensureDirectory(directory, problem);
    engine::platform::InstanceLock lock = engine::platform::InstanceLock::acquire(directory);
    return {std::move(directory), std::move(lock), std::move(problem)};
}

// Members are built in the order the class declares them, and this list relies on it: the store
// needs the directory and the lock, the ad network its settings. claim.problem is still whole when
// read, as only the claim's other two fields are moved from.
Session::Session(const Options& options, DataDirectoryClaim claim, const replay::RecordingHeader* replaying)
    : dataDirectory_(std::move(claim.directory)), lock_(std::move(claim.lock)),
      store_(openStore(dataDirectory_, lock_, claim.problem, replaying)), activeStore_(store_),
      adSettings_(replaying ? replaying->ads : loadAdSettings(dataDirectory_)),
      adNetwork_(adSettings_.localNetwork, options.seed), adNetworkScope_(adNetwork_),
      clock_(std::make_shared<replay::ReplayableClock>()),
      engine_(std::make_unique<engine::Engine>(engine::EngineOptions{.seed = options.seed})) {
    if (options.headless) {
        engine::AudioOptions silent;
        silent.output = engine::AudioOutput::Silent;
        engine_->system<engine::AudioSystem>().configure(silent);
    }
    engine_->system<CheckpointAtSceneLoad>();
    if (lock_.outcome() == engine::platform::InstanceLock::Outcome::Acquired) {
        // The watch keeps pointers to both members, so the engine must go before they do.
        engine_->system<LockWatch>().watch(lock_, store_);
    }
    content::registerScenes(*engine_, {.developerTools = options.dev,
                                       .adUnits = adSettings_.adUnits,
                                       .dataDirectory = dataDirectory_,
                                       .clock = clock_});
    // A replay leaves here without a recorder, so recordingError() gives the empty text.
    if (replaying) {
        clock_->startPlayback();
        return;
    }
    // A window keeps its recording in memory for the bug-report key.
    replay::RecorderSettings recording{.file = options.record, .keepInMemory = !options.headless};
    // A headless run with no file to record to gets no recorder; a window without one records to
    // memory alone.
    if (recording.file || recording.keepInMemory) {
        recorder_ = std::make_unique<replay::Recorder>(
            *engine_, store_, recordingHeader(options, store_, adSettings_), std::move(recording));
        clock_->setListener([recorder = recorder_.get()](engine::platform::WallTime reading) {
            recorder->clockRead(reading);
        });
    }
}

const std::string& Session::recordingError() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return recorder_ ? recorder_->error() : none;
}

void Session::finishRecording() {
    if (recorder_) {
        recorder_->finish();
    }
}

Session::~Session() {
    finishRecording();
    // The scenes share this clock and may still read it as they end, so the listener goes before
    // the recorder it points to.
    clock_->setListener({});
    // Components of the last scene still reach the store and the ad network as they end.
    recorder_.reset();
    engine_.reset();
    // Comes after the engine is gone, so that it takes in what the ending scenes wrote.
    store_.checkpoint();
}

} // namespace app
