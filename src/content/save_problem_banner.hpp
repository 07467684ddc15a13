#pragma once
// The banner of SaveProblemNotice, across the top of a scene's canvas above everything else on it.
#include "engine/core/engine.hpp"

#include <string>

namespace content {

// `place` is "menu" or "city" (SaveProblemNotice::place); `fromTop` is the banner centre's distance below
// the canvas's top edge in canvas units, chosen to clear the scene's title or clock.
void buildSaveProblemBanner(engine::Engine& engine, engine::GameObject& canvas, const std::string& place,
                            float fromTop);

} // namespace content
