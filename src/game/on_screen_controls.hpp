#pragma once
// The touch screen's flight controls (the sticks, the climb and descend buttons, the stick picture)
// show for the device in hand: in "Auto" while the player touches the screen and hidden while keys or
// a controller fly, back at the first touch; "On" and "Off" fix them. The setting is saved under our
// own key. The same component in the menu's settings shows and cycles the setting.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/text.hpp"

#include <string>
#include <vector>

enum class OnScreenControlsMode { Auto = 0, On = 1, Off = 2 };

class OnScreenControls : public engine::Component {
public:
    static constexpr const char* kSettingKey = "OnScreenControls"; // 0 Auto (the default), 1 On, 2 Off

    std::vector<engine::Ref<engine::GameObject>> controls; // shown and hidden together
    engine::Ref<engine::Text> label; // optional: shows "On-screen controls: Auto" (On, Off)

    static OnScreenControlsMode savedMode();
    static std::string modeName(OnScreenControlsMode mode);
    // Whether the controls show now, for the saved mode and the last device the player used.
    bool shown() const;

    void onStart() override;
    void onFrame() override;
    // Auto, On, Off, Auto...
    void CycleOnScreenControls();

    static void describe(engine::ClassBuilder& c);

private:
    void apply();
    void showSetting();

    bool applied_ = false;
    bool shownNow_ = false;
};
