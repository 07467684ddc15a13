#pragma once
// A program that a reliability test starts, reads, kills and reaps: the store writer or the game.
// Its standard error (and standard output unless piped) goes to a file the test reads afterwards.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace reliability {

struct LaunchOptions {
    std::vector<std::string> arguments; // after the program's name
    std::filesystem::path outputFile;   // stderr (and stdout unless pipeStdout) are appended here
    bool pipeStdout = false;            // stdout goes to a pipe read with readLine()
    std::optional<uid_t> user;          // run as this user and its group; the test must be root
};

// How a program ended.
struct Ending {
    bool exited = false;   // by exit() or return from main
    int exitCode = -1;     // when exited
    int signal = 0;        // when killed by a signal
    bool timedOut = false; // waitFor() gave up and killed it
};

// Exit code of a program whose exec failed for lack of permission (e.g. as another user).
inline constexpr int kCannotExecute = 126;

// One started program. Ending the object kills it if it still runs, and reaps it.
class ChildProcess {
public:
    // Gives a process that has not started (started() false) when fork or pipe fails.
    static ChildProcess launch(const std::filesystem::path& program, const LaunchOptions& options);

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ~ChildProcess();

    bool started() const { return pid_ > 0; }
    // The next line of the stdout pipe without its newline; nullopt once the program closed it.
    std::optional<std::string> readLine();
    // SIGKILL at once; the program cannot run anything more.
    void kill();
    // Waits for the end.
    Ending wait();
    // Waits at most `limit`, then kills it and reports timedOut.
    Ending waitFor(std::chrono::milliseconds limit);

private:
    ChildProcess() = default;

    pid_t pid_ = -1;
    int pipe_ = -1;
    std::string pending_; // bytes read past the last full line
};

// Runs a program to its end (killed after `limit`) and gives how it ended.
Ending runToEnd(const std::filesystem::path& program, const LaunchOptions& options,
                std::chrono::milliseconds limit);

std::string describe(const Ending& ending);

} // namespace reliability
