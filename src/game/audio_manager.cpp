/*
 * Keeps one AudioManager reachable through a static reference and starts or stops the sources it
 * holds. playSound and stopSound take a pointer to a member, so callers name a source without
 * holding the manager, and both the manager and the source are checked in one place.
 */
#include "game/audio_manager.hpp"

#include "engine/core/engine.hpp"

engine::Ref<AudioManager> AudioManager::Instance;

void AudioManager::onCreate() {
    // A second copy returns here, before it could take over Instance or mark its own object
    // persistent, so references held to the first manager stay good.
    if (Instance && Instance.get() != this) {
        gameObject().destroy();
        return;
    }
    Instance = this;
    gameObject().setPersistent();
}

void AudioManager::PlayButtonSound() {
    if (buttonSound) {
        buttonSound->play();
    }
}

void AudioManager::describe(engine::ClassBuilder& c) {
    c.field("Instance", [](const AudioManager&) { return AudioManager::Instance; });
    c.field("mainMenuMusic", &AudioManager::mainMenuMusic);
    c.field("buttonSound", &AudioManager::buttonSound);
    c.field("violationSound", &AudioManager::violationSound);
    c.field("droneScannerSound", &AudioManager::droneScannerSound);
    c.field("detectedSound", &AudioManager::detectedSound);
    c.operation("PlayButtonSound", &AudioManager::PlayButtonSound);
}

void playSound(engine::Ref<engine::AudioSource> AudioManager::*source) {
    if (AudioManager* manager = AudioManager::Instance.get()) {
        if (engine::AudioSource* audio = (manager->*source).get()) {
            audio->play();
        }
    }
}

void stopSound(engine::Ref<engine::AudioSource> AudioManager::*source) {
    if (AudioManager* manager = AudioManager::Instance.get()) {
        if (engine::AudioSource* audio = (manager->*source).get()) {
            audio->stop();
        }
    }
}
