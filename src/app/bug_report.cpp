/*
 * Takes the last stretch of the session's recording as one block of bytes and writes it to a file
 * stamped with the time. Each step that fails logs its reason as a warning and ends the save with
 * nullopt, so the game carries on without a report.
 */
#include "app/bug_report.hpp"

#include "app/session.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/data_directory.hpp"
#include "engine/platform/safe_file_write.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace app {
namespace {

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // Eight digits, a hyphen and six digits make 15 characters plus the terminator, well within
    // the 32.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

} // namespace

std::optional<std::filesystem::path> saveBugReport(Session& session) {
    const std::string report =
        session.recorder() ? session.recorder()->bugReport(kBugReportSeconds) : std::string();
    // An absent recorder and an empty report both arrive here as an empty string, so one check
    // covers them before any directory is made.
    if (report.empty()) {
        engine::log::warning("No bug report: this run keeps no recording");
        return std::nullopt;
    }
    const std::filesystem::path directory = session.dataDirectory() / "bug-reports";
    std::string error;
    if (!engine::platform::ensureDirectory(directory, error)) {
        engine::log::warning("No bug report: " + error);
        return std::nullopt;
    }
    const std::filesystem::path file = directory / ("bug-report-" + utcStamp() + ".dprec");
    if (!engine::platform::writeFileSafely(file, report, error)) {
        engine::log::warning("No bug report: " + error);
        return std::nullopt;
    }
    engine::log::info("Bug report saved: " + file.string());
    return file;
}

} // namespace app
