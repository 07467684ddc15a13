#pragma once
// Plays voices through OpenAL Soft: on the system's sound device, or on a loopback device that renders
// into memory on request (for tests and offline capture).
//
// Every clip is uploaded once into an AL buffer, kept while the clip lives and dropped in the advance()
// after its last holder lets go. AL sources come from a pool of at most kMaximumVoices, reused voice
// after voice. Sources play unpositioned (2D): relative to the listener, at its position, no rolloff.
// Each call makes this backend's context current first, so several engines can coexist in a process.
#include "engine/audio/audio_backend.hpp"
#include "engine/audio/openal_api.hpp"
#include "engine/audio/openal_handles.hpp"
#include "engine/audio/voice_table.hpp"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class OpenAlBackend final : public AudioBackend {
public:
    static constexpr int kMaximumVoices = 64;

    // The named device, or the system's default when `deviceName` is empty. nullptr, with the reason in
    // `failure`, when no device or context can be opened (no sound card).
    static std::unique_ptr<OpenAlBackend> openDevice(const std::string& deviceName, std::string& failure);
    // A stereo float device at `sampleRate` Hz (typically 48000) that plays only as render() pulls
    // samples. nullptr, with the reason in `failure`, without the ALC_SOFT_loopback extension.
    static std::unique_ptr<OpenAlBackend> openLoopback(int sampleRate, std::string& failure);

    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;
    ~OpenAlBackend() override;

    std::string_view name() const override;
    VoiceId start(const AudioClipPtr& clip, const VoiceSettings& settings, double offsetSeconds) override;
    void stop(VoiceId voice) override;
    void setPaused(VoiceId voice, bool paused) override;
    void update(VoiceId voice, const VoiceSettings& settings) override;
    void seek(VoiceId voice, double offsetSeconds) override;
    VoiceState state(VoiceId voice) const override;
    void advance() override;
    bool render(std::span<float> interleavedStereo) override;

private:
    struct Voice {
        openal::SourceHandle source;
        AudioClipPtr clip; // keeps the clip, and so its buffer, alive while the source uses it
    };
    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        openal::BufferHandle buffer;
    };

    OpenAlBackend(openal::DeviceHandle device, openal::ContextHandle context, LPALCRENDERSAMPLESSOFT render);
    void makeCurrent() const;
    // 0 when the upload fails.
    ALuint bufferFor(const AudioClipPtr& clip);
    // An empty handle when the pool is exhausted.
    openal::SourceHandle takeSource();
    void release(Voice voice);
    static ALint sourceState(ALuint source);

    // Destroyed bottom to top: sources before buffers, buffers before the context, the context before
    // the device.
    openal::DeviceHandle device_;
    openal::ContextHandle context_;
    LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;
    bool floatBuffers_ = false;
    std::unordered_map<const AudioClip*, CachedBuffer> buffers_;
    std::vector<openal::SourceHandle> idleSources_;
    int sourceCount_ = 0;
    VoiceTable<Voice> voices_;
};

} // namespace engine
