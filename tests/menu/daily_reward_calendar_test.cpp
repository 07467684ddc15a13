/*
 * Checks when each daily reward opens, what it pays and what is kept in the store between starts.
 * A test sets the clock or plants a stored record first, because opening builds the calendar from
 * both. It then moves the clock, presses slots and compares the slot letters, the coins, the
 * countdown, the stored text and the log. The first half covers days and payments, the second half
 * damaged, interrupted and oddly dated records, and a claim killed at each of its writes.
 */
#include "calendar_fixture.hpp"
#include "game/data.hpp"
#include "kills_at_each_write.hpp"
#include "menu/daily_reward_record.hpp"
#include "support/temp_dir.hpp"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using menutest::DailyRewardCalendarTest;

constexpr int kLook = -1; // a step that only looks at the calendar

// Slot n pays 100 * (n + 1) coins for the first six slots, so an unbroken streak gives balances of
// 100, 300, 600, 1000, 1500 and 2100. The seventh slot adds no coins.
struct Step {
    const char* time; // UTC
    int claim;        // the slot pressed, or kLook
    const char* slots;
    int coins;             // balance after the step
    const char* countdown; // the countdown text after the step
};

struct Scenario {
    const char* what;
    std::vector<Step> steps;
    // Makes GoogleTest print the scenario's name in place of its raw bytes.
    friend void PrintTo(const Scenario& s, std::ostream* out) { *out << s.what; }
};

class DailyRewardCalendarDays : public DailyRewardCalendarTest,
                                public ::testing::WithParamInterface<Scenario> {};

// A claim closes the calendar until the next local midnight. The slot that opens then stays open
// for that one day, and if the day passes unclaimed the streak starts again at slot 0 while the
// coins already paid remain. Claimed on 2 May, the next slot is open through 3 May, and at
// midnight on 4 May the row reads "A------".
TEST_P(DailyRewardCalendarDays, OpensClaimsAndRestartsByTheLocalCalendar) {
    // The calendar looks at the clock while it opens, so the first step's time has to be in place
    // already.
    clock->set(menutest::at(GetParam().steps.front().time));
    openCalendar();
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        const Step& step = GetParam().steps[i];
        SCOPED_TRACE("step " + std::to_string(i) + " at " + step.time);
        setClock(step.time);
        if (step.claim != kLook) {
            // No frame runs between the press and the checks, so a claim has to update the slots,
            // the coins and the countdown by itself.
            claim(step.claim);
        }
        EXPECT_EQ(slots(), step.slots);
        EXPECT_EQ(Data::Coins(), step.coins);
        EXPECT_EQ(countdown(), step.countdown);
    }
}

