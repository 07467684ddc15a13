#pragma once
// Writes a recording of the running game (recording_format.hpp) as it runs: the header at once, then
// every event the InputFeed takes, every clock reading and every frame, a state digest every
// kDigestSeconds of game time and the end digest when finished. The file is flushed after every frame,
// so a crash or a kill loses at most the frame that was running.
//
// For bug reports it can also keep the whole recording in memory (about 60 KB per minute of play):
// bugReport() gives it with a mark where the last seconds begin. A replay needs the state those
// seconds start from, and only a replay of everything before rebuilds it exactly (physics, routines and
// coroutine frames have no snapshot), so the report holds the whole run and the mark tells the replay
// where to slow down to recorded speed.
#include "app/replay/recording_format.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_feed.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/safe_file_write.hpp"
#include "engine/prefs/store.hpp"

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace replay {

// Game seconds between two digests.
inline constexpr double kDigestSeconds = 5.0;

struct RecorderSettings {
    std::optional<std::filesystem::path> file;     // written as the game runs
    bool keepInMemory = false;                     // for bugReport()
    std::size_t maxFileBytes = kMaxRecordingBytes; // the file ends, cut short, before it grows larger
};

class Recorder final : public engine::InputListener {
public:
    // Writes the header and listens to the engine's InputFeed. When the file cannot be created (or is
    // refused: engine/platform/safe_file_write.hpp), error() says why and nothing is recorded; when a
    // later write fails, the file stops there and error() says why.
    Recorder(engine::Engine& engine, const engine::prefs::Store& store, const RecordingHeader& header,
             RecorderSettings settings);
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    // Finishes.
    ~Recorder() override;

    const std::string& error() const { return error_; }

    void eventTaken(const engine::InputEvent& event) override;
    void frameEnded(double realSeconds) override;
    void clockRead(engine::platform::WallTime reading);
    // The loop renders a window from the next frame on (it places the main camera after every frame).
    void windowOpened();

    // Writes the end digest, flushes and stops listening; later calls do nothing.
    void finish();

    // The recording from the start up to now, with a mark where the last `seconds` of real time begin
    // and its end record; empty unless kept in memory.
    std::string bugReport(double seconds) const;

private:
    void add(const Record& record);
    void addChecksum();
    void flush();

    engine::Engine& engine_;
    const engine::prefs::Store& store_;
    RecorderSettings settings_;
    std::optional<engine::platform::GrowingFile> file_;
    RecordWriter writer_;
    std::string pending_;                                       // written to the file at the end of the frame
    std::string memory_;                                        // everything, when kept in memory
    std::deque<std::pair<std::uint64_t, double>> recentFrames_; // frame and real time after it
    std::size_t fileBytes_ = 0;                                 // written to the file so far
    double nextDigest_ = kDigestSeconds;
    bool finished_ = false;
    std::string error_;
};

} // namespace replay
