/*
 * Turns wall times into local calendar days and back, leaving time zone rules to the C library.
 */
#include "engine/platform/clock.hpp"

#include <ctime>

namespace engine::platform {

LocalDate localDateOf(WallTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int daysBetween(LocalDate from, LocalDate to) {
    using namespace std::chrono;
    // Counts calendar days, not hours, so a day of 23 or 25 hours is still one: 28 February to 1
    // March 2024 gives 2.
    const sys_days a = year_month_day(year(from.year), month(static_cast<unsigned>(from.month)),
                                      day(static_cast<unsigned>(from.day)));
    const sys_days b = year_month_day(year(to.year), month(static_cast<unsigned>(to.month)),
                                      day(static_cast<unsigned>(to.day)));
    return static_cast<int>((b - a).count());
}

WallTime startOfNextLocalDay(WallTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    // May become 32; mktime carries it into the next month.
    local.tm_mday += 1;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Lets mktime decide whether daylight saving applies at that midnight.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

} // namespace engine::platform
