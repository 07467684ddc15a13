/*
 * Rebuilds a recorded run and checks that it goes the same way. The file is read and vetted first,
 * then a session is set up from the recording's header in a throwaway data directory, and Player
 * feeds it the records one by one. Input records change the engine's state, frame records advance
 * it, and digest records compare it with what was recorded. The first difference ends the replay,
 * since every later digest would build on a state that has already diverged. A window only shows
 * the run: its own input is never passed to the game.
 */
#include "app/replay_loop.hpp"

#include "app/game_version.hpp"
#include "app/replay/recording_file.hpp"
#include "app/replay/recording_format.hpp"
#include "app/replay/replayable_clock.hpp"
#include "app/replay/state_digest.hpp"
#include "app/session.hpp"
#include "engine/camera/camera_view_system.hpp"
#include "engine/input/input_feed.hpp"
#include "engine/render/letterbox_frame.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/render/window.hpp"
#include "engine/ui/screen.hpp"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace app {
namespace {

// A fresh directory under the system's temporary directory, removed with everything in it at the end.
class TemporaryDirectory {
public:
    // On failure path_ stays empty, which the caller must check before using the directory.
    TemporaryDirectory() {
        // mkdtemp() replaces the six X characters in place, so the pattern has to be a writable
        // string, and the finished name is read back from it.
        std::string pattern = (std::filesystem::temp_directory_path() / "dronepatrol-replay-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
        }
    }
    // A copy would delete the directory while the other object still uses it.
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    ~TemporaryDirectory() {
        // The error_code overload reports a failed removal through its argument rather than by
        // throwing, which inside a destructor would end the program.
        std::error_code ignored;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ignored);
        }
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Words for the mismatch message. Only calls and scene loads are told apart by name; other events
// are all called "input".
std::string eventName(const engine::InputEvent& event) {
    if (const auto* call = std::get_if<engine::OperationCall>(&event)) {
        return "call of " + call->target.className + "." + call->operation;
    }
    if (const auto* load = std::get_if<engine::SceneLoad>(&event)) {
        return "load of the scene \"" + load->scene + "\"";
    }
    return "input";
}

class Player {
public:
    Player(Session& session, const Options& options, std::ostream& out, std::ostream& err)
        : session_(session), engine_(session.engine()), options_(options), out_(out), err_(err) {}

