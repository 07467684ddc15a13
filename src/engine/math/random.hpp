#pragma once
// Seeded random numbers. One generator per engine; the same seed gives the same sequence on every run.
#include <cstdint>
#include <glm/vec3.hpp>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : generator_(seed) {}

    void reseed(std::uint32_t seed) { generator_.seed(seed); }
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // A float in [min, max].
    float range(float min, float max);
    // A float in [0, 1].
    float value();
    // A point inside the unit ball, uniform by volume.
    glm::vec3 insideUnitSphere();

private:
    std::uint32_t next() { return static_cast<std::uint32_t>(generator_()); }
    std::mt19937 generator_;
};

} // namespace engine
