/*
 * Switches a list of control objects on or off from the saved mode and the last input device. The
 * mode is not cached but read from the preference store each time, so several instances follow one
 * setting. shown() decides, apply() passes a changed answer on to the objects, and showSetting()
 * keeps the label in step.
 */
#include "game/on_screen_controls.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/prefs/active_store.hpp"
#include "game/audio_manager.hpp"

OnScreenControlsMode OnScreenControls::savedMode() {
    const int saved = engine::prefs::active().getInt(kSettingKey, 0);
    // A saved number other than 1 or 2 falls back to Auto.
    return saved == 1   ? OnScreenControlsMode::On
           : saved == 2 ? OnScreenControlsMode::Off
                        : OnScreenControlsMode::Auto;
}

std::string OnScreenControls::modeName(OnScreenControlsMode mode) {
    switch (mode) {
    case OnScreenControlsMode::On:
        return "On";
    case OnScreenControlsMode::Off:
        return "Off";
    case OnScreenControlsMode::Auto:
        break;
    }
    return "Auto";
}

bool OnScreenControls::shown() const {
    switch (savedMode()) {
    case OnScreenControlsMode::On:
        return true;
    case OnScreenControlsMode::Off:
        return false;
    case OnScreenControlsMode::Auto:
        break;
    }
    return engine().system<engine::InputSystem>().lastDevice() == engine::InputDevice::Touch;
}

void OnScreenControls::onStart() {
    showSetting();
    apply();
}

void OnScreenControls::onFrame() {
    // Asked again each frame, since the last device can change at any time and another instance
    // can change the setting.
    apply();
}

void OnScreenControls::CycleOnScreenControls() {
    // The remainder wraps the cycle: from Off, (2 + 1) % 3 = 0 is Auto again.
    const int next = (static_cast<int>(savedMode()) + 1) % 3;
    engine::prefs::active().setInt(kSettingKey, next);
    showSetting();
    apply();
    playSound(&AudioManager::buttonSound);
}

void OnScreenControls::apply() {
    const bool show = shown();
    // shownNow_ starts false, so without applied_ a first answer of "hidden" would look unchanged
    // and leave the controls as they were authored.
    if (applied_ && show == shownNow_) {
        return;
    }
    applied_ = true;
    shownNow_ = show;
    for (const engine::Ref<engine::GameObject>& control : controls) {
        if (control) {
            control->setActive(show);
        }
    }
}

void OnScreenControls::showSetting() {
    if (label) {
        label->text = "On-screen controls: " + modeName(savedMode());
    }
}

void OnScreenControls::describe(engine::ClassBuilder& c) {
    c.field("controls", &OnScreenControls::controls);
    c.field("label", &OnScreenControls::label);
    c.field("shown", [](const OnScreenControls& o) { return o.shown(); });
    c.operation("CycleOnScreenControls", &OnScreenControls::CycleOnScreenControls);
}
