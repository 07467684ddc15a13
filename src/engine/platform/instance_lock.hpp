#pragma once
// One running game per data directory: an exclusive lock on the file "dronepatrol.lock" in it, held
// while the InstanceLock lives and released by the system however the process ends (flock, so a crash
// or a kill never leaves a stale lock). The file holds the holder's process id, for the message a
// second instance gives.
#include <filesystem>
#include <string>

namespace engine::platform {

class InstanceLock {
public:
    enum class Outcome {
        Acquired,      // this process is the only game on the directory
        HeldElsewhere, // another process holds the lock; nothing was changed
        Unavailable,   // no lock can be taken here (the folder cannot be written); see detail()
    };

    static constexpr const char* kFileName = "dronepatrol.lock";

    // Takes the lock of `directory`, which must exist. Never waits.
    static InstanceLock acquire(const std::filesystem::path& directory);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    ~InstanceLock();

    Outcome outcome() const { return outcome_; }
    // HeldElsewhere: the other process's id as its lock file gives it ("" when unknown);
    // Unavailable: why the lock could not be taken.
    const std::string& detail() const { return detail_; }

private:
    InstanceLock(int descriptor, Outcome outcome, std::string detail);

    [[maybe_unused]] int descriptor_ = -1; // the lock file; the browser build has none
    Outcome outcome_ = Outcome::Unavailable;
    std::string detail_;
};

} // namespace engine::platform
