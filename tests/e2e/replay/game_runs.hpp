#pragma once
// Runs the game binary to its end and keeps what it printed; reads and writes recordings.
#include "app/replay/recording_format.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace replay_test {

struct GameRun {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// `dronepatrol <arguments>` with the headless environment.
GameRun runGame(const std::vector<std::string>& arguments);

std::string fileText(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, const std::string& text);

// The digest printed on the line that starts with `label` ("recorded digest: "), or "" when none.
std::string printedDigest(const std::string& output, const std::string& label);

} // namespace replay_test
