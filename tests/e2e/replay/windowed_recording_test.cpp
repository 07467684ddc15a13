// A game played in a window (SDL's offscreen driver) with the mouse and the keyboard, recorded through
// the window's own event pump, then replayed headless by the game binary to the same digest. The
// bug-report key saves a report on the way, which replays too.
#include "app/bug_report.hpp"
#include "app/session.hpp"
#include "app/windowed_loop.hpp"
#include "content/scenes.hpp"
#include "engine/input/input_feed.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game_runs.hpp"
#include "support/temp_dir.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace replay_test {
namespace {

// SDL_PushEvent copies the event into SDL's queue, so the local may go out of scope at once. The
// event starts zeroed: apart from the fields set here, the scancode, repeat count and window id
// stay 0.
void pushKey(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

// Coordinates are SDL's, with y growing downward from the top. The motion goes first so that the
// pointer is already at the target when the press arrives, and the press goes before the release.
void pushClick(int x, int y) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x;
    motion.motion.y = y;
    motion.motion.xrel = 4;
    motion.motion.yrel = -2;
    SDL_PushEvent(&motion);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event button{};
        button.type = type;
        button.button.button = SDL_BUTTON_LEFT;
        button.button.x = x;
        button.button.y = y;
        SDL_PushEvent(&button);
    }
}

// Plays like a person: waits for the menu, clicks PLAY, flies forward with W in the city, presses the
// bug-report key and closes the window.
class Player {
public:
    static constexpr Uint32 kFrameMilliseconds = 12;

    Player(engine::Engine& engine, int windowHeight) : engine_(engine), windowHeight_(windowHeight) {}

    // The frame number passed in is ignored; the script counts frames since the last scene change,
    // so slow loading doesn't shift its steps.
    void beforeFrame(int) {
        SDL_Delay(kFrameMilliseconds); // the offscreen driver has no vsync; a person's frames take time
        // Counts before the scene check, which then resets to 0: the first call in a new scene
        // reads 0, and step 10 falls on the eleventh call.
        ++sceneFrames_;
        if (engine_.sceneName() != scene_) {
            scene_ = engine_.sceneName();
            sceneFrames_ = 0;
        }
        // Testing for equality queues the click once per visit to the menu. If the button is
        // missing, the ASSERT leaves just this function, the click is not retried and
        // clickedPlay() stays false.
        if (scene_ == "MainMenu" && sceneFrames_ == 10) {
            const engine::GameObject* play = engine_.findObject("PlayButton");
            const auto* rect = play ? play->getComponent<engine::RectTransform>() : nullptr;
            ASSERT_NE(rect, nullptr) << "the menu has its PLAY button";
            const glm::vec2 centre = rect->screenRect().center();
            // The rectangle's y grows upward while SDL's grows downward, so it is flipped: in a
            // window 720 high, a centre at y 200 is clicked at 520.
            pushClick(static_cast<int>(centre.x), windowHeight_ - static_cast<int>(centre.y));
            clickedPlay_ = true;
        }
        if (scene_ == "Gameplay") {
            // W is held for 40 frames, at least 480 ms at 12 ms each. It is released before the
            // report key goes down, and the window closes 19 frames after that key is up.
            if (sceneFrames_ == 20) {
                pushKey(SDLK_w, true);
            } else if (sceneFrames_ == 60) {
                pushKey(SDLK_w, false);
            } else if (sceneFrames_ == 70) {
                pushKey(SDLK_F8, true);
            } else if (sceneFrames_ == 71) {
                pushKey(SDLK_F8, false);
            } else if (sceneFrames_ == 90) {
                // Closing goes through the same event queue as the keys, which is what puts the
                // "q" line in the recording.
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        }
    }

    bool clickedPlay() const { return clickedPlay_; }

private:
    engine::Engine& engine_;
    int windowHeight_;
    std::string scene_;
    int sceneFrames_ = 0;
    bool clickedPlay_ = false;
};

TEST(WindowedRecording, AWindowedGameWithKeysAndPointerReplaysHeadlessToTheSameDigest) {
    test::TempDir directory;
    const std::filesystem::path data = directory.path() / "data";
    std::filesystem::create_directories(data);
    writeFile(data / "ads.json", R"({"localNetwork": {"fillRate": 0.0}})"); // no advertisement covers PLAY
    const std::filesystem::path recording = directory.path() / "window.dprec";
    app::Options options;
    options.dataDirectory = data;
    options.record = recording;
    options.frames = 3000; // a safety stop; the player closes the window long before
    {
        // The session lives in its own block, so it is destroyed before the recording is read back
        // and replayed. The player holds a reference to its engine and must stay inside that block
        // too.
        app::Session session(options, app::claimDataDirectory(options));
        ASSERT_TRUE(session.recordingError().empty()) << session.recordingError();
        ASSERT_TRUE(
            session.engine().system<engine::InputFeed>().take(engine::SceneLoad{content::kFirstScene}));
        const int height = app::savedWindowSettings(session.store()).height;
        Player player(session.engine(), height);
        std::string error;
        ASSERT_TRUE(
            app::runWindowed(session, options, error, [&player](int frame) { player.beforeFrame(frame); })
                .has_value())
            << error;
        EXPECT_TRUE(player.clickedPlay());
        EXPECT_EQ(session.engine().sceneName(), "Gameplay");
    }

    const std::string text = fileText(recording);
    // The leading newline ties each pattern to the start of a line, and line + 1 drops it from the
    // message. Patterns ending in a space leave the rest of the line free.
    for (const char* line :
         {"\nwindow ", "\nw\n", "\np d 0 ", "\np u 0 ", "\nk W 1\n", "\nk W 0\n", "\nq\n", "\nend "}) {
        EXPECT_NE(text.find(line), std::string::npos) << "the recording has a line \"" << line + 1 << "\"";
    }
    const GameRun run = runGame({"--replay", recording.string(), "--headless"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string recorded = printedDigest(run.output, "recorded digest: ");
    // Without the length check, two empty digests would compare equal and the test would pass.
    EXPECT_EQ(recorded.size(), 16u) << run.output;
    EXPECT_EQ(recorded, printedDigest(run.output, "replayed digest: ")) << run.output;

    std::vector<std::filesystem::path> reports;
    for (const auto& entry : std::filesystem::directory_iterator(data / "bug-reports")) {
        reports.push_back(entry.path());
    }
    // One press must give exactly one report; the ASSERT also protects front() from an empty list.
    ASSERT_EQ(reports.size(), 1u) << "the bug-report key saved one report";
    const GameRun report = runGame({"--replay", reports.front().string(), "--headless"});
    EXPECT_EQ(report.exitCode, 0) << report.output;
    EXPECT_EQ(printedDigest(report.output, "recorded digest: "),
              printedDigest(report.output, "replayed digest: "))
        << report.output;
}

} // namespace
} // namespace replay_test
