#pragma once
// Paces the frames a scenario script or the autoplay runs when they are shown in a window that shares
// its thread with a page (a browser tab): the page needs the thread back for its input events, its
// timers and the save's copy into storage. Before every frame the window's events are pumped; after a
// batch of frames the window shows the last one and the page runs until its next animation frame.
// Without a window (the desktop, Node) nothing is paced: frames run back to back, as they always have.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace scenario {

// The window around a script's frames.
struct ScriptWindow {
    std::function<void()> pumpEvents; // its events to the game, before a frame
    std::function<void()> present;    // draws the frame just run and shows it
    // Draws the current frame and writes it to a PNG file of the window's size (`screenshot`); false,
    // with the reason, when it cannot. Pictures drawn off screen would take the window's GL from it.
    std::function<bool(const std::filesystem::path& file, std::string& error)> capture;
};

class FramePacer {
public:
    explicit FramePacer(const ScriptWindow* window, double batchSeconds = kBatchSeconds)
        : window_(window), batchSeconds_(batchSeconds) {}

    void beforeFrame();
    // `realTime`: the frame stands for its 1/60 s of the player's time (`realtime`, where a person may
    // be touching the screen), so it gets an animation frame of its own. Other frames run in batches
    // of about `batchSeconds` of wall time, so that a long `wait` or a whole mission takes seconds, not
    // minutes, while the page still gets its events and a picture many times a second.
    void afterFrame(bool realTime);

    // The rest of a 60 Hz animation frame is the page's and the picture's.
    static constexpr double kBatchSeconds = 0.012;

private:
    const ScriptWindow* window_;
    double batchSeconds_;
    std::chrono::steady_clock::time_point batchStart_ = std::chrono::steady_clock::now();
};

} // namespace scenario