// The countdown runs to the local midnight that opens the next slot and is empty while a slot is
// open. A claim at 10:00 shows 14:00:00, and one at midnight exactly shows 24:00:00. Hours are not
// split into days: from noon on 1 April to midnight on 6 May are 34.5 days, shown as 828:00:00. In
// the last scenario the claim is made with the clock set back, and its 14 hours run from 10:00 on
// 20 April, so that claim counts from the clock's current date.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, DailyRewardCalendarDays,
    ::testing::Values(Scenario{"next_local_day",
                               {
                                   {"2024-05-01T10:00:00Z", kLook, "A------", 0, ""},
                                   {"2024-05-01T10:00:00Z", 0, "X------", 100, "Next Reward In 14:00:00"},
                                   // The same day again, and the next slot before its day: nothing.
                                   {"2024-05-01T10:00:00Z", 0, "X------", 100, "Next Reward In 14:00:00"},
                                   {"2024-05-01T23:59:59Z", 1, "X------", 100, "Next Reward In 00:00:01"},
                                   {"2024-05-02T00:00:00Z", kLook, "XA-----", 100, ""},
                                   {"2024-05-02T08:00:00Z", 1, "XX-----", 300, "Next Reward In 16:00:00"},
                                   // A later slot is never claimable out of turn.
                                   {"2024-05-03T08:00:00Z", 4, "XXA----", 300, ""},
                               }},
                      Scenario{"late_claim_opens_at_midnight",
                               {
                                   {"2024-05-01T23:30:00Z", 0, "X------", 100, "Next Reward In 00:30:00"},
                                   {"2024-05-02T00:00:00Z", 1, "XX-----", 300, "Next Reward In 24:00:00"},
                               }},
                      Scenario{"open_day_waits_through_its_day",
                               {
                                   {"2024-05-01T10:00:00Z", 0, "X------", 100, "Next Reward In 14:00:00"},
                                   {"2024-05-02T23:59:59Z", kLook, "XA-----", 100, ""},
                                   {"2024-05-02T23:59:59Z", 1, "XX-----", 300, "Next Reward In 00:00:01"},
                               }},
                      Scenario{"missed_day_restarts_the_streak",
                               {
                                   {"2024-05-01T10:00:00Z", 0, "X------", 100, "Next Reward In 14:00:00"},
                                   {"2024-05-02T10:00:00Z", 1, "XX-----", 300, "Next Reward In 14:00:00"},
                                   {"2024-05-04T00:00:00Z", kLook, "A------", 300, ""},
                                   {"2024-05-04T00:00:00Z", 0, "X------", 400, "Next Reward In 24:00:00"},
                               }},
                      Scenario{"seventh_day_then_a_new_cycle",
                               {
                                   {"2024-05-01T09:00:00Z", 0, "X------", 100, "Next Reward In 15:00:00"},
                                   {"2024-05-02T09:00:00Z", 1, "XX-----", 300, "Next Reward In 15:00:00"},
                                   {"2024-05-03T09:00:00Z", 2, "XXX----", 600, "Next Reward In 15:00:00"},
                                   {"2024-05-04T09:00:00Z", 3, "XXXX---", 1000, "Next Reward In 15:00:00"},
                                   {"2024-05-05T09:00:00Z", 4, "XXXXX--", 1500, "Next Reward In 15:00:00"},
                                   {"2024-05-06T09:00:00Z", 5, "XXXXXX-", 2100, "Next Reward In 15:00:00"},
                                   {"2024-05-07T09:00:00Z", kLook, "XXXXXXA", 2100, ""},
                                   {"2024-05-07T09:00:00Z", 6, "-------", 2100, "Next Reward In 15:00:00"},
                                   {"2024-05-08T09:00:00Z", 0, "X------", 2200, "Next Reward In 15:00:00"},
                               }},
                      Scenario{"month_and_year_ends",
                               {
                                   {"2024-12-31T12:00:00Z", 0, "X------", 100, "Next Reward In 12:00:00"},
                                   {"2025-01-01T00:00:01Z", 1, "XX-----", 300, "Next Reward In 23:59:59"},
                                   {"2025-01-02T12:00:00Z", kLook, "XXA----", 300, ""},
                               }},
                      Scenario{
                          "clock_back_keeps_the_streak",
                          {
                              {"2024-05-05T10:00:00Z", 0, "X------", 100, "Next Reward In 14:00:00"},
                              // Back a day, then a month: the day stays closed until the day after
                              // the claim, and the countdown says so.
                              {"2024-05-04T12:00:00Z", 1, "X------", 100, "Next Reward In 36:00:00"},
                              {"2024-04-01T12:00:00Z", kLook, "X------", 100, "Next Reward In 828:00:00"},
                              {"2024-04-02T00:00:00Z", 1, "X------", 100, "Next Reward In 816:00:00"},
                              // Forward to the true date: the streak goes on.
                              {"2024-05-06T08:00:00Z", kLook, "XA-----", 100, ""},
                              {"2024-05-06T08:00:00Z", 1, "XX-----", 300, "Next Reward In 16:00:00"},
                          }},
                      Scenario{"clock_back_keeps_an_open_day_open",
                               {
                                   {"2024-05-01T10:00:00Z", 0, "X------", 100, "Next Reward In 14:00:00"},
                                   {"2024-05-02T10:00:00Z", kLook, "XA-----", 100, ""},
                                   {"2024-04-20T10:00:00Z", kLook, "XA-----", 100, ""},
                                   {"2024-04-20T10:00:00Z", 1, "XX-----", 300, "Next Reward In 14:00:00"},
                               }}),
    [](const auto& info) { return std::string(info.param.what); });

