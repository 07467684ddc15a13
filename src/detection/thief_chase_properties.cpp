/*
 * Puts the thief's car on the minimap when enabled and gives its body material one of `colors` at
 * the start; a missing reference skips the step.
 */
#include "detection/thief_chase_properties.hpp"

#include "engine/core/engine.hpp"
#include "game/ui_manager.hpp"

void ThiefChaseProperties::onEnable() {
    UIManager* ui = UIManager::instance.get();
    if (ui && ui->minimapRendererScript && thiefLocation) {
        ui->minimapRendererScript->addHighlightedItem(thiefLocation);
    }
}

void ThiefChaseProperties::onStart() {
    if (!targetMaterial || colors.empty()) {
        return;
    }
    // The upper bound is the list's size, so range must leave it out: seven colours need 0 to 6.
    const int index = engine().random().range(0, static_cast<int>(colors.size()));
    targetMaterial->mainColor = colors[static_cast<std::size_t>(index)];
}

void ThiefChaseProperties::describe(engine::ClassBuilder& c) {
    c.field("thiefLocation", &ThiefChaseProperties::thiefLocation);
    c.field("thiefCamera", &ThiefChaseProperties::thiefCamera);
    c.field("colors", &ThiefChaseProperties::colors);
}
