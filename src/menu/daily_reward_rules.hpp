#pragma once
// The daily-reward calendar's rules, as pure functions of a record and the local clock (TZ applies).
//
// A claimed day closes the calendar until the next local calendar day, when the following day opens.
// If a whole local day passes without a claim after that (the clock is two or more local days past the
// last claim), the streak starts again at day 0. After day 6 the cycle starts again at day 0. An open day
// stays open until claimed. A last claim later than the clock (a clock moved back) counts as a claim made
// now, in the rules only: the current day stays closed and nothing resets while the clock is behind it,
// and the record keeps the claim's own time, so the day after the claim opens the next day as usual.
#include "menu/daily_reward_record.hpp"

#include <chrono>
#include <optional>
#include <string>

enum class DaySlotState { Claimable, NotYet, Claimed };

// The record as it stands at `now`.
DailyRewardRecord recordAt(DailyRewardRecord record, engine::platform::WallTime now);
// The record after claiming its open current day at `now` (whole seconds): the next day, closed.
DailyRewardRecord recordAfterClaim(DailyRewardRecord record, engine::platform::WallTime now);
// The state of slot `day` (0..6); NotYet for numbers outside.
DaySlotState slotState(const DailyRewardRecord& record, int day);
// When the current day opens (the local day after the last claim); nullopt while it is open.
std::optional<engine::platform::WallTime> nextOpening(const DailyRewardRecord& record);
// "hh:mm:ss", rounded up to the whole second, hours not wrapped at 24 ("37:00:00"); "00:00:00" for
// nothing left.
std::string countdownText(std::chrono::nanoseconds left);
