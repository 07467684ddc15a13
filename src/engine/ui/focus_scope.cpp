/*
 * Registers a scope with the UiSystem while it is enabled, and finds the scope of a control by
 * walking up from its object. Each enabling takes a new open order and forgets which control the
 * panel was opened from.
 */
#include "engine/ui/focus_scope.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine {

namespace {

// getComponent<FocusScope>, by exact class: the navigator asks every frame.
FocusScope* scopeOn(const GameObject& object) {
    for (const auto& component : object.components()) {
        // A scope waiting to be destroyed is passed over, so another one on the same object can
        // still be found.
        if (auto* scope = componentCast<FocusScope>(*component); scope && !scope->destroyPending()) {
            return scope;
        }
    }
    return nullptr;
}

} // namespace

FocusScope* FocusScope::of(GameObject& object) {
    for (GameObject* at = &object; at; at = at->parent()) {
        // A disabled scope does not end the walk: its controls fall to the next enabled scope
        // above.
        if (FocusScope* scope = scopeOn(*at); scope && scope->enabled()) {
            return scope;
        }
    }
    return nullptr;
}

void FocusScope::onEnable() {
    openedFrom = {};
    openOrder_ = engine().system<UiSystem>().registerFocusScope(*this);
}

void FocusScope::onDisable() {
    if (UiSystem* ui = engine().findSystem<UiSystem>()) {
        ui->unregisterFocusScope(*this);
    }
}

void FocusScope::describe(ClassBuilder& c) {
    c.field("back", &FocusScope::back);
    c.field("first", &FocusScope::first);
    c.field("openedFrom", &FocusScope::openedFrom);
}

} // namespace engine
