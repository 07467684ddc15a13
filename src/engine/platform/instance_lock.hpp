#pragma once
// One running game per data directory. The holder keeps an exclusive lock (flock, so a crash or a kill
// never leaves a stale lock) on the directory itself, which no one can delete or replace under it, and
// on the file "dronepatrol.lock" in it, which holds the holder's process id for the message a second
// game gives. A lock file that cannot be opened (a directory, a link, a file without permissions) is
// replaced when the folder allows it. While the game runs, check() makes sure the file at the path is
// still the one it holds and puts a new one there when it was deleted or replaced.
#include <filesystem>
#include <string>

namespace engine::platform {

class InstanceLock {
public:
    enum class Outcome {
        Acquired,      // this process is the only game on the directory
        HeldElsewhere, // another process holds the lock; nothing was changed
        Unavailable,   // no lock can be taken here; see detail() and problem()
    };

    static constexpr const char* kFileName = "dronepatrol.lock";

    // Takes the lock of `directory`, which must exist. Never waits.
    static InstanceLock acquire(const std::filesystem::path& directory);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    Outcome outcome() const { return outcome_; }
    // HeldElsewhere: the id of the live process holding it ("" when the file names none that runs);
    // Unavailable: why the lock could not be taken.
    const std::string& detail() const { return detail_; }
    // Unavailable: the reason in words for the player ("the save folder cannot be written").
    const std::string& problem() const { return problem_; }

    enum class Check {
        Held,          // the file at the path is the one held (or nothing is held)
        Retaken,       // it had been deleted or replaced; a new one is held and names this process
        HeldElsewhere, // it was replaced by one another process holds; detail() gives its id
        NotRestored,   // it is gone and cannot be put back now; the directory stays locked
    };
    // A cheap comparison of the held file with the one at the path (an fstat and a stat).
    Check check();

private:
    InstanceLock(std::filesystem::path file, int directory, int descriptor, Outcome outcome,
                 std::string detail, std::string problem);

    std::filesystem::path file_;
    int directory_ = -1;
    int descriptor_ = -1;
    Outcome outcome_ = Outcome::Unavailable;
    std::string detail_;
    std::string problem_;
};

} // namespace engine::platform
