#pragma once
// The game's one audio component: music, the button click and the mission cues. The first instance
// serves the whole run and survives scene loads; a later one destroys its own object. Callers test
// `Instance` and skip their sound when it is empty.
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"

class AudioManager : public engine::Component {
public:
    static engine::Ref<AudioManager> Instance;

    engine::Ref<engine::AudioSource> mainMenuMusic;     // background music; authored, never started here
    engine::Ref<engine::AudioSource> buttonSound;       // every button's click
    engine::Ref<engine::AudioSource> violationSound;    // a briefing's offence cue
    engine::Ref<engine::AudioSource> droneScannerSound; // the scanner sweep
    engine::Ref<engine::AudioSource> detectedSound;     // a completed scan

    void onCreate() override;
    void PlayButtonSound();

    static void describe(engine::ClassBuilder& c);
};

// Plays or stops one of the manager's sources; nothing happens without a manager or that source.
void playSound(engine::Ref<engine::AudioSource> AudioManager::*source);
void stopSound(engine::Ref<engine::AudioSource> AudioManager::*source);
