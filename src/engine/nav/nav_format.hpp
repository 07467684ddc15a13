#pragma once
// Layout of NavMesh::serialize() output (internal to engine_nav), all little-endian:
//   "DPNM", u32 format version, u64 FNV-1a checksum of everything after it,
//   16 area names (u16 length + bytes each), u32 tile size, the Detour tile.
#include <cstdint>

namespace engine::nav::detail {

inline constexpr std::uint8_t kMagic[4] = {'D', 'P', 'N', 'M'};
// Raise whenever the layout, the bake pipeline or the Detour tile format changes: old caches then miss.
inline constexpr std::uint32_t kFormatVersion = 1;

} // namespace engine::nav::detail
