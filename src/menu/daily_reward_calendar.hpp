#pragma once
// The seven-day reward calendar on the menu's daily-reward panel. It shows the seven day slots
// (claimable, not yet, claimed), lets the open day be claimed and has the menu pay it through
// WeaponSelection::DailyRewards exactly once per claim, counts down to the next day, and keeps its
// progress itself in the preference store (daily_reward_record.hpp; rules in daily_reward_rules.hpp).
//
// A saved record that does not parse, or holds values out of range, is reported with a warning and
// replaced by a fresh calendar; one whose only fault is its time stamp keeps its day, its last claim
// dated now, with a warning. The clock is injectable for tests.
#include "engine/core/component.hpp"
#include "engine/platform/clock.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "menu/daily_reward_rules.hpp"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class WeaponSelection;

// The authored UI of one day slot; every reference is optional.
struct DailyRewardSlotView {
    engine::Ref<engine::Button> claimButton;     // onClick bound to "ClaimDay" with the day number
    engine::Ref<engine::Text> label;             // availableText, claimedText or "DAY 3"
    engine::Ref<engine::GameObject> claimedMark; // shown once the day is claimed
    engine::Ref<engine::Image> background;       // coloured by the slot's state (the calendar's colours)
};

class DailyRewardCalendar : public engine::Component {
public:
    static constexpr std::string_view kRecordKey = "DailyRewardCalendar";

    std::vector<DailyRewardSlotView> slots;        // seven, day 0 first
    engine::Ref<engine::Text> countdownText;       // "Next Reward In 05:12:33"; empty while a day is open
    engine::Ref<WeaponSelection> weaponSelection;  // pays each claimed day
    std::string availableText = "AVAILABLE";       // label of the claimable slot
    std::string nextRewardText = "Next Reward In"; // before the countdown
    std::string claimedText = "CLAIMED";           // label of a claimed slot
    std::string dayText = "DAY";                   // a slot not open yet reads "DAY 3" (numbered from 1)
    glm::vec4 claimableColor{0.12f, 0.72f, 0.32f, 1.0f}; // background of the open day: it stands out
    glm::vec4 notYetColor{0.35f, 0.38f, 0.45f, 1.0f};    // a day still to come
    glm::vec4 claimedColor{0.18f, 0.20f, 0.26f, 1.0f};   // a day paid, darker than the rest
    std::shared_ptr<const engine::platform::Clock> clock = std::make_shared<engine::platform::SystemClock>();

    // Reads the saved record.
    void onCreate() override;
    void onEnable() override;
    // Moves the calendar to the clock's time, saves a change, updates the slots and the countdown.
    void onFrame() override;

    // Claims `dayNo` if it is the open day: saves the calendar, then has the menu pay the day. Any other
    // day, or no menu to pay it, claims nothing.
    void ClaimDay(int dayNo);

    DaySlotState slotState(int day) const { return ::slotState(record_, day); }
    const DailyRewardRecord& record() const { return record_; }

    // Operations by name for buttons, sliders and delayed calls; fields for tools.
    static void describe(engine::ClassBuilder& c);

private:
    // The clock's time; the system clock's if none is set.
    engine::platform::WallTime now() const;
    void load();
    void save();
    void refresh();
    glm::vec4 colorOf(DaySlotState state) const;

    DailyRewardRecord record_;
    DailyRewardRecord saved_;
};
