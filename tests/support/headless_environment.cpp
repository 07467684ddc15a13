// Every test program runs headless unless its environment says otherwise: no window on the screen,
// no sound device, the silent audio backend.
#include <cstdlib>

namespace {

const bool kHeadless = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("DRONEPATROL_AUDIO", "silent", 0);
    return true;
}();

} // namespace
