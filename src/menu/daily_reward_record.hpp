#pragma once
// The daily-reward calendar's saved progress and its text form: one JSON object kept under the
// preference key "DailyRewardCalendar",
//   {"timeStamp":"2024-05-01T10:15:30Z","currentDay":3,"canClaim":false,"canRedeem":false}
// The parser is a pure function of the text and never throws, whatever the bytes.
#include "engine/platform/clock.hpp"

#include <optional>
#include <string>
#include <string_view>

struct DailyRewardRecord {
    static constexpr int kDays = 7; // slots 0..6

    // "timeStamp": when the last day was claimed, whole seconds, as UTC text; "" (none) before the first.
    std::optional<engine::platform::WallTime> lastClaim;
    // "currentDay": the slot claimed next, 0..6; after day 6 the cycle starts again at 0.
    int currentDay = 0;
    // "canClaim": currentDay is open. Once open it stays open until claimed, whatever the clock does.
    bool canClaim = true;
    // "canRedeem": a claim is being paid. Claims now save their record and payment in one transaction, so
    // it is true at load only in a record of an earlier version whose run ended in the middle of a claim.
    bool canRedeem = false;

    friend bool operator==(const DailyRewardRecord&, const DailyRewardRecord&) = default;
};

struct DailyRewardRecordParse {
    std::optional<DailyRewardRecord> record;
    std::string error; // why there is no record, e.g. "currentDay 9 is outside 0..6"
    // When only the time stamp is unusable: the rest of the record, without a last claim, so that the
    // player's day can be kept.
    std::optional<DailyRewardRecord> undated;
};

// Longer texts are refused unread; a record is about 90 bytes.
inline constexpr std::size_t kMaxDailyRewardRecordBytes = 4096;

// A record, or the reason the text is not one: not JSON, a missing or mistyped key, a day outside 0..6,
// a malformed time stamp or one outside the years 1970..2200 (then with the undated rest), or a calendar
// without a claim that is not open at day 0. Unknown keys are ignored.
DailyRewardRecordParse parseDailyRewardRecord(std::string_view text);
// The JSON text of a record; parseDailyRewardRecord gives the record back.
std::string dailyRewardRecordText(const DailyRewardRecord& record);

// "2024-05-01T10:15:30Z": UTC, truncated to whole seconds.
std::string timeStampText(engine::platform::WallTime time);
// The instant of such a text; nullopt for any other text, or a year outside 1970..2200.
std::optional<engine::platform::WallTime> parseTimeStamp(std::string_view text);