// The open day must catch the eye: its slot's colour is far from a waiting or a claimed one's.
TEST_F(DailyRewardCalendarTest, TheOpenDayLooksUnlikeTheOthers) {
    // A calendar made on its own, outside the menu, carries the default colours that are compared
    // here.
    const DailyRewardCalendar calendar;
    EXPECT_GE(glm::distance(calendar.claimableColor, calendar.notYetColor), 0.4f);
    EXPECT_GE(glm::distance(calendar.claimableColor, calendar.claimedColor), 0.4f);
    // Waiting and claimed slots may look more alike, as neither asks for a press, but they still
    // have to be told apart.
    EXPECT_GE(glm::distance(calendar.notYetColor, calendar.claimedColor), 0.15f);
}

// The second press comes before any frame has run and the third after one. A guard that took
// effect only at the next frame would let the second press pay again.
TEST_F(DailyRewardCalendarTest, EachClaimPaysTheMenuExactlyOnce) {
    openCalendar();
    claim(0);
    claim(0);
    engine.runFrame(menutest::kFrame);
    claim(0);
    EXPECT_EQ(Data::Coins(), 100);
    EXPECT_TRUE(clicked());
}

TEST_F(DailyRewardCalendarTest, TheSeventhDayUnlocksDroneFour) {
    const char* days[] = {"2024-05-01T09:00:00Z", "2024-05-02T09:00:00Z", "2024-05-03T09:00:00Z",
                          "2024-05-04T09:00:00Z", "2024-05-05T09:00:00Z", "2024-05-06T09:00:00Z",
                          "2024-05-07T09:00:00Z"};
    openCalendar();
    for (int day = 0; day < 7; ++day) {
        setClock(days[day]);
        claim(day);
    }
    // The first six days pay 100 + 200 + 300 + 400 + 500 + 600 = 2100. The seventh leaves the
    // balance there and gives the drone instead, seen both in the store and in the menu's lock.
    EXPECT_EQ(Data::Coins(), 2100);
    EXPECT_EQ(store.getInt("totalWeapons4", 0), 1);
    EXPECT_FALSE(shown(scene.locks[4]));
}

TEST_F(DailyRewardCalendarTest, ProgressSurvivesARestartOfTheMenu) {
    openCalendar();
    claim(0);
    clock->set(menutest::at("2024-05-02T07:00:00Z"));
    // Opening again builds a new calendar, so the progress can only come from the stored record.
    openCalendar();
    EXPECT_EQ(slots(), "XA-----");
    claim(1);
    EXPECT_EQ(Data::Coins(), 300);
    // The exact text is compared. currentDay is the index of the next slot to claim, 2 after slots
    // 0 and 1, and timeStamp is the time of the last claim in UTC.
    EXPECT_EQ(store.getString("DailyRewardCalendar", ""),
              R"({"canClaim":false,"canRedeem":false,"currentDay":2,"timeStamp":"2024-05-02T07:00:00Z"})");
}

TEST_F(DailyRewardCalendarTest, TheNextDayOpensAtLocalMidnightNotUtcMidnight) {
    // The sign in a POSIX zone is reversed: it tells what to add to local time to get UTC, so -9
    // lies east of it.
    setenv("TZ", "JST-9", 1); // nine hours ahead of UTC, with no tz database needed
    tzset();
    clock->set(menutest::at("2024-05-01T14:30:00Z")); // 23:30 local
    openCalendar();
    claim(0);
    EXPECT_EQ(countdown(), "Next Reward In 00:30:00");
    // The UTC date is still 1 May at this moment, so a calendar that counted UTC days would keep
    // the slot closed for nine more hours.
    setClock("2024-05-01T15:00:00Z"); // local midnight
    EXPECT_EQ(slots(), "XA-----");
}

TEST_F(DailyRewardCalendarTest, WithoutAMenuToPayNothingIsClaimed) {
    openCalendar();
    // Takes away the menu that receives the reward. The claim must then be refused before anything
    // changes, leaving the slot open instead of marking a day that paid nothing.
    calendar->weaponSelection.reset();
    claim(0);
    EXPECT_EQ(slots(), "A------");
    EXPECT_EQ(Data::Coins(), 0);
    EXPECT_TRUE(log.contains("no menu to pay it"));
}

// --- Saved records -------------------------------------------------------------------------------

struct BadRecord {
    // Also used as the test's name, so it may hold only letters, digits and underscores and must
    // be unique in its list.
    const char* what;
    const char* text;
    friend void PrintTo(const BadRecord& b, std::ostream* out) { *out << b.what; }
};

class DailyRewardCalendarBadRecords : public DailyRewardCalendarTest,
                                      public ::testing::WithParamInterface<BadRecord> {};

