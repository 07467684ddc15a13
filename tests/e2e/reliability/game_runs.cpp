/*
 * Starts the game program as a child process with its output sent to a file, and sorts that output
 * into warnings and errors. runGame waits for the end and reads the file back into a GameRun,
 * whose methods parse the text anew on each call. launchScript returns the running child instead,
 * so its caller reads the file itself.
 */
#include "game_runs.hpp"

#include <fstream>
#include <sstream>
#include <string_view>

namespace reliability {
namespace {

bool startsWith(const std::string& line, std::string_view start) {
    return line.rfind(start, 0) == 0;
}

// Splits the output into log entries: a line that starts with a level mark begins one, and the lines
// that follow without a mark belong to it (a reason can span lines).
std::vector<std::string> entriesAt(const std::string& text, std::string_view mark) {
    std::vector<std::string> entries;
    bool inside = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Any marked line closes the entry before it: after "[warning] a", "b", "[info] c", "d"
        // the warnings hold just "a\nb".
        if (startsWith(line, "[")) {
            inside = startsWith(line, mark);
            if (inside) {
                entries.push_back(line.substr(mark.size()));
            }
        } else if (inside) {
            // inside is true only once an entry was pushed, so back() exists; getline dropped the
            // newline, which is put back here.
            entries.back() += "\n" + line;
        }
    }
    return entries;
}

} // namespace

std::vector<std::string> GameRun::warnings() const {
    return entriesAt(output, "[warning] ");
}

std::vector<std::string> GameRun::errors() const {
    std::vector<std::string> found = entriesAt(output, "[error] ");
    // AddressSanitizer reports start with "==<pid>==", UndefinedBehaviorSanitizer's contain "runtime error:".
    std::istringstream lines(output);
    // Sanitizer lines carry no level mark, so a second pass over the raw output finds them; they
    // come after the log entries.
    for (std::string line; std::getline(lines, line);) {
        if (startsWith(line, "==") || line.find("runtime error:") != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

GameRun runGame(const std::filesystem::path& dataDir, int frames, const std::filesystem::path& outputFile,
                std::optional<uid_t> user) {
    LaunchOptions options;
    options.arguments = {"--headless", "--frames", std::to_string(frames), "--data-dir", dataDir.string()};
    options.outputFile = outputFile;
    options.user = user;
    // Keeps an earlier run's text from being read as this one's; a missing file is no error.
    std::filesystem::remove(outputFile);
    GameRun run;
    run.ending = runToEnd(GAME_PROGRAM, options, std::chrono::minutes(2));
    // If the file cannot be opened, output stays empty and both lists are empty too, so callers
    // must also check ending.
    std::ifstream in(outputFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

ChildProcess launchScript(const std::filesystem::path& dataDir, const std::filesystem::path& script,
                          const std::filesystem::path& outputFile) {
    LaunchOptions options;
    options.arguments = {"--headless", "--script", script.string(), "--data-dir", dataDir.string()};
    options.outputFile = outputFile;
    // Must come before the launch, as the child may write at once; the kill test reuses one log
    // path for every round.
    std::filesystem::remove(outputFile);
    return ChildProcess::launch(GAME_PROGRAM, options);
}

} // namespace reliability
