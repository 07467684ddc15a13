#pragma once
// Running part of a test where file permissions bind, also when the suite runs as root (CI).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

// Runs `body` where file permissions bind: directly for an ordinary user; for root in a child process
// that gives `directory` (and what is in it) to the user nobody and becomes nobody first. The body's test
// failures, printed by the child, fail the calling test.
inline void runAsOrdinaryUser(const std::filesystem::path& directory, const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t nobody = 65534;
    namespace fs = std::filesystem;
    // The test's temporary directory may be closed to others by the umask.
    fs::permissions(directory.parent_path(), fs::perms::others_exec, fs::perm_options::add);
    ASSERT_EQ(::chown(directory.c_str(), nobody, nobody), 0);
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
        ASSERT_EQ(::lchown(entry.path().c_str(), nobody, nobody), 0);
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
            std::_Exit(2);
        }
        body();
        std::fflush(nullptr);
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged child ended with signal " << WTERMSIG(status);
    EXPECT_NE(WEXITSTATUS(status), 2) << "could not become the user nobody";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the test failed as the user nobody (its output is above)";
}

} // namespace test
