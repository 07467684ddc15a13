/*
 * Lets the player pick a control, waits for the next key or controller button, saves it and
 * redraws the labels. One slot number carries the choice: the Rebind operations hand it to
 * startWaiting, onFrame polls the input system while it is set, and takeKey or takeButton turns it
 * back into a setting to save. Waits end in stopWaiting, which also releases the navigator. Labels
 * are filled from the saved settings, so a save must come before showBindings.
 */
#include "drone/controls_panel.hpp"

#include "drone/input_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/log/log.hpp"

namespace {

// The bug-report key waits in the slot after the panel's others; it has a label of its own.
constexpr std::size_t kBugReportSlot = kControlPanelSlots;
constexpr const char* kBugReportName = "Save bug report";

// Pad slots are the last kGameActions slots of the panel; the bug-report slot lies just past them,
// so it counts as a key slot.
bool isPadSlot(std::size_t slot) {
    return slot >= kControlSlots + kGameActions && slot < kControlPanelSlots;
}

// Valid only from kControlSlots up, since a smaller slot would wrap the unsigned subtraction. The
// remainder folds the key half and the pad half onto the same action: with three actions, slots 9
// and 12 would both give action 1.
GameAction actionOf(std::size_t slot) {
    return static_cast<GameAction>((slot - kControlSlots) % kGameActions);
}

std::string slotName(std::size_t slot) {
    if (slot < kControlSlots) {
        return controlSlotName(slot);
    }
    // Tested before actionOf, which would fold this slot onto action 0.
    if (slot == kBugReportSlot) {
        return kBugReportName;
    }
    return actionName(actionOf(slot)) + (isPadSlot(slot) ? " (pad)" : "");
}

} // namespace

void ControlsPanel::onEnable() {
    stopWaiting();
    showBindings();
}

// A panel closed in mid-wait must not leave the navigator suspended.
void ControlsPanel::onDisable() {
    stopWaiting();
}

void ControlsPanel::RebindSlot(int slot) {
    // kControlPanelSlots itself is refused too, so the bug-report slot is reached only through
    // RebindBugReport.
    if (slot < 0 || static_cast<std::size_t>(slot) >= kControlPanelSlots) {
        engine::log::warning("No control slot " + std::to_string(slot));
        return;
    }
    startWaiting(static_cast<std::size_t>(slot));
}

void ControlsPanel::RebindBugReport() {
    startWaiting(kBugReportSlot);
}

void ControlsPanel::ResetControls() {
    resetControlKeys();
    resetActionControls();
    stopWaiting();
    // Read back after the resets, so the running map gets the defaults just saved.
    apply(savedControlKeys());
    showBindings();
}

void ControlsPanel::onFrame() {
    if (!waitingSlot_ || engine().time().frameCount == waitingSince_) {
        return;
    }
    const engine::InputSystem& input = engine().system<engine::InputSystem>();
    for (std::size_t k = 0; k < engine::kKeyCount; ++k) {
        // Stop at the first key taken: takeKey has emptied waitingSlot_, and another call would
        // read an empty optional. If several accepted keys are down, the lowest index wins.
        if (input.keyDown(static_cast<engine::Key>(k)) && takeKey(static_cast<engine::Key>(k))) {
            return;
        }
    }
    for (std::size_t b = 0; b < engine::kControllerButtonCount; ++b) {
        const auto button = static_cast<engine::ControllerButton>(b);
        if (input.controllerButtonDown(button) && takeButton(button)) {
            return;
        }
    }
}

void ControlsPanel::startWaiting(std::size_t slot) {
    waitingSlot_ = slot;
    waitingSince_ = engine().time().frameCount;
    if (engine::UiNavigator* held = navigator.get()) {
        held->suspended = true;
    }
    if (prompt) {
        prompt->text = std::string(isPadSlot(slot) ? "Press a controller button for " : "Press a key for ") +
                       slotName(slot) + " (Escape cancels)";
    }
}

bool ControlsPanel::takeKey(engine::Key key) {
    const std::size_t slot = *waitingSlot_;
    // Escape gets past this test even for a pad slot, so it cancels either kind of wait and can't
    // be bound here.
    if (key != engine::Key::Escape && isPadSlot(slot)) {
        return false; // a controller slot waits for a controller button
    }
    if (key != engine::Key::Escape) {
        if (slot < kControlSlots) {
            saveControlKey(slot, key);
            apply(savedControlKeys());
        } else if (slot == kBugReportSlot) {
            saveBugReportKey(key);
        } else {
            saveActionKey(actionOf(slot), key);
        }
    }
    stopWaiting();
    showBindings();
    return true;
}

bool ControlsPanel::takeButton(engine::ControllerButton button) {
    if (!isPadSlot(*waitingSlot_)) {
        return false;
    }
    saveActionButton(actionOf(*waitingSlot_), button);
    stopWaiting();
    showBindings();
    return true;
}

void ControlsPanel::stopWaiting() {
    waitingSlot_.reset();
    if (engine::UiNavigator* held = navigator.get()) {
        held->suspended = false;
    }
}

void ControlsPanel::apply(const ControlKeys& keys) {
    // Without a running manager or map nothing is rebound, but the callers have saved the keys by
    // then.
    if (InputManager* manager = InputManager::Instance.get(); manager && manager->_inputActionAsset) {
        droneBindings(*manager->_inputActionAsset, keys);
    }
}

void ControlsPanel::showBindings() {
    const ControlKeys keys = savedControlKeys();
    const ActionControls actions = savedActionControls();
    // Bounded by both counts, so a scene with fewer labels than slots fills the ones it has.
    for (std::size_t slot = 0; slot < slotLabels.size() && slot < kControlPanelSlots; ++slot) {
        if (!slotLabels[slot]) {
            continue;
        }
        std::string bound;
        if (slot < kControlSlots) {
            bound = engine::keyName(keys[slot]);
        } else if (isPadSlot(slot)) {
            bound = engine::controllerButtonName(actions[static_cast<std::size_t>(actionOf(slot))].button);
        } else {
            bound = engine::keyName(actions[static_cast<std::size_t>(actionOf(slot))].key);
        }
        slotLabels[slot]->text = slotName(slot) + ": " + bound;
    }
    if (bugReportLabel) {
        bugReportLabel->text =
            std::string(kBugReportName) + ": " + std::string(engine::keyName(savedBugReportKey()));
    }
    if (prompt) {
        prompt->text = "Choose a control to change it";
    }
}

void ControlsPanel::describe(engine::ClassBuilder& c) {
    c.field("slotLabels", &ControlsPanel::slotLabels);
    c.field("prompt", &ControlsPanel::prompt);
    c.field("navigator", &ControlsPanel::navigator);
    c.field("bugReportLabel", &ControlsPanel::bugReportLabel);
    c.operation("RebindBugReport", &ControlsPanel::RebindBugReport);
    c.operation("RebindSlot", &ControlsPanel::RebindSlot);
    c.operation("ResetControls", &ControlsPanel::ResetControls);
}
