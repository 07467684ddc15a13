/*
 * Holds the UI's screen size and counts its real changes: a refused or unchanged size returns
 * before generation_ grows, so layouts comparing that number see no resize.
 */
#include "engine/ui/screen.hpp"

#include "engine/log/log.hpp"

#include <string>

namespace engine {

Screen::Screen(Engine&) {}

void Screen::setSize(int width, int height) {
    if (width < 1 || height < 1) {
        log::warning("Screen size " + std::to_string(width) + "x" + std::to_string(height) +
                     " refused; keeping " + std::to_string(width_) + "x" + std::to_string(height_));
        return;
    }
    if (width == width_ && height == height_) {
        return;
    }
    width_ = width;
    height_ = height;
    ++generation_;
}

} // namespace engine
