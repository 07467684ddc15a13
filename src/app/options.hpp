#pragma once
// The game's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool autoplay = false;
    bool dev = false;
    bool help = false;
    bool version = false;
    std::uint32_t seed = 1;
    std::optional<std::filesystem::path> dataDirectory;
    std::optional<int> frames; // headless: how many frames of 1/60 s to run
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> record; // write a recording of this run
    std::optional<std::filesystem::path> replay; // play a recording back instead of a new game
    bool fast = false;                           // replay in a window as fast as it can
};

struct ParsedOptions {
    Options options;
    std::string error; // empty when the command line was good
};

ParsedOptions parseOptions(const std::vector<std::string>& arguments);
std::string usage();
// "dronepatrol 0.1.0": the name and the project's version.
std::string versionLine();

} // namespace app
