#include "game/pause_on_focus_loss.hpp"

#include "engine/core/engine.hpp"
#include "engine/prefs/active_store.hpp"
#include "game/audio_manager.hpp"
#include "game/ui_manager.hpp"

bool PauseOnFocusLoss::enabledSetting() {
    return engine::prefs::active().getInt(kSettingKey, 1) != 0;
}

void PauseOnFocusLoss::onStart() {
    showSetting();
}

void PauseOnFocusLoss::onApplicationPause(bool paused) {
    UIManager* ui = UIManager::instance.get();
    if (!paused || !enabledSetting() || !ui || engine().timeScale() == 0.0f) {
        return;
    }
    // Only a mission in play pauses: not over a panel that already stops the game or ends it, and never
    // while the loading panel waits for its scene load, which a time scale of 0 would hold off for good.
    const bool loading = ui->loadingPanel && ui->loadingPanel->activeSelf();
    const bool playing = ui->gameplayPanel && ui->gameplayPanel->activeSelf() && !ui->isMissionWin &&
                         !ui->isMissionFail && !loading;
    if (playing) {
        ui->PauseButton();
    }
}

void PauseOnFocusLoss::TogglePauseOnFocusLoss() {
    engine::prefs::active().setInt(kSettingKey, enabledSetting() ? 0 : 1);
    showSetting();
    playSound(&AudioManager::buttonSound);
}

void PauseOnFocusLoss::showSetting() {
    if (label) {
        label->text = std::string("Pause when the window loses focus: ") + (enabledSetting() ? "On" : "Off");
    }
}

void PauseOnFocusLoss::describe(engine::ClassBuilder& c) {
    c.field("label", &PauseOnFocusLoss::label);
    c.operation("TogglePauseOnFocusLoss", &PauseOnFocusLoss::TogglePauseOnFocusLoss);
}