TEST_P(DailyRewardCalendarBadRecords, AreReportedAndReplacedByAFreshCalendar) {
    store.setString("DailyRewardCalendar", GetParam().text);
    openCalendar();
    EXPECT_EQ(log.count(engine::log::Level::Warning, "Daily reward record unreadable"), 1);
    EXPECT_EQ(slots(), "A------");
    // The fresh record is written while the calendar opens, so the unreadable text is gone before
    // any claim and cannot cause a warning at the next start.
    EXPECT_EQ(store.getString("DailyRewardCalendar", ""), dailyRewardRecordText(DailyRewardRecord{}));
    claim(0);
    EXPECT_EQ(Data::Coins(), 100);
}

// A readable record is a JSON object with a whole currentDay from 0 to 6 and both flags as
// booleans. The last two cases have the right types but contradict themselves: an empty timeStamp
// means that nothing was ever claimed, which fits only day 0 standing open.
INSTANTIATE_TEST_SUITE_P(
    Records, DailyRewardCalendarBadRecords,
    ::testing::Values(
        BadRecord{"not_json", "{\"timeStamp\": "}, BadRecord{"empty_text", ""},
        BadRecord{"an_array", "[1, 2]"},
        BadRecord{
            "day_above_six",
            R"({"timeStamp":"2024-05-01T10:00:00Z","currentDay":9,"canClaim":false,"canRedeem":false})"},
        BadRecord{
            "negative_day",
            R"({"timeStamp":"2024-05-01T10:00:00Z","currentDay":-1,"canClaim":false,"canRedeem":false})"},
        BadRecord{
            "fractional_day",
            R"({"timeStamp":"2024-05-01T10:00:00Z","currentDay":1.5,"canClaim":false,"canRedeem":false})"},
        BadRecord{
            "day_as_text",
            R"({"timeStamp":"2024-05-01T10:00:00Z","currentDay":"2","canClaim":false,"canRedeem":false})"},
        BadRecord{"missing_flag", R"({"timeStamp":"2024-05-01T10:00:00Z","currentDay":1,"canClaim":false})"},
        BadRecord{"flag_as_number",
                  R"({"timeStamp":"2024-05-01T10:00:00Z","currentDay":1,"canClaim":0,"canRedeem":false})"},
        BadRecord{"never_claimed_but_closed",
                  R"({"timeStamp":"","currentDay":0,"canClaim":false,"canRedeem":false})"},
        BadRecord{"never_claimed_but_later",
                  R"({"timeStamp":"","currentDay":3,"canClaim":true,"canRedeem":false})"}),
    [](const auto& info) { return std::string(info.param.what); });

// Records that are sound except for a stamp that is present but cannot be used. Unlike the records
// above, they are repaired and not replaced. The expected row has one 'X' for each day before
// `day`, then an 'A' if that day is open: day 2 open gives "XXA----".
struct UndatedRecord {
    const char* what;
    const char* stamp;
    int day;
    bool open;
    const char* slots;
    friend void PrintTo(const UndatedRecord& u, std::ostream* out) { *out << u.what; }
};

class DailyRewardCalendarUndatedRecords : public DailyRewardCalendarTest,
                                          public ::testing::WithParamInterface<UndatedRecord> {};

// Only the claim's time is lost: the player keeps the day, the claim counts as made at the repair.
TEST_P(DailyRewardCalendarUndatedRecords, KeepTheDayAndAreRepaired) {
    const UndatedRecord& c = GetParam();
    // Without a last claim the writer leaves the stamp's quotes empty, which gives the next lines
    // a place to put the bad one.
    DailyRewardRecord stored{.lastClaim = std::nullopt, .currentDay = c.day, .canClaim = c.open};
    std::string text = dailyRewardRecordText(stored);
    // The text "timeStamp":" is 13 characters long with its quotes and colon, so the position lies
    // between the two empty quotes. A length of 0 inserts the stamp without removing anything.
    text.replace(text.find("\"timeStamp\":\"\"") + 13, 0, c.stamp);
    store.setString("DailyRewardCalendar", text);
    openCalendar();
    EXPECT_EQ(log.count(engine::log::Level::Warning, "Daily reward record repaired (timeStamp"), 1);
    EXPECT_EQ(slots(), c.slots);
    // The repaired stamp is the clock's time at opening, which is the fixture's starting time. The
    // day and the flags must come through unchanged.
    stored.lastClaim = menutest::at("2024-05-01T10:00:00Z");
    EXPECT_EQ(store.getString("DailyRewardCalendar", ""), dailyRewardRecordText(stored));
    // On the day after the repair the slot is claimable in every case: a closed one has opened at
    // midnight, and an open one is still within its day.
    setClock("2024-05-02T10:00:00Z");
    claim(c.day);
    // Only this one claim has paid, so day 3 gives 400 and not the sum of the days before it.
    EXPECT_EQ(Data::Coins(), 100 * (c.day + 1));
    openCalendar();
    // The log is not cleared between the two openings, so a total of one shows that the second
    // start found a good record.
    EXPECT_EQ(log.count(engine::log::Level::Warning, "Daily reward record"), 1) << "repaired once";
}

