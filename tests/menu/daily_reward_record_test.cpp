/*
 * Checks the text form of the daily reward record, its time stamps and the countdown display.
 * Records are written and parsed back, then malformed texts go through the parser to pin the
 * reason given for each and the case in which part of the record survives. The time stamp and
 * countdown tests work from tables of inputs in the same way. The tests share no state; utc()
 * turns literals into times for them.
 */
#include "menu/daily_reward_record.hpp"
#include "menu/daily_reward_rules.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Goes through the parser under test, so a literal that parser rejects makes value() throw and
// fails the test using it.
engine::platform::WallTime utc(const char* text) {
    return parseTimeStamp(text).value();
}

TEST(DailyRewardRecordText, ReadsBackWhatItWrites) {
    // The default record has no time stamp, which is written as an empty string and has to come
    // back as absent. The dated ones sit on the edges: 1970 begins the accepted range and the last
    // second of 2200 ends it, and the days include both 0 and 6.
    const std::vector<DailyRewardRecord> records = {
        DailyRewardRecord{},
        {utc("2024-05-01T10:15:30Z"), 3, false, false},
        {utc("1970-01-01T00:00:00Z"), 6, true, false},
        {utc("2200-12-31T23:59:59Z"), 0, false, true},
    };
    for (const DailyRewardRecord& record : records) {
        const std::string text = dailyRewardRecordText(record);
        const DailyRewardRecordParse parsed = parseDailyRewardRecord(text);
        ASSERT_TRUE(parsed.record) << text << ": " << parsed.error;
        EXPECT_EQ(*parsed.record, record) << text;
    }
}

TEST(DailyRewardRecordText, WritesTheFourKeys) {
    // Compares the exact text, so the alphabetical key order and the absence of spaces are pinned
    // as well.
    EXPECT_EQ(dailyRewardRecordText({utc("2024-05-01T10:15:30Z"), 3, false, true}),
              R"({"canClaim":false,"canRedeem":true,"currentDay":3,"timeStamp":"2024-05-01T10:15:30Z"})");
    EXPECT_EQ(dailyRewardRecordText({}),
              R"({"canClaim":true,"canRedeem":false,"currentDay":0,"timeStamp":""})");
}

TEST(DailyRewardRecordText, IgnoresUnknownKeysAndKeyOrder) {
    const DailyRewardRecordParse parsed = parseDailyRewardRecord(
        R"({"version":2,"canRedeem":false,"currentDay":2,"timeStamp":"2024-05-01T10:15:30Z","canClaim":true})");
    ASSERT_TRUE(parsed.record) << parsed.error;
    EXPECT_EQ(parsed.record->currentDay, 2);
    EXPECT_TRUE(parsed.record->canClaim);
}

struct BadText {
    std::string text;
    const char* error; // part of the reason given
};

TEST(DailyRewardRecordText, RefusesWhatIsNotARecordWithAReason) {
    // Completes a text cut after currentDay with two valid flags, so that the fault lies in what
    // comes before.
    const std::string tail = R"(,"canClaim":false,"canRedeem":false})";
    // Cut to 32 bits, -9223372036854775808 would become 0 and pass for a valid day, so the range
    // has to be checked on the full number. The size limit is 4096 bytes, one less than the blank
    // text; the 2000 nested brackets take 4000 bytes and therefore reach the parser.
    const std::vector<BadText> cases = {
        {"", "not JSON"},
        {"\xff\xfe", "not JSON"},
        {"{\"timeStamp\":\"\xff\"}", "not JSON"}, // invalid UTF-8 inside a string
        {"null", "not a JSON object"},
        {"42", "not a JSON object"},
        {R"({"currentDay":1,"canClaim":false,"canRedeem":false})", "timeStamp is missing"},
        {R"({"timeStamp":7,"currentDay":1,"canClaim":false,"canRedeem":false})", "timeStamp is missing"},
        {R"({"timeStamp":"2024-05-01T10:15:30Z","canClaim":false,"canRedeem":false})",
         "currentDay is missing"},
        {R"({"timeStamp":"2024-05-01T10:15:30Z","currentDay":7)" + tail, "currentDay 7 is outside"},
        {R"({"timeStamp":"2024-05-01T10:15:30Z","currentDay":18446744073709551615)" + tail, "outside 0..6"},
        {R"({"timeStamp":"2024-05-01T10:15:30Z","currentDay":-9223372036854775808)" + tail, "outside 0..6"},
        {R"({"timeStamp":"2024-05-01T10:15:30Z","currentDay":2,"canClaim":null,"canRedeem":false})",
         "not a flag"},
        {R"({"timeStamp":"2024-05-01T10:15:30","currentDay":2)" + tail, "is not a UTC time"},
        {R"({"timeStamp":"1969-12-31T23:59:59Z","currentDay":2)" + tail, "is not a UTC time"},
        {R"({"timeStamp":"2201-01-01T00:00:00Z","currentDay":2)" + tail, "is not a UTC time"},
        {R"({"timeStamp":"9999-12-31T23:59:59Z","currentDay":2)" + tail, "is not a UTC time"},
        {R"({"timeStamp":")" + std::string(200, 'x') + R"(","currentDay":2)" + tail, "xxx..."},
        {R"({"timeStamp":"","currentDay":2,"canClaim":true,"canRedeem":false})", "without a claim"},
        {std::string(kMaxDailyRewardRecordBytes + 1, ' '), "4097 bytes"},
        {std::string(2000, '[') + std::string(2000, ']'), "not a JSON object"},
    };
    for (const BadText& c : cases) {
        const DailyRewardRecordParse parsed = parseDailyRewardRecord(c.text);
        EXPECT_FALSE(parsed.record) << c.text.substr(0, 80);
        // The opening quote decides: "timeStamp is missing" has none, so a missing or non-string
        // stamp must leave no partial record.
        EXPECT_EQ(parsed.undated.has_value(), parsed.error.starts_with("timeStamp \""))
            << "only an unusable time stamp leaves the rest of the record: " << c.text.substr(0, 80);
        EXPECT_NE(parsed.error.find(c.error), std::string::npos)
            << c.text.substr(0, 80) << " gave \"" << parsed.error << "\"";
    }
}

