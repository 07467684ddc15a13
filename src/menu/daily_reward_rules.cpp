/*
 * Works out how the calendar moves with time and claims. The functions take the record and the
 * time as arguments and keep no state, so the caller has to store what recordAt and
 * recordAfterClaim return. currentDay and canClaim together decide what each slot shows, and
 * lastClaim decides when a closed day opens.
 */
#include "menu/daily_reward_rules.hpp"

#include <algorithm>
#include <array>
#include <cstdio>

using engine::platform::WallTime;

DailyRewardRecord recordAt(DailyRewardRecord record, WallTime now) {
    if (!record.lastClaim) {
        record.currentDay = 0;
        record.canClaim = true;
        return record;
    }
    // A claim later than the clock counts as made now, here only: the record keeps its time, so the
    // streak is still there when the clock comes back.
    const WallTime claimed = std::min(*record.lastClaim, now);
    // Counts calendar dates, not spans of 24 hours: a claim at 23:59 is one day old at 00:01. The
    // min above keeps the count from going negative.
    const int days = engine::platform::daysBetween(engine::platform::localDateOf(claimed),
                                                   engine::platform::localDateOf(now));
    if (days >= 2) {
        record.currentDay = 0;
        record.canClaim = true;
    } else if (days == 1) {
        // Only the flag changes, as recordAfterClaim has already moved currentDay on. On the day
        // of the claim neither branch runs and the record stays as it was.
        record.canClaim = true;
    }
    return record;
}

DailyRewardRecord recordAfterClaim(DailyRewardRecord record, WallTime now) {
    record.lastClaim = std::chrono::floor<std::chrono::seconds>(now);
    // Day 2 leads to 3, and day 6 wraps to (6 + 1) % 7 = 0.
    record.currentDay = (record.currentDay + 1) % DailyRewardRecord::kDays;
    record.canClaim = false;
    return record;
}

DaySlotState slotState(const DailyRewardRecord& record, int day) {
    if (day < 0 || day >= DailyRewardRecord::kDays) {
        return DaySlotState::NotYet;
    }
    // Claimed slots are not stored but follow from currentDay: at 3, slots 0..2 read as claimed.
    // Once day 6 is claimed currentDay is 0, so no slot does.
    if (day < record.currentDay) {
        return DaySlotState::Claimed;
    }
    if (day == record.currentDay && record.canClaim) {
        return DaySlotState::Claimable;
    }
    return DaySlotState::NotYet;
}

std::optional<WallTime> nextOpening(const DailyRewardRecord& record) {
    if (record.canClaim || !record.lastClaim) {
        return std::nullopt;
    }
    return engine::platform::startOfNextLocalDay(*record.lastClaim);
}

std::string countdownText(std::chrono::nanoseconds left) {
    using namespace std::chrono;
    // Rounding up keeps "00:00:01" on show until the time has really run out. 45296 seconds give
    // 12:34:56.
    const long long total = left > nanoseconds::zero() ? ceil<seconds>(left).count() : 0;
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                  total % 60);
    return buffer.data();
}
