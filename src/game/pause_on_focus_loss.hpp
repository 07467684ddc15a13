#pragma once
// A desktop player expects the city to pause when the window loses focus during a mission. This opens
// the pause panel then, unless the player turned it off; the setting is saved under our own key.
// The same component in the menu's settings shows and flips the setting.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"

class PauseOnFocusLoss : public engine::Component {
public:
    static constexpr const char* kSettingKey = "PauseOnFocusLoss"; // 1 on (the default), 0 off

    engine::Ref<engine::Text> label; // optional: shows "Pause when the window loses focus: On/Off"

    static bool enabledSetting();

    void onStart() override;
    void onApplicationPause(bool paused) override;
    void TogglePauseOnFocusLoss();

    static void describe(engine::ClassBuilder& c);

private:
    void showSetting();
};
