#pragma once
// The settings' controls panel: lists every rebindable control (the eight flight keys, then the key and
// then the controller button of each game action, and the bug-report key) and lets the player rebind
// one by pressing its button and then the new key or controller button (Escape cancels). The choice is saved
// at once and applies from the next scene build on (the flight keys also at once to the running
// InputManager).
#include "drone/action_controls.hpp"
#include "drone/default_bindings.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/input/ui_navigator.hpp"
#include "engine/ui/text.hpp"

#include <cstdint>
#include <optional>
#include <vector>

// Slots 0..7 the flight keys, then kGameActions action keys, then kGameActions controller buttons.
inline constexpr std::size_t kControlPanelSlots = kControlSlots + 2 * kGameActions;

class ControlsPanel : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text>> slotLabels; // one per slot, "Pitch forward: W"
    engine::Ref<engine::Text> prompt;                  // "Press a key for Pitch forward (Escape cancels)"
    engine::Ref<engine::UiNavigator> navigator;        // held still while a key is awaited
    engine::Ref<engine::Text> bugReportLabel;          // "Save bug report: F8"

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

    // Waits for the next key (or controller button) press for `slot` (0..kControlPanelSlots-1).
    void RebindSlot(int slot);
    // Waits for the next key press for the bug-report key.
    void RebindBugReport();
    void ResetControls();

    static void describe(engine::ClassBuilder& c);

private:
    void showBindings();
    void apply(const ControlKeys& keys);
    void startWaiting(std::size_t slot);
    void stopWaiting();
    bool takeKey(engine::Key key);
    bool takeButton(engine::ControllerButton button);
    std::optional<std::size_t> waitingSlot_;
    std::uint64_t waitingSince_ = 0; // the frame of the press that asked: its key is not the answer
};
