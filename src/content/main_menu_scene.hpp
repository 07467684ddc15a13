#pragma once
#include "ads/ad_unit_ids.hpp"
#include "engine/core/engine.hpp"

namespace content {

// The main menu ("MainMenu"): the five drones on a turntable, the coin balance, the drone selection
// with locks, prices and buy, select and watch-advert buttons, the settings (music and sound sliders,
// the focus-loss pause switch, the controls panel for rebinding the drone's keys), the exit
// confirmation, the daily-reward calendar, the loading panel, and the run's AudioManager and AdManager
// (with `adUnits`).
void buildMainMenuScene(engine::Engine& engine, const AdUnitIds& adUnits);

} // namespace content
