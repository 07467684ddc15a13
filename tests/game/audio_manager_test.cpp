#include "engine/audio/audio_source.hpp"
#include "engine/audio/synthesis.hpp"
#include "engine/core/engine.hpp"
#include "game/audio_manager.hpp"

#include <gtest/gtest.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Builds a scene's copy of the audio manager with a click on buttonSound, as every scene authors one.
void buildAudioManager(engine::Engine& e) {
    engine::GameObject& object = e.createObject("AudioManager");
    auto& click = object.addComponent<engine::AudioSource>();
    click.setClip(engine::synth::makeClip("Click", engine::synth::renderTone({})));
    object.addComponent<AudioManager>().buttonSound = click;
}

TEST(AudioManager, ALaterInstanceDestroysItsOwnObjectAndTheFirstKeepsServing) {
    engine::Engine engine;
    engine.registerScene("MainMenu", buildAudioManager);
    engine.registerScene("Gameplay", buildAudioManager);
    ASSERT_TRUE(engine.loadSceneNow("MainMenu"));
    AudioManager* first = AudioManager::Instance.get();
    ASSERT_NE(first, nullptr);

    engine.loadScene("Gameplay");
    engine.runFrame(kFrame); // the load, and the copy's onCreate
    engine.runFrame(kFrame); // the copy's own destruction at the end of this frame
    EXPECT_EQ(AudioManager::Instance.get(), first);
    EXPECT_EQ(engine.findComponents<AudioManager>().size(), 1u);
    EXPECT_TRUE(first->gameObject().persistent());

    first->PlayButtonSound();
    engine.runFrame(kFrame);
    EXPECT_TRUE(first->buttonSound->isPlaying());
}

} // namespace
