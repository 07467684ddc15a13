// The notice that no sound device opened: told once per run in the first scene, never for silence the run
// asked for.
#include "engine/audio/audio_options.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/save_problem_notice.hpp"
#include "game/sound_off_notice.hpp"
#include "scene_fixture.hpp"
#include "support/scoped_environment.hpp"

namespace test {
namespace {

class ContentSoundOffTest : public ContentSceneTest {
protected:
    ContentSoundOffTest() { SoundOffNotice::forgetTold(); }
    ~ContentSoundOffTest() override { SoundOffNotice::forgetTold(); }

    void openAudio(engine::AudioOutput output) {
        ASSERT_TRUE(engine.system<engine::AudioSystem>().configure({output, "no such sound device", 48000}));
    }
    const engine::GameObject& banner() { return *only<SoundOffNotice>().banner; }
};

TEST_F(ContentSoundOffTest, AMissingDeviceIsToldOnceInTheFirstScene) {
    ScopedEnvironment device(engine::kAudioEnvironmentVariable, nullptr);
    openAudio(engine::AudioOutput::Device);
    load("MainMenu");
    runFrames(2);
    ASSERT_TRUE(banner().activeSelf());
    EXPECT_EQ(only<SoundOffNotice>().message->text, "No sound device: the game is silent");
    runSeconds(9.0);
    EXPECT_FALSE(banner().activeSelf()) << "the banner goes after its time";
    load("Gameplay");
    runFrames(2);
    EXPECT_FALSE(banner().activeSelf()) << "told again in the city";
}

// The two notices share their place: the sound one waits while the save one shows.
TEST_F(ContentSoundOffTest, TheNoticeWaitsForTheSaveNoticeInTheSamePlace) {
    ScopedEnvironment device(engine::kAudioEnvironmentVariable, nullptr);
    openAudio(engine::AudioOutput::Device);
    load("Gameplay");
    engine::GameObject& save = *only<SaveProblemNotice>().banner;
    save.setActive(true);
    runFrames(10);
    EXPECT_FALSE(banner().activeSelf());
    save.setActive(false);
    runFrames(1);
    EXPECT_TRUE(banner().activeSelf());
}

// DRONEPATROL_AUDIO=silent, as in the test and CI runs.
TEST_F(ContentSoundOffTest, SilenceTheEnvironmentAskedForIsNotTold) {
    ScopedEnvironment silent(engine::kAudioEnvironmentVariable, "silent");
    openAudio(engine::AudioOutput::Device);
    load("Gameplay");
    runFrames(10);
    EXPECT_FALSE(banner().activeSelf());
    EXPECT_FALSE(SoundOffNotice::told());
}

// A headless run configures the silent backend.
TEST_F(ContentSoundOffTest, SilenceTheRunChoseIsNotTold) {
    ScopedEnvironment device(engine::kAudioEnvironmentVariable, nullptr);
    openAudio(engine::AudioOutput::Silent);
    load("MainMenu");
    runFrames(10);
    EXPECT_FALSE(banner().activeSelf());
    EXPECT_FALSE(SoundOffNotice::told());
}

} // namespace
} // namespace test