    // Runs in two passes over the records: the first queues the clock readings, the second applies
    // everything else in file order. Returns one of the exit codes from the header. A null window
    // means headless, and the renderer exists only when there is a window.
    int play(const replay::ParsedRecording& recording, engine::render::Window* window) {
        std::unique_ptr<engine::render::SceneRenderer> renderer;
        if (window) {
            renderer = std::make_unique<engine::render::SceneRenderer>(window->native());
        }
        // Pacing needs a window to watch; headless replays and those with the fast option run
        // frames as quickly as they can.
        bool atRecordedSpeed = window && !options_.fast;
        const auto start = std::chrono::steady_clock::now();
        double recordedSeconds = 0.0;
        std::optional<std::uint64_t> mark;
        // Readings are taken in the recorded order, also those taken inside an event (a press that
        // claims a daily reward), which come after that event in the file.
        for (const replay::ParsedRecord& parsed : recording.records) {
            if (const auto* reading = std::get_if<replay::ClockRecord>(&parsed.record)) {
                session_.clock().queueReading(replay::wallTimeOf(reading->microseconds));
            }
        }
        for (const replay::ParsedRecord& parsed : recording.records) {
            const replay::Record& record = parsed.record;
            if (const auto* event = std::get_if<engine::InputEvent>(&record)) {
                // An event that nothing accepts means the replay's state already differs from the
                // recorded one, so it is reported here, with the file's line, instead of surfacing
                // later as an unexplained digest.
                if (!engine_.system<engine::InputFeed>().take(*event)) {
                    return mismatch("the recorded " + eventName(*event) + " (line " +
                                    std::to_string(parsed.line) + ") finds nothing to act on");
                }
            } else if (std::holds_alternative<replay::WindowRecord>(record)) {
                // Follows the recorded run rather than this one: once this record is passed,
                // cameras are placed after each frame even when replaying headless, because the
                // recording did so too.
                placeCameras_ = true;
            } else if (const auto* frame = std::get_if<replay::FrameRecord>(&record)) {
                // The exact recorded duration is used, never a measured one, so the simulation
                // doesn't depend on how fast this machine replays. Camera placement follows before
                // any digest record is compared, in the same order as when recording.
                engine_.runFrame(frame->realSeconds);
                if (placeCameras_) {
                    engine_.system<engine::CameraViewSystem>().apply();
                }
                recordedSeconds += frame->realSeconds;
                if (window) {
                    if (closed()) {
                        out_ << "replay stopped at frame " << engine_.time().frameCount
                             << " (window closed)\n";
                        return kReplayMatches;
                    }
                    const bool fastForward = mark && engine_.time().frameCount <= *mark;
                    if (atRecordedSpeed && !fastForward) {
                        std::this_thread::sleep_until(start + std::chrono::duration<double>(recordedSeconds));
                    }
                    draw(*renderer, *window);
                    window->swapBuffers();
                }
            } else if (const auto* digest = std::get_if<replay::DigestRecord>(&record)) {
                // A digest belongs to the frame just run, so it is compared before any further
                // record is applied.
                if (!matches(digest->frame, digest->digest)) {
                    return kReplayMismatch;
                }
                ++checkpoints_;
            } else if (const auto* bugMark = std::get_if<replay::MarkRecord>(&record)) {
                mark = bugMark->frame;
                if (window) {
                    out_ << "bug report: fast forward to frame " << *mark << ", then the last seconds at "
                         << (atRecordedSpeed ? "recorded speed" : "full speed") << "\n";
                }
            } else if (const auto* end = std::get_if<replay::EndRecord>(&record)) {
                if (!matches(end->frame, end->digest)) {
                    return kReplayMismatch;
                }
                out_ << "recorded digest: " << replay::hexText(end->digest) << " (frame " << end->frame
                     << ")\n";
            }
        }
        // Computed from the live state even when an end record has just been checked, so that a
        // recording without one still gets a digest to print.
        const std::uint64_t replayed = replay::stateDigest(engine_, session_.store());
        if (!recording.complete) {
            out_ << "recorded digest: none (the recording was cut short; " << checkpoints_
                 << " digests on the way matched)\n";
        }
        out_ << "replayed digest: " << replay::hexText(replayed) << " (frame " << engine_.time().frameCount
             << ")\n";
        out_ << "replay matches (" << checkpoints_ << " digests on the way, " << engine_.time().frameCount
             << " frames)\n";
        return kReplayMatches;
    }

private:
    // Both the frame number and the digest must agree. An equal state at another frame count still
    // fails: a digest recorded for frame 300 doesn't match after frame 299.
    bool matches(std::uint64_t frame, std::uint64_t recorded) {
        const std::uint64_t replayed = replay::stateDigest(engine_, session_.store());
        if (frame == engine_.time().frameCount && replayed == recorded) {
            return true;
        }
        // Called for its message line only; the caller returns the exit code.
        mismatch("");
        err_ << "  recorded digest after frame " << frame << ": " << replay::hexText(recorded) << "\n"
             << "  replayed digest after frame " << engine_.time().frameCount << ": "
             << replay::hexText(replayed) << "\n";
        return false;
    }

    // The UI is laid out for the recorded screen, whatever the window: a window of another size shows
    // that screen scaled and letterboxed, never a UI cut off at the window's edge.
    void draw(engine::render::SceneRenderer& renderer, const engine::render::Window& window) {
        const engine::Screen& screen = engine_.system<engine::Screen>();
        // With equal sizes the scene goes straight to the window, without the detour through an
        // off-screen target.
        if (screen.width() == window.width() && screen.height() == window.height()) {
            renderer.render(engine_, window.width(), window.height());
            return;
        }
        // Rendered at the recorded screen's size first, then fitted to the window, so that the
        // layout is the same as in the recording.
        renderer.render(engine_, screen.width(), screen.height(),
                        frame_.target(screen.width(), screen.height()));
        frame_.present(window.width(), window.height());
    }

