#pragma once
// The state digest that recordings carry and replays compare: a 64-bit hash of the scene's name, the
// game clock (game time and time scale), every object depth first (its name, own active flag, local
// position, rotation and scale, and its components' classes and enabled flags) and every stored
// preference (key, type, value). Floats count by their bits, so a replay that differs in any of them,
// however little, gives another digest.
#include "engine/core/engine.hpp"
#include "engine/prefs/store.hpp"

#include <cstdint>

namespace replay {

std::uint64_t stateDigest(const engine::Engine& engine, const engine::prefs::Store& store);

} // namespace replay
