/*
 * Runs an operation in forked child processes, each on a new store file, and lets each child get
 * one write further than the one before. The parent waits for the child, reopens the file it left
 * and hands that to the caller's check, until a child exits with status 0.
 */
#include "kills_at_each_write.hpp"

#include "engine/prefs/active_store.hpp"
#include "engine/prefs/faulty_disk.hpp"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace menutest {

bool killAtEachWrite(const std::filesystem::path& file,
                     const std::function<void(engine::prefs::Store&)>& prepare,
                     const std::function<void()>& act,
                     const std::function<void(engine::prefs::Store& reopened, KilledRun run)>& check) {
    constexpr int kMostWrites = 200;
    for (int kill = 1; kill < kMostWrites; ++kill) {
        std::filesystem::remove(file);
        // A log left beside the file would belong to the previous run, not to the fresh store.
        std::filesystem::remove(file.string() + "-wal");
        engine::prefs::testing::FaultyDisk disk;
        // The child inherits a copy of unflushed output, which could then appear twice.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == -1) {
            ADD_FAILURE() << "fork failed";
            return false;
        }
        if (child == 0) {
            engine::prefs::Store fileStore = engine::prefs::Store::openFile(file);
            const engine::prefs::ActiveStoreScope scope(fileStore);
            prepare(fileStore);
            disk.killAtWrite(kill);
            act();
            // Skips destructors and exit handlers, so the child does not go on into the rest of
            // the test program.
            std::_Exit(0);
        }
        int status = 0;
        // A signal or an unexpected exit code means the child broke in another way, so its file
        // proves nothing about the kill.
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            (WEXITSTATUS(status) != 0 &&
             WEXITSTATUS(status) != engine::prefs::testing::FaultyDisk::kKilledAtWrite)) {
            ADD_FAILURE() << "the run to be killed at write " << kill << " ended otherwise, status "
                          << status;
            return false;
        }
        const bool finished = WEXITSTATUS(status) == 0;
        engine::prefs::Store reopened = engine::prefs::Store::openFile(file);
        const engine::prefs::ActiveStoreScope scope(reopened);
        check(reopened, {kill, finished});
        if (finished) {
            return true;
        }
    }
    return false;
}

} // namespace menutest
