#pragma once
// Runs the game binary headless on a data directory and reads what it logged.
#include "child_process.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace reliability {

struct GameRun {
    Ending ending;
    std::string output; // stdout and stderr together
    // The log entries at warning level, "[warning] " left out; an entry may span lines.
    std::vector<std::string> warnings() const;
    // Log entries at error level, and the lines of sanitizer reports.
    std::vector<std::string> errors() const;
};

// `dronepatrol --headless --frames <frames> --data-dir <dataDir>`, killed if it runs past two minutes.
GameRun runGame(const std::filesystem::path& dataDir, int frames, const std::filesystem::path& outputFile,
                std::optional<uid_t> user = std::nullopt);

// `dronepatrol --headless --script <script> --data-dir <dataDir>`, started and left running.
ChildProcess launchScript(const std::filesystem::path& dataDir, const std::filesystem::path& script,
                          const std::filesystem::path& outputFile);

} // namespace reliability
