/*
 * Turns a DailyRewardRecord into JSON text and back. Reading refuses bad input in stages: length,
 * JSON syntax, key types, day range and last the time stamp. Every refusal comes back as a value
 * with its reason, through failure, rather than as an exception. The time stamp comes last so
 * that, when it alone is bad, the fields already checked can still be handed over as the undated
 * record.
 */
#include "menu/daily_reward_record.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace {

using engine::platform::WallTime;
using nlohmann::json;

// Wall times count nanoseconds in 64 bits, which ends in 2262: stay well inside.
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2200;

// Writer and parser share these keys. Changing one makes records already saved fail as having a
// missing key.
constexpr const char* kTimeStampKey = "timeStamp";
constexpr const char* kCurrentDayKey = "currentDay";
constexpr const char* kCanClaimKey = "canClaim";
constexpr const char* kCanRedeemKey = "canRedeem";

// Reads `count` decimal digits at `at`; -1 when any is not a digit.
int digits(std::string_view text, std::size_t at, std::size_t count) {
    // There is no bounds check here: the caller must ensure that `at + count` lies within the
    // text. Signs and spaces count as non-digits, so "+5" gives -1, while "05" gives 5.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// A value as it reads in the record, cut short for the log.
std::string shown(const json& value) {
    constexpr std::size_t kMaxShown = 40;
    // By default dump throws on bytes that are not valid UTF-8; the replace handler substitutes
    // them, so building an error message cannot throw for that reason.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > kMaxShown) {
        text.resize(kMaxShown);
        text += "...";
    }
    return text;
}

// Leaves both optionals empty. Only the time stamp branch of parseDailyRewardRecord fills
// `undated` afterwards.
DailyRewardRecordParse failure(std::string error) {
    return {std::nullopt, std::move(error), std::nullopt};
}

} // namespace

std::string timeStampText(WallTime time) {
    using namespace std::chrono;
    // floor rounds towards the past even before 1970, where a plain cast would round towards zero.
    // The time of day below therefore stays within 0..86399 seconds; 36930, for example, splits
    // into 10:15:30.
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto day = floor<days>(seconds);
    const year_month_day date(day);
    const hh_mm_ss clock(seconds - day);
    std::array<char, 32> buffer{};
    // A four-digit year gives 20 characters, exactly the length parseTimeStamp demands, so the
    // padding widths must stay as they are.
    std::snprintf(buffer.data(), buffer.size(), "%04d-%02u-%02uT%02d:%02d:%02dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
    return buffer.data();
}

std::optional<WallTime> parseTimeStamp(std::string_view text) {
    using namespace std::chrono;
    // YYYY-MM-DDTHH:MM:SSZ
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z') {
        return std::nullopt;
    }
    // The length test above keeps all these reads inside the text. A part with a non-digit becomes
    // -1 and is refused by the range test below.
    const int y = digits(text, 0, 4);
    const int mo = digits(text, 5, 2);
    const int d = digits(text, 8, 2);
    const int h = digits(text, 11, 2);
    const int mi = digits(text, 14, 2);
    const int s = digits(text, 17, 2);
    // Negative months and days must go before the casts to unsigned below. Months such as 13 and
    // days such as 0 or 31 pass here and are left to the calendar check. A leap second, written as
    // 60, is refused.
    if (y < kFirstYear || y > kLastYear || mo < 0 || d < 0 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
        s > 59) {
        return std::nullopt;
    }
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // Checks month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not.
    if (!date.ok()) {
        return std::nullopt;
    }
    return WallTime(sys_days(date) + hours(h) + minutes(mi) + seconds(s));
}

DailyRewardRecordParse parseDailyRewardRecord(std::string_view text) {
    if (text.size() > kMaxDailyRewardRecordBytes) {
        return failure("the record is " + std::to_string(text.size()) + " bytes long");
    }
    // The last argument turns exceptions off; a syntax error yields a discarded value instead,
    // which the next test catches.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        return failure("the record is not JSON");
    }
    if (!root.is_object()) {
        return failure("the record is not a JSON object");
    }
    const auto stamp = root.find(kTimeStampKey);
    const auto day = root.find(kCurrentDayKey);
    const auto canClaim = root.find(kCanClaimKey);
    const auto canRedeem = root.find(kCanRedeemKey);
    // The comparison with end() must come first in each of these tests, since a missing key leaves
    // an iterator that may not be dereferenced.
    if (stamp == root.end() || !stamp->is_string()) {
        return failure("timeStamp is missing or not a text");
    }
    // Only numbers written as integers count: 3 passes, 3.0 is refused.
    if (day == root.end() || !day->is_number_integer()) {
        return failure("currentDay is missing or not an integer");
    }
    if (canClaim == root.end() || !canClaim->is_boolean() || canRedeem == root.end() ||
        !canRedeem->is_boolean()) {
        return failure("canClaim or canRedeem is missing or not a flag");
    }

    DailyRewardRecord record;
    // Unsigned values above the int64 range read as negative here and are refused with the rest.
    const std::int64_t dayNumber = day->get<std::int64_t>();
    if (dayNumber < 0 || dayNumber >= DailyRewardRecord::kDays) {
        return failure("currentDay " + shown(*day) + " is outside 0..6");
    }
    record.currentDay = static_cast<int>(dayNumber);
    record.canClaim = canClaim->get<bool>();
    record.canRedeem = canRedeem->get<bool>();
    // Borrows the string held by `root`, without a copy; it is valid as long as `root` is.
    const std::string& stampText = stamp->get_ref<const std::string&>();
    if (stampText.empty()) {
        // Without a last claim, recordAt puts the calendar at day 0 and open, so a record that
        // says otherwise contradicts itself and is refused whole, with no undated part.
        if (record.currentDay != 0 || !record.canClaim) {
            return failure("a calendar without a claim must be open at day 0");
        }
        return {record, {}, std::nullopt};
    }
    record.lastClaim = parseTimeStamp(stampText);
    if (!record.lastClaim) {
        DailyRewardRecordParse undated =
            failure("timeStamp " + shown(*stamp) + " is not a UTC time of 1970..2200");
        // `record` has its day and flags checked by now, and the failed parse left its lastClaim
        // empty.
        undated.undated = record;
        return undated;
    }
    return {record, {}, std::nullopt};
}

std::string dailyRewardRecordText(const DailyRewardRecord& record) {
    json root = json::object();
    // No claim is written as an empty text, which the parser reads back as none. A claim time
    // comes back equal only if it is in whole seconds, as recordAfterClaim makes it, and within
    // the years the parser accepts.
    root[kTimeStampKey] = record.lastClaim ? timeStampText(*record.lastClaim) : std::string();
    root[kCurrentDayKey] = record.currentDay;
    root[kCanClaimKey] = record.canClaim;
    root[kCanRedeemKey] = record.canRedeem;
    return root.dump();
}
