#include "drone/controls_panel.hpp"

#include "drone/input_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/log/log.hpp"

namespace {
// The bug-report key waits in the slot after the drone's eight.
constexpr std::size_t kBugReportSlot = kControlSlots;
constexpr const char* kBugReportName = "Save bug report";
} // namespace

void ControlsPanel::onEnable() {
    waitingSlot_.reset();
    showBindings();
}

void ControlsPanel::RebindSlot(int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= kControlSlots) {
        engine::log::warning("No control slot " + std::to_string(slot));
        return;
    }
    waitingSlot_ = static_cast<std::size_t>(slot);
    if (prompt) {
        prompt->text = "Press a key for " + controlSlotName(*waitingSlot_) + " (Escape cancels)";
    }
}

void ControlsPanel::RebindBugReport() {
    waitingSlot_ = kBugReportSlot;
    if (prompt) {
        prompt->text = std::string("Press a key for ") + kBugReportName + " (Escape cancels)";
    }
}

void ControlsPanel::ResetControls() {
    resetControlKeys();
    waitingSlot_.reset();
    apply(savedControlKeys());
    showBindings();
}

void ControlsPanel::onFrame() {
    if (!waitingSlot_) {
        return;
    }
    const engine::InputSystem& input = engine().system<engine::InputSystem>();
    for (std::size_t k = 0; k < engine::kKeyCount; ++k) {
        const auto key = static_cast<engine::Key>(k);
        if (!input.keyDown(key)) {
            continue;
        }
        if (key != engine::Key::Escape && *waitingSlot_ == kBugReportSlot) {
            saveBugReportKey(key);
        } else if (key != engine::Key::Escape) {
            saveControlKey(*waitingSlot_, key);
            apply(savedControlKeys());
        }
        waitingSlot_.reset();
        showBindings();
        return;
    }
}

void ControlsPanel::apply(const ControlKeys& keys) {
    if (InputManager* manager = InputManager::Instance.get(); manager && manager->_inputActionAsset) {
        droneBindings(*manager->_inputActionAsset, keys);
    }
}

void ControlsPanel::showBindings() {
    const ControlKeys keys = savedControlKeys();
    for (std::size_t slot = 0; slot < slotLabels.size() && slot < kControlSlots; ++slot) {
        if (slotLabels[slot]) {
            slotLabels[slot]->text = controlSlotName(slot) + ": " + std::string(engine::keyName(keys[slot]));
        }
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
    c.field("bugReportLabel", &ControlsPanel::bugReportLabel);
    c.operation("RebindBugReport", &ControlsPanel::RebindBugReport);
    c.operation("RebindSlot", &ControlsPanel::RebindSlot);
    c.operation("ResetControls", &ControlsPanel::ResetControls);
}
