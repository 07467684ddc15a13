/*
 * Handles the developer keys for pausing and for taking tagged screenshots. Each frame onFrame
 * checks the three keys independently, so several can act in one frame. A capture prepares the
 * folder, builds a time-stamped name and passes the path to the ScreenCapture system, whose
 * callback logs the outcome.
 */
#include "drone/screenshot_tool.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/data_directory.hpp"
#include "engine/platform/screen_capture.hpp"

#include <array>
#include <ctime>

void ScreenshotTool::onFrame() {
    const engine::InputSystem& input = engine().system<engine::InputSystem>();
    if (input.keyDown(pauseKey)) {
        // Any scale other than exactly 0 counts as running: 0.5 becomes 0, and the next press sets
        // 1. The log line below reads the scale again and so names the new state.
        engine().setTimeScale(engine().timeScale() == 0.0f ? 1.0f : 0.0f);
        engine::log::info(std::string("Game ") + (engine().timeScale() == 0.0f ? "Paused" : "Resumed"));
    }
    if (input.keyDown(androidCaptureKey)) {
        TakeScreenshot(androidFolderName, "Android");
    }
    if (input.keyDown(iosCaptureKey)) {
        TakeScreenshot(iosFolderName, "iOS");
    }
}

std::string ScreenshotTool::screenshotFileName(std::string_view platformTag,
                                               engine::platform::WallTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    // localtime_r fills the caller's own struct instead of the static one shared by localtime.
    localtime_r(&seconds, &local);
    std::array<char, 32> stamp{};
    // With a four-digit year the stamp takes 19 characters plus the terminator, which fits the 32
    // bytes. Hyphens stand in the time because colons are not allowed in file names on some
    // systems.
    std::strftime(stamp.data(), stamp.size(), "%Y-%m-%d_%H-%M-%S", &local);
    return std::string(platformTag) + "_Screenshot_" + stamp.data() + ".png";
}

void ScreenshotTool::TakeScreenshot(const std::string& folderName, const std::string& platformTag) {
    const std::filesystem::path root =
        dataDirectory.empty() ? engine::platform::defaultDataDirectory() : dataDirectory;
    const std::filesystem::path directory = root / folderName;
    std::string error;
    // The folder must exist before the capture is requested; on failure the reason is logged and
    // nothing is requested.
    if (!engine::platform::ensureDirectory(directory, error)) {
        engine::log::error(platformTag + " Screenshot not saved: " + error);
        return;
    }
    const engine::platform::WallTime now = clock ? clock->now() : std::chrono::system_clock::now();
    const std::filesystem::path file = directory / screenshotFileName(platformTag, now);
    // The callback holds copies of the tag and path and does not capture this, so it can run after
    // this method has returned or the component is gone.
    engine().system<engine::platform::ScreenCapture>().request(file, [platformTag,
                                                                      file](const std::string& failure) {
        if (failure.empty()) {
            engine::log::info(platformTag + " Screenshot saved to: " + file.string());
        } else {
            engine::log::error(platformTag + " Screenshot not saved to " + file.string() + ": " + failure);
        }
    });
}

void ScreenshotTool::describe(engine::ClassBuilder& c) {
    c.field("pauseKey", &ScreenshotTool::pauseKey);
    c.field("androidFolderName", &ScreenshotTool::androidFolderName);
    c.field("androidCaptureKey", &ScreenshotTool::androidCaptureKey);
    c.field("iosFolderName", &ScreenshotTool::iosFolderName);
    c.field("iosCaptureKey", &ScreenshotTool::iosCaptureKey);
    c.field("dataDirectory", [](const ScreenshotTool& t) { return t.dataDirectory.string(); });
}
