#pragma once
// Marks a panel whose controls the keyboard and a game controller can reach (UiNavigator): while the
// panel is active, every button and slider below it that a pointer could press at its centre takes the
// focus in turn. Nested scopes are allowed; a control belongs to its nearest scope.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/button.hpp"

namespace engine {

class FocusScope final : public Component {
public:
    Ref<Button> back;  // clicked by the back key (Escape, B): the panel's back, close or "no"; may be empty
    Ref<Button> first; // focused when the panel opens; empty: the top-left control
    Ref<Component> remembered; // not authored: the control that had the focus here last

    // The nearest scope on the object or above it, or nullptr.
    static FocusScope* of(GameObject& object);

    void onEnable() override;
    void onDisable() override;

    // Fields and operations for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);
};

} // namespace engine
