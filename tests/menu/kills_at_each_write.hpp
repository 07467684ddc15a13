#pragma once
// Kills an operation at each of its writes to a store file in turn, the way a crash or a power cut
// would, until one run of it ends by itself.
#include "engine/prefs/store.hpp"

#include <filesystem>
#include <functional>

namespace menutest {

struct KilledRun {
    int kill = 0;          // the write the run was to be killed at, from 1
    bool finished = false; // the run reached its end before that write
};

// For kill = 1, 2, ...: in a child process, on a fresh store file `file` made the active store,
// `prepare` sets the scene up (its writes are never killed), then `act` runs and is killed at its
// kill-th write; `check` then looks at the file, reopened. Stops after the first run that finishes;
// false when none did within 200 writes. The child's gtest assertions do not reach the test: `check`
// is the place for them.
bool killAtEachWrite(const std::filesystem::path& file,
                     const std::function<void(engine::prefs::Store&)>& prepare,
                     const std::function<void()>& act,
                     const std::function<void(engine::prefs::Store& reopened, KilledRun run)>& check);

} // namespace menutest
