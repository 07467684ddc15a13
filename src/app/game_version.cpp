/*
 * Hands out the build's DRONEPATROL_VERSION macro as a view.
 */
#include "app/game_version.hpp"

namespace app {

std::string_view gameVersion() {
    return DRONEPATROL_VERSION;
}

} // namespace app
