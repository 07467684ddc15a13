/*
 * Starts a program with fork and exec, passes on its piped output line by line, and turns its wait
 * status into an Ending. The pid doubles as the state: it is positive while a child is still to be
 * reaped and -1 otherwise, and kill(), wait() and waitFor() do nothing when it is not positive.
 * Reading is independent of that state, so lines left in the pipe can still be fetched after the
 * child has been killed and reaped.
 */
#include "child_process.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace reliability {
namespace {

// A status that is neither an exit nor a signal leaves the defaults, which describe() words as
// "not started".
Ending endingOf(int status) {
    Ending ending;
    if (WIFEXITED(status)) {
        ending.exited = true;
        ending.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        ending.signal = WTERMSIG(status);
    }
    return ending;
}

// Only async-signal-safe calls between fork and exec: everything is prepared before the fork.
[[noreturn]] void becomeProgram(const char* program, char* const* argv, const char* outputFile, int pipeWrite,
                                const LaunchOptions& options, gid_t group) {
    // Opened before the user is switched, so the other user needs no right to write the log.
    // Appending lets several launches share one file.
    const int output = ::open(outputFile, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (output < 0) {
        _exit(kCannotExecute);
    }
    ::dup2(output, STDERR_FILENO);
    ::dup2(pipeWrite >= 0 ? pipeWrite : output, STDOUT_FILENO);
    const int input = ::open("/dev/null", O_RDONLY);
    if (input >= 0) {
        ::dup2(input, STDIN_FILENO);
    }
    if (options.user) {
        // The order matters: once setuid() has given up root, the groups could no longer be
        // changed. Any failure stops the launch rather than running the program with the wrong
        // rights.
        if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(*options.user) != 0) {
            _exit(kCannotExecute);
        }
    }
    ::execv(program, argv);
    // _exit() skips the exit handlers and stdio buffers inherited from the parent, which would
    // otherwise run or be flushed twice. The codes follow the shell: 126 for not permitted, 127
    // for other exec failures.
    _exit(errno == EACCES ? kCannotExecute : 127);
}

} // namespace

ChildProcess ChildProcess::launch(const std::filesystem::path& program, const LaunchOptions& options) {
    const std::string programText = program.string();
    const std::string outputText = options.outputFile.string();
    std::vector<std::string> words{programText};
    words.insert(words.end(), options.arguments.begin(), options.arguments.end());
    // Points into the strings of words, which must therefore not change or grow until the child
    // has called exec.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    gid_t group = 0;
    if (options.user) {
        const passwd* entry = ::getpwuid(*options.user);
        // A user without a passwd entry gets the group of the same number: uid 5000 runs with gid
        // 5000.
        group = entry != nullptr ? entry->pw_gid : static_cast<gid_t>(*options.user);
    }

    int pipeEnds[2] = {-1, -1};
    // Close-on-exec keeps these ends out of other programs started meanwhile; a stray copy of the
    // write end would keep readLine() from ever seeing the end.
    if (options.pipeStdout && ::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return ChildProcess();
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Both ends are close-on-exec; dup2 clears it on the copy that becomes stdout.
        becomeProgram(programText.c_str(), argv.data(), outputText.c_str(), pipeEnds[1], options, group);
    }
    // The parent must drop its write end too, or read() would block forever after the child has
    // gone.
    if (pipeEnds[1] >= 0) {
        ::close(pipeEnds[1]);
    }
    ChildProcess child;
    if (pid < 0) {
        if (pipeEnds[0] >= 0) {
            ::close(pipeEnds[0]);
        }
        return child;
    }
    child.pid_ = pid;
    child.pipe_ = pipeEnds[0];
    return child;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), pipe_(other.pipe_), pending_(std::move(other.pending_)) {
    // The emptied source then neither kills the child nor closes the pipe in its destructor.
    other.pid_ = -1;
    other.pipe_ = -1;
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        // Killing first keeps the wait short; waiting then removes the zombie.
        kill();
        wait();
    }
    if (pipe_ >= 0) {
        ::close(pipe_);
    }
}

std::optional<std::string> ChildProcess::readLine() {
    for (;;) {
        // Buffered text is searched before reading again. If one read brings "coins 5\ncoi", this
        // call returns "coins 5" and "coi" waits for the rest of its line.
        if (const std::size_t end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        if (pipe_ < 0) {
            return std::nullopt;
        }
        char buffer[4096];
        const ssize_t got = ::read(pipe_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            // A line cut short by the program's end is no report.
            return std::nullopt;
        }
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

void ChildProcess::kill() {
    // The guard is vital: kill() with pid -1 would signal every process the caller may signal. The
    // pid is kept, so wait() must still follow.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
    }
}

Ending ChildProcess::wait() {
    if (pid_ <= 0) {
        return {};
    }
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // A reaped pid may be reused by the system, so it is forgotten at once. A second wait()
    // returns a default Ending.
    pid_ = -1;
    return endingOf(status);
}

Ending ChildProcess::waitFor(std::chrono::milliseconds limit) {
    if (pid_ <= 0) {
        return {};
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        // Polled before the deadline is checked, so a child that has already ended is reported
        // properly even with a limit of zero. The pipe is not drained here: a child that fills it
        // blocks until the limit.
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            return endingOf(status);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            kill();
            Ending ending = wait();
            ending.timedOut = true;
            return ending;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

Ending runToEnd(const std::filesystem::path& program, const LaunchOptions& options,
                std::chrono::milliseconds limit) {
    ChildProcess child = ChildProcess::launch(program, options);
    return child.waitFor(limit);
}

std::string describe(const Ending& ending) {
    // Tested first, because a timed-out child also carries the signal that killed it.
    if (ending.timedOut) {
        return "killed after its time ran out";
    }
    if (ending.exited) {
        return "exit code " + std::to_string(ending.exitCode);
    }
    if (ending.signal != 0) {
        return "signal " + std::to_string(ending.signal);
    }
    return "not started";
}

} // namespace reliability
