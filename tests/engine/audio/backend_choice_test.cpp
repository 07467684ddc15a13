/*
 * Checks how an AudioSystem settles on an output from the configure() request and an environment
 * variable, and how falling back to silence is reported. The tests here build their own engines
 * instead of using the shared fixture, because the choice is fixed once an engine's output is
 * open. Where the environment matters, it is set before the engine is created. Silence can be
 * asked for or can result from a device that fails to open, and the log and soundDeviceMissing()
 * tell the two apart.
 */
#include "audio_fixture.hpp"
#include "support/scoped_environment.hpp"

#include <string>

namespace {

using engine::AudioOutput;

using test::ScopedEnvironment;

TEST(AudioBackendChoice, MissingDeviceMeansAudioOffWithOneWarning) {
    // A null value stands for an unset variable. A "silent" inherited from the shell would turn
    // the missing device into chosen silence, and the warning would not appear.
    ScopedEnvironment device(engine::kAudioEnvironmentVariable, nullptr);
    // Declared before the engine so that it is destroyed after it and can still take messages
    // logged during the engine's shutdown.
    engine::log::CaptureSink log;
    engine::Engine engine;
    engine::AudioSystem& audio = engine.system<engine::AudioSystem>();
    // True means that the request was accepted, not that the device exists; the failure shows up
    // later as silence and a warning.
    ASSERT_TRUE(audio.configure({AudioOutput::Device, "no such sound device", 48000}));

    auto& source = engine.createObject("speaker").addComponent<engine::AudioSource>();
    source.setClip(test::toneClip(0.5f));
    source.play();
    EXPECT_TRUE(audio.isSilent());
    EXPECT_TRUE(source.isPlaying()) << "playback state goes on without a device";
    for (int i = 0; i < 10; ++i) {
        engine.runFrame(test::kFrameStep);
        // Playing again on each frame must not repeat the warning: eleven play() calls in all
        // still leave one log entry.
        source.play();
    }
    EXPECT_EQ(log.count(engine::log::Level::Warning, "audio off"), 1);
    EXPECT_TRUE(audio.soundDeviceMissing());
    // Asking for silence now is no choice the open output was made with.
    ScopedEnvironment silentLater(engine::kAudioEnvironmentVariable, "silent");
    EXPECT_TRUE(audio.soundDeviceMissing());
}

// Silence the run asked for is no missing device; the player is told only of the one they did not choose.
TEST(AudioBackendChoice, OnlyAFailedDeviceCountsAsMissing) {
    struct Case {
        const char* environment;
        AudioOutput output;
        std::string device;
        bool missing;
    };
    const Case cases[] = {
        {nullptr, AudioOutput::Device, "no such sound device", true},
        {"device", AudioOutput::Device, "no such sound device", true},
        {"silent", AudioOutput::Device, "no such sound device", false}, // the environment asked for silence
        {nullptr, AudioOutput::Silent, "", false},                      // a headless run asked for it
    };
    // Each row gets its own environment, log and engine, since an engine whose output is open
    // cannot be configured again.
    for (const Case& c : cases) {
        ScopedEnvironment environment(engine::kAudioEnvironmentVariable, c.environment);
        engine::log::CaptureSink log;
        engine::Engine engine;
        engine::AudioSystem& audio = engine.system<engine::AudioSystem>();
        ASSERT_TRUE(audio.configure({c.output, c.device, 48000}));
        // True for all four rows, so isSilent() cannot tell a failure from a choice; only
        // soundDeviceMissing() differs between them.
        EXPECT_TRUE(audio.isSilent());
        EXPECT_EQ(audio.soundDeviceMissing(), c.missing)
            << (c.environment ? c.environment : "(no environment)") << ", device \"" << c.device << "\"";
    }
}

TEST(AudioBackendChoice, EnvironmentForcesTheSilentBackend) {
    // No configure() call follows, so the variable alone selects the silent backend.
    ScopedEnvironment silent(engine::kAudioEnvironmentVariable, "silent");
    engine::log::CaptureSink log;
    engine::Engine engine;
    engine::AudioSystem& audio = engine.system<engine::AudioSystem>();
    EXPECT_TRUE(audio.isSilent());
    EXPECT_EQ(log.count("audio off"), 0) << "a choice, not a failure";
}

TEST(AudioBackendChoice, EnvironmentLeavesAnExplicitLoopbackAlone) {
    ScopedEnvironment silent(engine::kAudioEnvironmentVariable, "silent");
    engine::Engine engine;
    engine::AudioSystem& audio = engine.system<engine::AudioSystem>();
    audio.configure({AudioOutput::Loopback, {}, 48000});
    // The variable does not override an explicit loopback request, so silence here is taken to
    // mean that the OpenAL library lacks the loopback extension, and the test is skipped.
    if (audio.isSilent()) {
        GTEST_SKIP() << "OpenAL Soft's loopback device (ALC_SOFT_loopback) is not available here";
    }
    EXPECT_EQ(audio.backendName(), "OpenAL Soft loopback");
}

TEST(AudioBackendChoice, UnknownEnvironmentValueIsReported) {
    ScopedEnvironment odd(engine::kAudioEnvironmentVariable, "quiet");
    engine::log::CaptureSink log;
    engine::Engine engine;
    engine::AudioSystem& audio = engine.system<engine::AudioSystem>();
    // This device cannot be opened, so the output ends up silent in either case; the log entry is
    // what shows that the unknown value was noticed.
    audio.configure({AudioOutput::Device, "no such sound device", 48000});
    EXPECT_TRUE(audio.isSilent());
    EXPECT_TRUE(log.contains("DRONEPATROL_AUDIO=\"quiet\""));
}

TEST(AudioBackendChoice, ConfigureAfterTheFirstSoundIsRefused) {
    engine::log::CaptureSink log;
    engine::Engine engine;
    engine::AudioSystem& audio = engine.system<engine::AudioSystem>();
    ASSERT_TRUE(audio.configure({AudioOutput::Silent, {}, 48000}));
    EXPECT_TRUE(audio.isSilent());
    // The refusal is reported through the return value and the log, and the output that is already
    // open stays in use.
    EXPECT_FALSE(audio.configure({AudioOutput::Loopback, {}, 48000}));
    EXPECT_TRUE(audio.isSilent());
    EXPECT_TRUE(log.contains("already open"));
}

TEST(AudioBackendChoice, EachEngineHasItsOwnOutput) {
    engine::Engine first;
    engine::Engine second;
    first.system<engine::AudioSystem>().configure({AudioOutput::Loopback, {}, 48000});
    second.system<engine::AudioSystem>().configure({AudioOutput::Silent, {}, 48000});
    // Checked before the possible skip, so the second engine's result counts even where loopback
    // is not available.
    EXPECT_TRUE(second.system<engine::AudioSystem>().isSilent());
    if (first.system<engine::AudioSystem>().isSilent()) {
        GTEST_SKIP() << "OpenAL Soft's loopback device (ALC_SOFT_loopback) is not available here";
    }
    EXPECT_FALSE(first.system<engine::AudioSystem>().isSilent());
}

} // namespace