TEST(DailyRewardRecordText, AnUnusableTimeStampLeavesTheRestOfTheRecord) {
    // This stamp is well formed but one second past the last accepted time. The day and both flags
    // come back undated, while record stays empty so that the remainder does not pass for a full
    // parse.
    const DailyRewardRecordParse parsed = parseDailyRewardRecord(
        R"({"timeStamp":"2201-01-01T00:00:00Z","currentDay":4,"canClaim":true,"canRedeem":true})");
    ASSERT_TRUE(parsed.undated) << parsed.error;
    EXPECT_EQ(*parsed.undated, (DailyRewardRecord{std::nullopt, 4, true, true}));
    EXPECT_FALSE(parsed.record);
}

struct StampCase {
    const char* text;
    bool valid;
};

TEST(DailyRewardTimeStamp, AcceptsOnlyWholeValidUtcTimes) {
    // 2024 is a leap year and 2023 is not, so 29 February separates them. The other rows refuse
    // fields out of range, a leap second, lower-case letters, an offset in place of Z, a missing
    // digit, a leading space and a letter among the digits.
    const std::vector<StampCase> cases = {
        {"2024-02-29T12:00:00Z", true},  {"2023-02-29T12:00:00Z", false},  {"2024-04-31T12:00:00Z", false},
        {"2024-13-01T12:00:00Z", false}, {"2024-00-10T12:00:00Z", false},  {"2024-05-00T12:00:00Z", false},
        {"2024-05-01T24:00:00Z", false}, {"2024-05-01T23:60:00Z", false},  {"2024-05-01T23:59:60Z", false},
        {"2024-05-01t10:00:00Z", false}, {"2024-05-01T10:00:00z", false},  {"2024-05-01T10:00:00+00", false},
        {"2024-5-01T10:00:00Z", false},  {" 2024-05-01T10:00:00Z", false}, {"2024-05-01T10:00:0xZ", false},
    };
    for (const StampCase& c : cases) {
        EXPECT_EQ(parseTimeStamp(c.text).has_value(), c.valid) << c.text;
    }
}

TEST(DailyRewardTimeStamp, WritesWholeSecondsInUtc) {
    // The fraction is dropped, not rounded: 10:15:30.999 is still written as 10:15:30.
    EXPECT_EQ(timeStampText(utc("2024-05-01T10:15:30Z") + 999ms), "2024-05-01T10:15:30Z");
    EXPECT_EQ(timeStampText(utc("1999-12-31T23:59:59Z")), "1999-12-31T23:59:59Z");
}

struct CountdownCase {
    std::chrono::nanoseconds left;
    const char* text;
};

TEST(DailyRewardCountdown, RoundsUpToTheSecondAndKeepsCountingHoursPastADay) {
    // A started second counts as a whole one: 1 ns shows as 1 s, and 3599.5 s becomes 3600 s,
    // "01:00:00". Time already past shows as zero, and hours grow to three digits at 100.
    const std::vector<CountdownCase> cases = {
        {0s, "00:00:00"},  {-5s, "00:00:00"},       {1ns, "00:00:01"},
        {59s, "00:00:59"}, {3599500ms, "01:00:00"}, {14h + 5min + 9s, "14:05:09"},
        {37h, "37:00:00"}, {100h, "100:00:00"},
    };
    for (const CountdownCase& c : cases) {
        EXPECT_EQ(countdownText(c.left), c.text) << c.left.count() << " ns";
    }
}

} // namespace
