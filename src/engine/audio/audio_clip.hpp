#pragma once
// A sound held in memory: mono or stereo PCM, 16-bit integer or 32-bit float, at one sample rate.
// Clips are immutable and shared by reference (AudioClipPtr); every source playing one keeps it alive.
// The game builds its clips at start-up (synthesis.hpp): there are no sound files.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class SampleFormat { Pcm16, Float32 };

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    static constexpr int kMinimumSampleRate = 8000;   // Hz
    static constexpr int kMaximumSampleRate = 192000; // Hz

    // `samples` are interleaved frames (left, right for stereo). Bad input logs an error and gives an
    // empty clip (length 0, which plays nothing): a sample rate outside 8000..192000 Hz, channels other
    // than 1 or 2. A trailing partial frame is dropped with a warning.
    static AudioClipPtr fromPcm16(std::string name, int sampleRate, int channels,
                                  std::vector<std::int16_t> samples);
    // Float samples are clamped to -1..1; NaN and infinities become 0.
    static AudioClipPtr fromFloat(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; } // Hz, typically 44100
    int channels() const { return channels_; }     // 1 or 2
    SampleFormat format() const { return format_; }
    std::size_t frameCount() const { return frameCount_; }
    // Seconds at pitch 1: frameCount / sampleRate.
    double length() const { return static_cast<double>(frameCount_) / sampleRate_; }
    bool empty() const { return frameCount_ == 0; }

    // Interleaved samples; only the span of the clip's own format is non-empty.
    std::span<const std::int16_t> pcm16() const { return pcm16_; }
    std::span<const float> float32() const { return float32_; }

private:
    AudioClip(std::string name, int sampleRate, int channels, SampleFormat format);

    std::string name_;
    int sampleRate_;
    int channels_;
    SampleFormat format_;
    std::size_t frameCount_ = 0;
    std::vector<std::int16_t> pcm16_;
    std::vector<float> float32_;
};

} // namespace engine
