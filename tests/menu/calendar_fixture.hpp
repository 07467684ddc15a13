#pragma once
// The menu with a daily-reward calendar on its daily-reward panel, seven slots bound to "ClaimDay" as
// the content binds them, and a manual clock. The local time zone is UTC unless a test sets another.
#include "engine/platform/clock.hpp"
#include "menu/daily_reward_calendar.hpp"
#include "menu_fixture.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace menutest {

// An instant from "2024-05-01T10:00:00Z".
engine::platform::WallTime at(std::string_view utc);

class DailyRewardCalendarTest : public MenuTest {
protected:
    DailyRewardCalendarTest();
    ~DailyRewardCalendarTest() override;

    // Opens the menu and its daily-reward panel, with a calendar built under it.
    void openCalendar();
    // Sets the clock and runs a frame so that the calendar looks at it.
    void setClock(std::string_view utc);
    // Presses the slot's button.
    void claim(int day);
    // One letter per slot, read from the slot's UI: 'A' claimable, '-' not yet, 'X' claimed; '?' when
    // the label, the button and the claimed mark disagree.
    std::string slots() const;
    std::string countdown() const { return countdownText->text; }

    std::shared_ptr<engine::platform::ManualClock> clock =
        std::make_shared<engine::platform::ManualClock>(at("2024-05-01T10:00:00Z"));
    engine::Ref<DailyRewardCalendar> calendar;
    engine::Ref<engine::Text> countdownText;
    std::vector<DailyRewardSlotView> views;
};

} // namespace menutest
