#pragma once
// A message for the player in a box of the desktop's own, for when the game cannot open its window.
#include <string>

namespace engine::render {

// Shows the box and waits until the player closes it. Does nothing where no box can be shown
// (no display, SDL_VIDEODRIVER=offscreen).
void showErrorBox(const std::string& title, const std::string& message);

} // namespace engine::render
