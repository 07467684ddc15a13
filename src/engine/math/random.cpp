/*
 * Shapes raw 32-bit draws into ranges and points. Each draw advances the one generator, and the
 * rejection loops use a varying number, so adding or reordering calls changes the results that
 * follow.
 */
#include "engine/math/random.hpp"

#include <glm/geometric.hpp>

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened first, since the span of two ints can exceed int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw uniform for spans that do not divide 2^32.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw = next();
    // For span 10 the limit is 4294967290, so the top six values are redrawn.
    while (draw >= limit) {
        draw = next();
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::value() {
    return static_cast<float>(next() / 4294967295.0);
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

glm::vec3 Random::insideUnitSphere() {
    while (true) {
        // Braces fix the evaluation order as x, y, z, which keeps seeded sequences repeatable.
        const glm::vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

} // namespace engine
