/*
 * Builds one shell command line from quoted words, runs it through popen and drains its output
 * before collecting the exit status; the file helpers work in binary so recordings keep their
 * exact bytes.
 */
#include "game_runs.hpp"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace replay_test {
namespace {

// Inside single quotes the shell expands nothing; a quote in the text closes the string, adds an
// escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

} // namespace

GameRun runGame(const std::vector<std::string>& arguments) {
    std::string command =
        "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null DRONEPATROL_AUDIO=silent " + shellQuoted(GAME_PROGRAM);
    for (const std::string& argument : arguments) {
        command += " " + shellQuoted(argument);
    }
    command += " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), read);
    }
    // Reading to end of file comes first, since closing early could kill a child still writing.
    const int status = pclose(pipe);
    // Death by a signal leaves no exit code, hence -1, as when popen fails.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// Takes the first match anywhere in the output; fewer than 16 characters after it give a shorter
// result.
std::string printedDigest(const std::string& output, const std::string& label) {
    const std::size_t at = output.find(label);
    return at == std::string::npos ? std::string() : output.substr(at + label.size(), 16);
}

} // namespace replay_test
