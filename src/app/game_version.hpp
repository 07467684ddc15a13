#pragma once
// The game's version, "0.1.0": CMake's project version, set in one place (the top CMakeLists.txt).
#include <string_view>

namespace app {

std::string_view gameVersion();

} // namespace app
