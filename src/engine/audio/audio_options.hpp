#pragma once
// How the AudioSystem plays sound; set with AudioSystem::configure before the first sound.
#include <string>

namespace engine {

enum class AudioOutput {
    Device,   // the sound device through OpenAL Soft; silent when none opens ("audio off")
    Silent,   // nothing is heard; playback state is kept in real time (headless runs, tests)
    Loopback, // OpenAL Soft rendering into memory on AudioSystem::renderLoopback; silent without it
};

struct AudioOptions {
    AudioOutput output = AudioOutput::Device;
    std::string deviceName;         // Device: an OpenAL device name; empty for the system's default
    int loopbackSampleRate = 48000; // Loopback: Hz
};

// The environment variable DRONEPATROL_AUDIO=silent turns Device into Silent (for CI and test runs);
// "device" leaves it as it is. Silent and Loopback chosen in code are kept.
inline constexpr const char* kAudioEnvironmentVariable = "DRONEPATROL_AUDIO";

} // namespace engine
