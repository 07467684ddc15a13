#pragma once
#include "engine/core/engine.hpp"

namespace content {

// The main menu ("MainMenu"): the five drones on a turntable, the coin balance, the drone selection
// with locks, prices and buy, select and watch-advert buttons, the settings with the music and sound
// sliders, the exit confirmation, the daily-reward calendar, the loading panel, and the run's
// AudioManager and AdManager.
void buildMainMenuScene(engine::Engine& engine);

} // namespace content
