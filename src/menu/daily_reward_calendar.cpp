/*
 * Keeps the daily reward streak: it loads the saved record, brings it up to the current time, pays
 * claims and draws the day slots and the countdown. The record is loaded on creation, and
 * refresh() then runs on enabling and on every frame. record_ is the working state and saved_
 * mirrors what was last stored, so a difference between them triggers a write. A claim updates the
 * record and pays through WeaponSelection inside one store transaction.
 */
#include "menu/daily_reward_calendar.hpp"

#include "engine/log/log.hpp"
#include "engine/prefs/active_store.hpp"
#include "menu/weapon_selection.hpp"

void DailyRewardCalendar::describe(engine::ClassBuilder& c) {
    c.operation("ClaimDay", &DailyRewardCalendar::ClaimDay);
    c.field("countdownText", &DailyRewardCalendar::countdownText);
    c.field("weaponSelection", &DailyRewardCalendar::weaponSelection);
    c.field("availableText", &DailyRewardCalendar::availableText);
    c.field("nextRewardText", &DailyRewardCalendar::nextRewardText);
    c.field("claimedText", &DailyRewardCalendar::claimedText);
    c.field("claimableColor", &DailyRewardCalendar::claimableColor);
    c.field("notYetColor", &DailyRewardCalendar::notYetColor);
    c.field("claimedColor", &DailyRewardCalendar::claimedColor);
    c.field("dayText", &DailyRewardCalendar::dayText);
    // These three values live in the record, not in the component, so they are read through
    // record().
    c.field("currentDay", [](const DailyRewardCalendar& d) { return d.record().currentDay; });
    c.field("canClaim", [](const DailyRewardCalendar& d) { return d.record().canClaim; });
    c.field("canRedeem", [](const DailyRewardCalendar& d) { return d.record().canRedeem; });
}

void DailyRewardCalendar::onCreate() {
    load();
}

void DailyRewardCalendar::onEnable() {
    refresh();
}

void DailyRewardCalendar::onFrame() {
    // Refreshing each frame keeps the countdown moving and opens a slot while the screen is
    // showing; the store is written only when the record changes.
    refresh();
}

void DailyRewardCalendar::load() {
    engine::prefs::Store& store = engine::prefs::active();
    // Both copies start from the default record, so a missing key leaves them equal and nothing is
    // written here.
    record_ = {};
    saved_ = record_;
    if (!store.hasKey(kRecordKey)) {
        return;
    }
    if (store.typeOf(kRecordKey) != engine::prefs::ValueType::String) {
        engine::log::warning("Daily reward record is not a text; starting a fresh calendar");
        save();
        return;
    }
    const DailyRewardRecordParse parsed = parseDailyRewardRecord(store.getString(kRecordKey, ""));
    if (parsed.undated) {
        // The day is the player's progress; only the claim's time is lost, so it counts as made now.
        record_ = *parsed.undated;
        // Rounding down to whole seconds keeps the claim from being dated later than the present.
        record_.lastClaim = std::chrono::floor<std::chrono::seconds>(now());
        engine::log::warning("Daily reward record repaired (" + parsed.error +
                             "): the streak keeps its day, its last claim dated now");
        save();
    } else if (parsed.record) {
        record_ = *parsed.record;
        saved_ = record_;
    } else {
        engine::log::warning("Daily reward record unreadable (" + parsed.error +
                             "); starting a fresh calendar");
        // Overwrites the unreadable text, so the next load does not meet it again.
        save();
        return;
    }
    if (record_.canRedeem) {
        // Written by an earlier version that saved a claim before paying it, and ended in between:
        // paying now could pay it twice.
        const int claimed = (record_.currentDay + DailyRewardRecord::kDays - 1) % DailyRewardRecord::kDays;
        // The record already points to the day after the claim, so the claimed day is one back,
        // wrapping at the start. Were kDays 7, day 3 would give 2 and day 0 would give 6; adding
        // kDays first avoids a negative remainder.
        engine::log::warning("Daily reward claim of day " + std::to_string(claimed) +
                             " was interrupted and is not paid again");
        record_.canRedeem = false; // saved by the first refresh
    }
}

engine::platform::WallTime DailyRewardCalendar::now() const {
    // All time in this class comes from here, so a supplied clock governs loading, claiming and
    // the countdown alike.
    return clock ? clock->now() : std::chrono::system_clock::now();
}

void DailyRewardCalendar::save() {
    engine::prefs::active().setString(kRecordKey, dailyRewardRecordText(record_));
    saved_ = record_;
}

void DailyRewardCalendar::ClaimDay(int dayNo) {
    // One reading serves both the check and the claim, so a day is judged and dated at the same
    // moment.
    const engine::platform::WallTime time = now();
    record_ = recordAt(record_, time);
    // Checked here as well as on the button, because ClaimDay is also a registered operation. Days
    // count from 0.
    if (::slotState(record_, dayNo) != DaySlotState::Claimable) {
        engine::log::info("Daily reward day " + std::to_string(dayNo) + " is not open");
        refresh();
        return;
    }
    WeaponSelection* menu = weaponSelection.get();
    // Tested before the record changes, so the day stays claimable when nothing can pay it.
    if (!menu) {
        engine::log::warning("Daily reward day " + std::to_string(dayNo) + " not claimed: no menu to pay it");
        return;
    }
    record_ = recordAfterClaim(record_, time);
    {
        // The claim's record and its payment reach the file together or not at all.
        const engine::prefs::Store::Transaction claim(engine::prefs::active());
        save();
        menu->DailyRewards(dayNo);
    }
    refresh();
}

glm::vec4 DailyRewardCalendar::colorOf(DaySlotState state) const {
    switch (state) {
    case DaySlotState::Claimable:
        return claimableColor;
    case DaySlotState::Claimed:
        return claimedColor;
    case DaySlotState::NotYet:
        // Leaves the switch for the shared return below, which also covers a value outside the
        // enum.
        break;
    }
    return notYetColor;
}

void DailyRewardCalendar::refresh() {
    const engine::platform::WallTime time = now();
    record_ = recordAt(record_, time);
    if (record_ != saved_) {
        save();
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const DailyRewardSlotView& slot = slots[i];
        const DaySlotState state = ::slotState(record_, static_cast<int>(i));
        if (slot.claimButton) {
            slot.claimButton->interactable = state == DaySlotState::Claimable;
        }
        if (slot.claimedMark) {
            slot.claimedMark->setActive(state == DaySlotState::Claimed);
        }
        if (slot.background) {
            slot.background->color = colorOf(state);
        }
        if (slot.label) {
            switch (state) {
            case DaySlotState::Claimable:
                slot.label->text = availableText;
                break;
            case DaySlotState::Claimed:
                slot.label->text = claimedText;
                break;
            case DaySlotState::NotYet:
                // Slots count from 0 but labels from 1: with dayText "Day", slot 2 reads "Day 3".
                slot.label->text = dayText + " " + std::to_string(i + 1);
                break;
            }
        }
    }
    if (countdownText) {
        const std::optional<engine::platform::WallTime> opening = nextOpening(record_);
        // With no opening ahead the text is cleared. The :: selects the free function, which the
        // member of the same name would otherwise hide.
        countdownText->text =
            opening ? nextRewardText + " " + ::countdownText(*opening - time) : std::string();
    }
}
