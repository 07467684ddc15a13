/*
 * Shows or hides one panel on a button press; the click sits outside the null check, so a press
 * sounds even with no panel set.
 */
#include "content/panel_switch.hpp"

#include "game/audio_manager.hpp"

namespace content {

void PanelSwitch::ShowPanel() {
    if (panel) {
        panel->setActive(true);
    }
    playSound(&AudioManager::buttonSound);
}

void PanelSwitch::HidePanel() {
    if (panel) {
        panel->setActive(false);
    }
    playSound(&AudioManager::buttonSound);
}

void PanelSwitch::describe(engine::ClassBuilder& c) {
    c.field("panel", &PanelSwitch::panel);
    c.operation("ShowPanel", &PanelSwitch::ShowPanel);
    c.operation("HidePanel", &PanelSwitch::HidePanel);
}

} // namespace content
