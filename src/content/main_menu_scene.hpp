#pragma once
#include "ads/ad_unit_ids.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/clock.hpp"

#include <memory>

namespace content {

// The main menu ("MainMenu"): the five drones on a turntable, the coin balance, the drone selection
// with locks, prices and buy, select and watch-advert buttons, the settings (music and sound sliders,
// the focus-loss pause switch, the controls panel for rebinding the drone's keys), the exit
// confirmation, the daily-reward calendar, the loading panel, and the run's AudioManager and AdManager
// (with `adUnits`). The calendar reads `clock` (the system clock when empty).
void buildMainMenuScene(engine::Engine& engine, const AdUnitIds& adUnits,
                        std::shared_ptr<const engine::platform::Clock> clock = {});

} // namespace content
