#pragma once
// Developer keys: pauseKey toggles the game's time scale between 0 and 1; the two capture keys save a
// screenshot into their folder under the data directory, named like
// "Android_Screenshot_2024-05-01_14-03-09.png" from the local time. Two captures with one tag within
// a second share a name, and the later replaces the earlier. "<tag> Screenshot saved to: <path>" is logged
// once the file is written, an error naming the reason when it cannot be.
#include "engine/core/component.hpp"
#include "engine/input/key.hpp"
#include "engine/platform/clock.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class ScreenshotTool : public engine::Component {
public:
    engine::Key pauseKey = engine::Key::P;
    std::string androidFolderName = "Screenshots_Android";
    engine::Key androidCaptureKey = engine::Key::A; // captures with the tag "Android"
    std::string iosFolderName = "Screenshots_iOS";
    engine::Key iosCaptureKey = engine::Key::I; // captures with the tag "iOS"
    // Where the folders go; empty for the platform's data directory.
    std::filesystem::path dataDirectory;
    // The local time of the file names; empty for the system clock.
    std::shared_ptr<const engine::platform::Clock> clock;

    void onFrame() override;

    // "{tag}_Screenshot_{yyyy-MM-dd_HH-mm-ss}.png" in local time.
    static std::string screenshotFileName(std::string_view platformTag, engine::platform::WallTime time);

    static void describe(engine::ClassBuilder& c);

private:
    void TakeScreenshot(const std::string& folderName, const std::string& platformTag);
};
