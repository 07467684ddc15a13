/*
 * Draws a random index and redraws while it equals the previous one.
 */
#include "game/scene_lists.hpp"

#include "engine/log/log.hpp"

#include <string>

int drawIndexOtherThan(engine::Random& random, int count, int previous, std::string_view what) {
    if (count <= 0) {
        engine::log::warning("No " + std::string(what) + " to choose from");
        return -1;
    }
    // Must come before the loop, which would never end when 0 is the only index and also the
    // excluded one.
    if (count == 1 && previous == 0) {
        engine::log::warning("Only one " + std::string(what) + ": it is chosen again");
        return 0;
    }
    int drawn = random.range(0, count);
    while (drawn == previous) {
        drawn = random.range(0, count);
    }
    return drawn;
}
