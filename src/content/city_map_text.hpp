#pragma once
// The city of Drone Patrol: 20 x 20 tiles of 10 m, a grid of three roads each way with junctions,
// a park with litter to the north-west, the school with three signalled crossings to the north-east,
// parking lots along the middle road, the police station in the south-west block and the outer
// parks. See city_map.hpp for the format.
#include <string_view>

namespace content {

inline constexpr std::string_view kCityMapText = R"(# Drone Patrol city
tile 10
storey 4
map
3344..pppppp..554433
3344..pppgpp..554433
..+---w--+--x---+...
44|pppppp|P66556|555
44|pgpppp|P77667|555
33|pppppp|877668|444
33|pppgpp|7766SSx444
22|pppppp|5544SS|333
22|pppppp|5544SSx333
..+-w----+----x-+...
55|PP3344|p66777|666
55|3H3344|pg6777|666
44T333445|pp5588|555
44|223344w667788|555
33|223344|P67788|444
33|112233|P66677|444
..+--x---+---w--+...
..pppppgpp..pppp....
22pppppppp..pppg..22
2233pppppp..pppp3322
)";

} // namespace content