// Three stamps lie outside the accepted range of dates, one names a day that February does not
// have, and one lacks the 'T' and the 'Z' that mark a UTC time.
INSTANTIATE_TEST_SUITE_P(
    Records, DailyRewardCalendarUndatedRecords,
    ::testing::Values(UndatedRecord{"before_1970", "1969-12-31T23:59:59Z", 3, false, "XXX----"},
                      UndatedRecord{"after_2200", "2201-01-01T00:00:00Z", 2, true, "XXA----"},
                      UndatedRecord{"year_9999", "9999-12-31T23:59:59Z", 5, false, "XXXXX--"},
                      UndatedRecord{"impossible_date", "2024-02-30T10:00:00Z", 1, false, "X------"},
                      UndatedRecord{"local_time_without_zone", "2024-05-01 10:00:00", 1, true, "XA-----"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(DailyRewardCalendarTest, ARecordStoredAsANumberIsReplaced) {
    // The key exists but holds an integer, so there is no text to parse. This case has a warning
    // of its own and ends in the same fresh record.
    store.setInt("DailyRewardCalendar", 3);
    openCalendar();
    EXPECT_EQ(log.count(engine::log::Level::Warning, "Daily reward record is not a text"), 1);
    EXPECT_EQ(slots(), "A------");
    EXPECT_EQ(store.getString("DailyRewardCalendar", ""), dailyRewardRecordText(DailyRewardRecord{}));
}

// A set canRedeem marks a claim that was recorded but not seen to its end. The record has already
// moved on to day 3, so the interrupted claim is day 2.
TEST_F(DailyRewardCalendarTest, AClaimInterruptedByTheEndOfARunIsNotPaidAgain) {
    store.setString(
        "DailyRewardCalendar",
        R"({"timeStamp":"2024-05-01T09:00:00Z","currentDay":3,"canClaim":false,"canRedeem":true})");
    openCalendar();
    EXPECT_EQ(log.count(engine::log::Level::Warning, "claim of day 2 was interrupted"), 1);
    // Day 2 counts as claimed although no coins arrive now, because the record alone cannot show
    // whether they were paid before the run ended. The flag is cleared in the store too, so the
    // next start does not report it again.
    EXPECT_EQ(Data::Coins(), 0);
    EXPECT_EQ(slots(), "XXX----");
    EXPECT_FALSE(calendar->record().canRedeem);
    EXPECT_EQ(store.getString("DailyRewardCalendar", ""),
              R"({"canClaim":false,"canRedeem":false,"currentDay":3,"timeStamp":"2024-05-01T09:00:00Z"})");
}

// The clock once behind the last claim changes nothing stored: the streak is there when it comes back.
TEST_F(DailyRewardCalendarTest, AClockBehindTheLastClaimStoresNothing) {
    clock->set(menutest::at("2024-05-05T10:00:00Z"));
    openCalendar();
    claim(0);
    // The text from just after the claim is the reference. Any later write that altered the day, a
    // flag or the stamp would show up as a difference.
    const std::string claimed = store.getString("DailyRewardCalendar", "");
    setClock("2024-04-01T12:00:00Z");
    EXPECT_EQ(slots(), "X------");
    EXPECT_EQ(store.getString("DailyRewardCalendar", ""), claimed);
    // Opening the calendar reads and checks the record anew, so this covers a start with the clock
    // behind as well as a clock moved while the menu is open.
    openCalendar();
    EXPECT_EQ(store.getString("DailyRewardCalendar", ""), claimed);
    setClock("2024-05-06T00:00:00Z");
    EXPECT_EQ(slots(), "XA-----");
}

// A claim dated ahead of the clock is a valid record: it is neither repaired nor reported, and the
// streak waits for the day after its date.
TEST_F(DailyRewardCalendarTest, AStampInTheFutureKeepsTheDayClosedUntilTheDayAfterIt) {
    const std::string future =
        R"({"canClaim":false,"canRedeem":false,"currentDay":2,"timeStamp":"2024-05-10T00:00:00Z"})";
    store.setString("DailyRewardCalendar", future);
    openCalendar();
    EXPECT_EQ(slots(), "XX-----");
    // From 10:00 on 1 May to midnight on 11 May are 9 days and 14 hours, or 230 hours.
    EXPECT_EQ(countdown(), "Next Reward In 230:00:00");
    // The last second of the stamp's own day is still too early, since the next slot opens only
    // when the date changes.
    setClock("2024-05-10T23:59:59Z");
    EXPECT_EQ(slots(), "XX-----");
    EXPECT_EQ(store.getString("DailyRewardCalendar", ""), future);
    EXPECT_FALSE(log.contains("Daily reward record"));
    setClock("2024-05-11T00:00:00Z");
    EXPECT_EQ(slots(), "XXA----");
    claim(2);
    EXPECT_EQ(Data::Coins(), 300);
}

TEST_F(DailyRewardCalendarTest, CoinRewardsSaturateAtTheIntegerLimit) {
    // The reward of 100 is larger than the 50 left below the limit. A plain addition would
    // overflow a signed int, so the sum has to stop at the maximum, in the store and in the text
    // on screen.
    store.setInt("Coins", std::numeric_limits<int>::max() - 50);
    openCalendar();
    claim(0);
    EXPECT_EQ(Data::Coins(), std::numeric_limits<int>::max());
    EXPECT_EQ(balanceText(), std::to_string(std::numeric_limits<int>::max()));
}

// A claim killed at each of its writes in turn, until one runs to its end: after every kill the next
// start shows the day paid exactly once with its record, or not paid and still open, and warns of
// nothing.
TEST_F(DailyRewardCalendarTest, AKillAtAnyWriteOfAClaimPaysTheDayOnceOrNotAtAll) {
    // The runs need a store in a real file, because what a killed run has written must be opened
    // again by the next start.
    const test::TempDir temp;
    const bool finished = menutest::killAtEachWrite(
        temp.path() / "prefs.db",
        [this](engine::prefs::Store& fileStore) {
            // A balance other than zero tells the outcomes apart: 40 is unpaid, 140 is paid once,
            // 240 would be paid twice and 0 would mean that the old balance was lost.
            fileStore.setInt("Coins", 40);
            openCalendar();
        },
        [this] { claim(0); },
        [this](engine::prefs::Store& reopened, menutest::KilledRun run) {
            // Clears what the killed run logged, so the count of warnings below belongs to the new
            // start alone.
            log.clear();
            openCalendar();
            const bool paid = Data::Coins() == 140;
            SCOPED_TRACE("kill at write " + std::to_string(run.kill));
            EXPECT_TRUE(reopened.hasKey("Coins")) << "the balance stored before the claim is never lost";
            EXPECT_TRUE(paid || Data::Coins() == 40) << Data::Coins();
            // The slots and the coins must tell the same story. Coins without the mark would allow
            // a second payment, and a mark without coins would lose the day.
            EXPECT_EQ(slots(), paid ? "X------" : "A------");
            EXPECT_EQ(log.count(engine::log::Level::Warning, ""), 0);
            // A run that was not cut short has to pay. Otherwise a claim that never paid at all
            // would satisfy every check above.
            if (run.finished) {
                EXPECT_TRUE(paid);
            }
        });
    EXPECT_TRUE(finished) << "the claim never completed";
}

// A missing record is the normal state of a new player, so it is neither reported nor filled in.
// This differs from an unreadable record, which is replaced in the store as soon as the calendar
// opens.
TEST_F(DailyRewardCalendarTest, AFirstOpenStoresNothingUntilAClaim) {
    openCalendar();
    EXPECT_FALSE(store.hasKey("DailyRewardCalendar"));
    EXPECT_FALSE(log.contains("Daily reward record"));
}

} // namespace
