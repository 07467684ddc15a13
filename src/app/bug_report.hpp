#pragma once
// The window's bug-report key (savedBugReportKey(), F8 unless the player rebound it in the controls
// panel): saves the last kBugReportSeconds of the running game as a recording in
// "<data dir>/bug-reports/", which `dronepatrol --replay FILE` plays back.
#include <filesystem>
#include <optional>

namespace app {

class Session;

inline constexpr double kBugReportSeconds = 60.0;

// Writes the report ("bug-report-<UTC time>.dprec") and logs where; nullopt (with a warning) when it
// cannot be written or the session keeps no recording.
std::optional<std::filesystem::path> saveBugReport(Session& session);

} // namespace app
