#pragma once
// The banners of SaveProblemNotice and SoundOffNotice, across the top of a scene's canvas above
// everything else on it.
#include "engine/core/engine.hpp"

#include <string>

namespace content {

// Both banners in one place: `place` is "menu" or "city" (SaveProblemNotice::place); `fromTop` is the
// banners' centre's distance below the canvas's top edge in canvas units, chosen to clear the scene's
// title or clock. The sound notice waits while the save notice shows.
void buildNoticeBanners(engine::Engine& engine, engine::GameObject& canvas, const std::string& place,
                        float fromTop);

} // namespace content
