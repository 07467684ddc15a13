#pragma once
// The size in pixels of the screen the main camera draws to. The window sets it at start and on every
// resize (CameraViewSystem::setScreenSize), together with the UI's Screen; a headless run keeps the
// default, the same as the UI's, so screen points and the HUD's canvas agree.
namespace engine {

struct ScreenSize {
    int width = 1920;  // pixels
    int height = 1080; // pixels

    // width / height; 1 for a degenerate size.
    float aspect() const { return width > 0 && height > 0 ? float(width) / float(height) : 1.0f; }
    friend bool operator==(ScreenSize, ScreenSize) = default;
};

} // namespace engine
