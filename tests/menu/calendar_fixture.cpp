/*
 * Builds a calendar on the menu's daily-reward panel and lets tests drive and read it as a player
 * would. Time comes from one manual clock shared with the calendar, and a changed time is noticed
 * when a frame runs. The slot views are kept here as well as in the calendar, so presses and
 * readings go to the same UI objects. The calendar must be opened before slots are pressed or
 * read.
 */
#include "calendar_fixture.hpp"

#include "menu/daily_reward_record.hpp"

#include <cstdlib>
#include <ctime>

namespace menutest {

// A malformed stamp fails the test and names the text, then yields a default time so that the
// empty optional is never read.
engine::platform::WallTime at(std::string_view utc) {
    const std::optional<engine::platform::WallTime> time = parseTimeStamp(utc);
    EXPECT_TRUE(time.has_value()) << utc;
    return time.value_or(engine::platform::WallTime{});
}

DailyRewardCalendarTest::DailyRewardCalendarTest() {
    // The C library's local-time functions take the zone from the environment, and tzset makes
    // them read it again after a change.
    setenv("TZ", "UTC", 1);
    tzset();
}

// The zone belongs to the whole process, so one set by a test would otherwise leak into the tests
// that follow.
DailyRewardCalendarTest::~DailyRewardCalendarTest() {
    setenv("TZ", "UTC", 1);
    tzset();
}

void DailyRewardCalendarTest::openCalendar() {
    openMenu();
    {
        engine::Engine::BuildScope scope(engine);
        engine::GameObject& panel = *scene.dailyRewardPanel;
        DailyRewardCalendar& built = panel.addComponent<DailyRewardCalendar>();
        // A test may open the calendar twice to act out a restart, and views left from the first
        // time would make fourteen slots.
        views.clear();
        for (int day = 0; day < DailyRewardRecord::kDays; ++day) {
            engine::GameObject& slot = engine.createObject("Day" + std::to_string(day), &panel);
            DailyRewardSlotView view;
            view.background = slot.addComponent<engine::Image>();
            view.claimButton = slot.addComponent<engine::Button>();
            view.claimButton->onClick.bind(built, "ClaimDay", day);
            view.label = engine.createObject("Label", &slot).addComponent<engine::Text>();
            engine::GameObject& mark = engine.createObject("Claimed", &slot);
            mark.setActive(false);
            view.claimedMark = mark;
            views.push_back(view);
        }
        countdownText = engine.createObject("Countdown", &panel).addComponent<engine::Text>();
        built.slots = views;
        built.countdownText = countdownText;
        built.weaponSelection = scene.menu;
        built.clock = clock;
        calendar = built;
    }
    press("DailyRewardButton");
    engine.runFrame(kFrame);
    clicked();
}

void DailyRewardCalendarTest::setClock(std::string_view utc) {
    clock->set(at(utc));
    engine.runFrame(kFrame);
}

void DailyRewardCalendarTest::claim(int day) {
    // Invokes the button's event without looking at its interactable flag, so tests can also press
    // slots that are closed. A day outside the list throws.
    views.at(static_cast<std::size_t>(day)).claimButton->onClick.invoke();
}

std::string DailyRewardCalendarTest::slots() const {
    std::string letters;
    for (std::size_t i = 0; i < views.size(); ++i) {
        const DailyRewardSlotView& view = views[i];
        const std::string& label = view.label->text;
        const bool interactable = view.claimButton->interactable;
        const bool marked = view.claimedMark->activeSelf();
        // Each state has a look of its own, so the open day stands out from the others.
        const glm::vec4 colour = view.background->color;
        if (label == "AVAILABLE" && interactable && !marked && colour == calendar->claimableColor) {
            letters += 'A';
        } else if (label == "CLAIMED" && !interactable && marked && colour == calendar->claimedColor) {
            // Labels count from 1 while slots count from 0, so slot 0 waits as "DAY 1".
            letters += 'X';
        } else if (label == "DAY " + std::to_string(i + 1) && !interactable && !marked &&
                   colour == calendar->notYetColor) {
            letters += '-';
        } else {
            letters += '?';
        }
    }
    return letters;
}

} // namespace menutest