    int mismatch(const std::string& why) {
        err_ << "replay mismatch at frame " << engine_.time().frameCount << (why.empty() ? "" : ": " + why)
             << "\n";
        return kReplayMismatch;
    }

    // Empties the whole event queue on each call, so that the window stays responsive and a quit
    // event isn't missed behind others. Everything except quit is dropped, which keeps live keys
    // and clicks out of the replay.
    static bool closed() {
        SDL_Event event;
        bool quit = false;
        while (SDL_PollEvent(&event)) {
            quit = quit || event.type == SDL_QUIT;
        }
        return quit;
    }

    // These references are borrowed: the session, options and streams must outlive the player.
    Session& session_;
    engine::Engine& engine_;
    const Options& options_;
    std::ostream& out_;
    std::ostream& err_;
    // Set by the window record and never cleared, so it holds for the rest of the recording.
    bool placeCameras_ = false;
    int checkpoints_ = 0;
    engine::render::LetterboxFrame frame_;
};

} // namespace

// Checks run from the file outwards: readable, same game version, well formed, then a place for
// its data. Each failure returns before a session exists. Expects options.replay to be set, as it
// is dereferenced unchecked.
int runReplay(const Options& options, std::ostream& out, std::ostream& err) {
    const std::filesystem::path& file = *options.replay;
    const replay::RecordingFile loaded = replay::readRecordingFile(file);
    if (!loaded.ok()) {
        err << "dronepatrol: " << file.string() << ": " << loaded.error << "\n";
        return kReplayBadFile;
    }
    const replay::ReadResult read = replay::readRecording(loaded.text);
    const replay::RecordingHeader& header = read.recording.header;
    // Another version's file may differ in more than its version line, so that comes first.
    if (!header.gameVersion.empty() && header.gameVersion != gameVersion()) {
        err << "dronepatrol: " << file.string() << " was recorded by Drone Patrol " << header.gameVersion
            << "; this is Drone Patrol " << gameVersion() << ", which cannot replay it\n";
        return kReplayBadFile;
    }
    if (!read.ok()) {
        err << "dronepatrol: " << file.string() << ": " << read.error << "\n";
        return kReplayBadFile;
    }
    if (!read.recording.complete) {
        out << file.string() << ": the recording was cut short (no end record); replaying up to its last "
            << "whole line\n";
    }
    // Declared before the session so that it is destroyed after it: the directory is removed only
    // once the session that uses it is gone.
    TemporaryDirectory directory;
    if (directory.path().empty()) {
        err << "dronepatrol: no temporary directory for the replay's data\n";
        return kReplayBadFile;
    }
    // Starts from default options and takes seed and developer tools from the header, so that the
    // current command line can't alter the replayed game.
    Options replayOptions;
    replayOptions.headless = options.headless;
    replayOptions.seed = header.seed;
    replayOptions.dev = header.developerTools;
    replayOptions.dataDirectory = directory.path();
    // The session is given a pointer to the header, which lives inside `read`; that result has to
    // stay alive in this scope.
    Session session(replayOptions, claimDataDirectory(replayOptions), &header);
    std::unique_ptr<engine::render::Window> window;
    if (!options.headless) {
        engine::render::WindowSettings settings;
        // A recording made headless has a size of 0 by 0, so the default window size is kept for
        // it.
        if (header.windowed) {
            settings.width = header.windowWidth;
            settings.height = header.windowHeight;
        }
        settings.title = "Drone Patrol replay: " + file.filename().string();
        std::string error;
        window = engine::render::Window::open(settings, error);
        // Failing to open a window isn't an error: the null pointer makes play() run headless, and
        // the digests are still compared.
        if (!window) {
            out << "No window could be opened (" << error << "): replaying headless instead.\n";
        }
    }
    return Player(session, options, out, err).play(read.recording, window.get());
}

} // namespace app
