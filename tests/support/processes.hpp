#pragma once
// Processes for tests of what a program does when it finds another's traces.
#include <cstdlib>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

// The id of a process that has ended and been reaped: what a holder that died leaves in a lock file.
inline std::string deadProcessId() {
    const pid_t child = ::fork();
    if (child == 0) {
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return std::to_string(child);
}

} // namespace test
