#pragma once
// The settings' controls panel: lists the eight drone keys and the bug-report key and lets the player
// rebind one by pressing its button and then the new key (Escape cancels). The choice is saved at once and
// applies to the drone from the next scene build on (and at once to the running InputManager's actions, if
// any).
#include "drone/default_bindings.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"

#include <optional>
#include <vector>

class ControlsPanel : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text>> slotLabels; // one per slot, "Pitch up: W"
    engine::Ref<engine::Text> prompt;                  // "Press a key for Pitch up (Escape cancels)"
    engine::Ref<engine::Text> bugReportLabel;          // "Save bug report: F8"

    void onEnable() override;
    void onFrame() override;

    // Waits for the next key press for `slot` (0..7).
    void RebindSlot(int slot);
    // Waits for the next key press for the bug-report key.
    void RebindBugReport();
    void ResetControls();

    static void describe(engine::ClassBuilder& c);

private:
    void showBindings();
    void apply(const ControlKeys& keys);
    std::optional<std::size_t> waitingSlot_;
};
