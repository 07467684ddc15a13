#pragma once
// The bug-report key of the window (F8 unless the player chose another, saved under
// "Controls.BugReport" as a key name such as "F7"): saves the last kBugReportSeconds of the running
// game as a recording in "<data dir>/bug-reports/", which `dronepatrol --replay FILE` plays back.
#include "engine/input/key.hpp"

#include <filesystem>
#include <optional>

namespace engine::prefs {
class Store;
}

namespace app {

class Session;

inline constexpr double kBugReportSeconds = 60.0;
inline constexpr const char* kBugReportKeyPreference = "Controls.BugReport";
inline constexpr engine::Key kDefaultBugReportKey = engine::Key::F8;

// The saved key, or F8 when none (or an unknown name) is saved.
engine::Key bugReportKey(const engine::prefs::Store& store);

// Writes the report ("bug-report-<UTC time>.dprec") and logs where; nullopt (with a warning) when it
// cannot be written or the session keeps no recording.
std::optional<std::filesystem::path> saveBugReport(Session& session);

} // namespace app
