#pragma once
// Marks a panel whose controls the keyboard and a game controller can reach (UiNavigator): while the
// panel is active, every button and slider below it that a pointer could press at its centre takes the
// focus in turn. Nested scopes are allowed; a control belongs to its nearest scope.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/button.hpp"

#include <cstdint>

namespace engine {

class FocusScope final : public Component {
public:
    Ref<Button> back;  // clicked by the back key (Escape, B): the panel's back, close or "no"; may be empty
    Ref<Button> first; // focused when the panel opens; empty: the top-left control
    // Not authored: the control of another panel that had the focus when this one opened over it or in
    // its place (the menu's SETTINGS button for the settings panel); empty when the panel opened on its
    // own. Coming back from here, that control gets the focus again.
    Ref<Component> openedFrom;

    // Rises with every opening of any scope: a panel opened after another has the larger number.
    std::uint64_t openOrder() const { return openOrder_; }

    // The nearest scope on the object or above it, or nullptr.
    static FocusScope* of(GameObject& object);

    void onEnable() override;
    void onDisable() override;

    // Fields and operations for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);

private:
    std::uint64_t openOrder_ = 0;
};

} // namespace engine
