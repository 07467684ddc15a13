#pragma once
// Which physics layers (0..31) collide with which. Symmetric; every pair collides by default.
#include <array>
#include <cstdint>

namespace engine {

inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

class CollisionMatrix {
public:
    CollisionMatrix() { masks_.fill(kAllLayers); }

    // Layers outside 0..31 are ignored.
    void set(int layerA, int layerB, bool collide);
    bool collides(int layerA, int layerB) const {
        return ((masks_[index(layerA)] >> index(layerB)) & 1u) != 0;
    }
    // Bit b set: `layer` collides with layer b.
    std::uint32_t mask(int layer) const { return masks_[index(layer)]; }

private:
    static std::size_t index(int layer) { return static_cast<std::size_t>(layer) & 31u; }
    std::array<std::uint32_t, 32> masks_{};
};

} // namespace engine
