#pragma once
// The scenario command "offender N": takes action on the briefing of the city's mission with entry N of
// that mission's candidates as its offender, so a script can win every site of every kind.
//   wrong parking, traffic signal, garbage: the take-action button's draw of an index other than the
//     stored last choice is steered to N (the random source is reseeded just before the button runs);
//     N equal to that stored choice cannot be drawn and is refused.
//   fake plate: number-plate car N (in the city's order) also gets a fake plate, as a later car of the
//     game's own draw can, and the indicator marks it.
//   thief chase: N must be 0, the one thief.
#include "engine/core/engine.hpp"

#include <string>

namespace scenario {

// Empty on success, else why the choice cannot be made.
std::string takeActionOnOffender(engine::Engine& engine, int index);

} // namespace scenario
