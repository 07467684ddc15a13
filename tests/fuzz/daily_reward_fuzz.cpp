// The daily-reward record parser: any bytes give a record in range, which writes back to the same
// record, or a reason (with the rest of the record in range when only its time stamp failed); a time
// stamp that parses writes back to the same instant.
#include "fuzz_check.hpp"
#include "menu/daily_reward_record.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DailyRewardRecordParse parsed = parseDailyRewardRecord(text);
    if (parsed.record) {
        const DailyRewardRecord& record = *parsed.record;
        FUZZ_CHECK(parsed.error.empty());
        FUZZ_CHECK(record.currentDay >= 0 && record.currentDay < DailyRewardRecord::kDays);
        const DailyRewardRecordParse again = parseDailyRewardRecord(dailyRewardRecordText(record));
        FUZZ_CHECK(again.record && *again.record == record);
    } else {
        FUZZ_CHECK(!parsed.error.empty());
    }
    if (parsed.undated) {
        FUZZ_CHECK(!parsed.record && !parsed.undated->lastClaim);
        FUZZ_CHECK(parsed.undated->currentDay >= 0 && parsed.undated->currentDay < DailyRewardRecord::kDays);
    }
    if (const auto time = parseTimeStamp(text)) {
        FUZZ_CHECK(parseTimeStamp(timeStampText(*time)) == time);
    }
    return 0;
}
