#pragma once
// Opens and closes a sub-panel from two buttons (the settings' CONTROLS and the controls' BACK):
// ShowPanel shows `panel`, HidePanel hides it, and both click.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace content {

class PanelSwitch : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;

    void ShowPanel();
    void HidePanel();

    static void describe(engine::ClassBuilder& c);
};

} // namespace content
