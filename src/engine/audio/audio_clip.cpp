/*
 * Turns raw sample vectors into immutable clips. Both factories check the layout first, drop a
 * partial last frame, then fill in the clip while they still hold it as non-const; callers get
 * only a pointer to const.
 */
#include "engine/audio/audio_clip.hpp"

#include "engine/log/log.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// An empty clip still needs a non-zero rate, because length() divides by it: 0 / 44100 is 0, while
// 0 / 0 would be NaN.
constexpr int kFallbackSampleRate = 44100;

bool validLayout(const std::string& name, int sampleRate, int channels) {
    if (sampleRate < AudioClip::kMinimumSampleRate || sampleRate > AudioClip::kMaximumSampleRate) {
        log::error("Audio clip \"" + name + "\": sample rate " + std::to_string(sampleRate) +
                   " Hz is outside 8000..192000; the clip is empty");
        return false;
    }
    if (channels != 1 && channels != 2) {
        log::error("Audio clip \"" + name + "\": " + std::to_string(channels) +
                   " channels (only 1 or 2); the clip is empty");
        return false;
    }
    return true;
}

template <class Sample>
void dropPartialFrame(const std::string& name, int channels, std::vector<Sample>& samples) {
    // Seven stereo samples give 7 - 7 % 2 = 6, so the last one goes. The channel count must have
    // passed validLayout, as a modulo by 0 is undefined.
    const std::size_t whole = samples.size() - samples.size() % static_cast<std::size_t>(channels);
    if (whole != samples.size()) {
        log::warning("Audio clip \"" + name + "\": a partial frame at the end was dropped");
        samples.resize(whole);
    }
}

} // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, SampleFormat format)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), format_(format) {}

AudioClipPtr AudioClip::fromPcm16(std::string name, int sampleRate, int channels,
                                  std::vector<std::int16_t> samples) {
    if (!validLayout(name, sampleRate, channels)) {
        return AudioClipPtr(new AudioClip(std::move(name), kFallbackSampleRate, 1, SampleFormat::Pcm16));
    }
    dropPartialFrame(name, channels, samples);
    // The constructor is private, so std::make_shared could not call it.
    auto clip =
        std::shared_ptr<AudioClip>(new AudioClip(std::move(name), sampleRate, channels, SampleFormat::Pcm16));
    // Counted before the vector is moved from; six stereo samples make three frames.
    clip->frameCount_ = samples.size() / static_cast<std::size_t>(channels);
    clip->pcm16_ = std::move(samples);
    return clip;
}

AudioClipPtr AudioClip::fromFloat(std::string name, int sampleRate, int channels,
                                  std::vector<float> samples) {
    if (!validLayout(name, sampleRate, channels)) {
        return AudioClipPtr(new AudioClip(std::move(name), kFallbackSampleRate, 1, SampleFormat::Float32));
    }
    dropPartialFrame(name, channels, samples);
    for (float& sample : samples) {
        // The finite test comes first because std::clamp would let NaN through, and would turn an
        // infinity into full scale instead of silence.
        sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    }
    auto clip = std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), sampleRate, channels, SampleFormat::Float32));
    clip->frameCount_ = samples.size() / static_cast<std::size_t>(channels);
    clip->float32_ = std::move(samples);
    return clip;
}

} // namespace engine
