/*
 * Plays clips through OpenAL, with one OpenAL source per voice and one buffer per clip. start()
 * finds or uploads the clip's buffer, takes a source from the idle pool or creates one, and
 * records both as a voice. Stopped and finished voices give their source back to the pool, and
 * advance() collects the finished ones and then deletes buffers whose clips are gone. OpenAL calls
 * act on the current context, so public methods select this backend's own before making them.
 */
#include "engine/audio/openal_backend.hpp"

#include "engine/log/log.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// The mixer allows +20 dB; OpenAL caps a source's gain at 1 unless told otherwise.
constexpr float kMaximumSourceGain = 10.0f;

// Gives null when OpenAL does not know the name, so the result must be checked before it is
// called.
template <class Function> Function extensionFunction(const char* name) {
    return reinterpret_cast<Function>(alcGetProcAddress(nullptr, name));
}

// Used at the start and for every later update. Gains can exceed the cap when groups stack: two
// levels at +20 dB multiply to 100, which is cut to 10 here.
void applySettings(ALuint source, const VoiceSettings& settings) {
    alSourcef(source, AL_GAIN, std::clamp(settings.gain, 0.0f, kMaximumSourceGain));
    alSourcef(source, AL_PITCH, settings.pitch);
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

// A sample of 1 becomes 32767 and -1 becomes -32767; 0.5 gives 16383.5, which rounds away from
// zero to 16384.
std::vector<std::int16_t> toPcm16(std::span<const float> samples) {
    std::vector<std::int16_t> converted(samples.size());
    std::transform(samples.begin(), samples.end(), converted.begin(),
                   [](float sample) { return static_cast<std::int16_t>(std::lround(sample * 32767.0f)); });
    return converted;
}

} // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::openDevice(const std::string& deviceName,
                                                         std::string& failure) {
    // A null name asks OpenAL for the system's default device.
    openal::DeviceHandle device(alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str()));
    if (!device) {
        failure = deviceName.empty() ? "no sound device could be opened"
                                     : "the sound device \"" + deviceName + "\" could not be opened";
        return nullptr;
    }
    openal::ContextHandle context(alcCreateContext(device.get(), nullptr));
    if (!context) {
        failure = "OpenAL could not create a context on the sound device";
        return nullptr;
    }
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(device), std::move(context), nullptr));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::openLoopback(int sampleRate, std::string& failure) {
    // The extension is asked for before its functions are looked up, so each kind of absence gets
    // its own message.
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        failure = "OpenAL has no loopback device (extension ALC_SOFT_loopback missing)";
        return nullptr;
    }
    const auto openLoopbackDevice =
        extensionFunction<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
    const auto renderSamples = extensionFunction<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT");
    if (!openLoopbackDevice || !renderSamples) {
        failure = "OpenAL lists ALC_SOFT_loopback but lacks its functions";
        return nullptr;
    }
    openal::DeviceHandle device(openLoopbackDevice(nullptr));
    if (!device) {
        failure = "OpenAL could not open a loopback device";
        return nullptr;
    }
    // No HRTF and no limiter, so the output is the plain sum of the sources.
    // clang-format off
    const ALCint attributes[] = {
        ALC_FREQUENCY, sampleRate,
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
        ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
        ALC_HRTF_SOFT, ALC_FALSE,
        ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
        0};
    // clang-format on
    openal::ContextHandle context(alcCreateContext(device.get(), attributes));
    // The context can be refused when the device does not support the requested rate or format, so
    // the message names both.
    if (!context) {
        failure = "OpenAL could not create a context on the loopback device (" + std::to_string(sampleRate) +
                  " Hz stereo float)";
        return nullptr;
    }
    return std::unique_ptr<OpenAlBackend>(
        new OpenAlBackend(std::move(device), std::move(context), renderSamples));
}

OpenAlBackend::OpenAlBackend(openal::DeviceHandle device, openal::ContextHandle context,
                             LPALCRENDERSAMPLESSOFT render)
    : device_(std::move(device)), context_(std::move(context)), renderSamples_(render) {
    // The context must be current before the next line, because alIsExtensionPresent answers for
    // the current context. The answer decides later how float clips are uploaded.
    makeCurrent();
    floatBuffers_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
}

OpenAlBackend::~OpenAlBackend() {
    // The members' buffers and sources are deleted after this body, in this context.
    makeCurrent();
}

std::string_view OpenAlBackend::name() const {
    return renderSamples_ ? "OpenAL Soft loopback" : "OpenAL Soft";
}

// The current context is shared by the whole process, so another backend may have changed it since
// the last call. The comparison avoids a needless switch.
void OpenAlBackend::makeCurrent() const {
    if (alcGetCurrentContext() != context_.get()) {
        alcMakeContextCurrent(context_.get());
    }
}

VoiceId OpenAlBackend::start(const AudioClipPtr& clip, const VoiceSettings& settings, double offsetSeconds) {
    if (!clip || clip->empty()) {
        return {};
    }
    makeCurrent();
    const ALuint buffer = bufferFor(clip);
    if (buffer == 0) {
        return {};
    }
    openal::SourceHandle source = takeSource();
    if (!source) {
        return {};
    }
    // Clears an older error, so that the check after alSourcePlay speaks only for the calls in
    // between.
    alGetError();
    alSourcei(source.get(), AL_BUFFER, static_cast<ALint>(buffer));
    applySettings(source.get(), settings);
    alSourcef(source.get(), AL_SEC_OFFSET,
              static_cast<float>(std::clamp(offsetSeconds, 0.0, clip->length())));
    alSourcePlay(source.get());
    if (alGetError() != AL_NO_ERROR) {
        log::warning("OpenAL could not start clip \"" + clip->name() + "\"");
        // The source goes back to the pool instead of being dropped: sourceCount_ still counts it,
        // and losing it would lower the number of usable voices for good.
        release(Voice{std::move(source), clip});
        return {};
    }
    // The voice holds on to the clip, which keeps the cached buffer from expiring while the source
    // uses it.
    return voices_.add(Voice{std::move(source), clip});
}

// An id whose voice is already gone finds nothing to remove, so stopping twice does no harm.
void OpenAlBackend::stop(VoiceId voice) {
    if (std::optional<Voice> removed = voices_.remove(voice)) {
        makeCurrent();
        release(std::move(*removed));
    }
}

void OpenAlBackend::setPaused(VoiceId id, bool paused) {
    const Voice* voice = voices_.find(id);
    if (!voice) {
        return;
    }
    makeCurrent();
    // The state is checked because alSourcePlay restarts a source that is already playing and
    // would replay one that has ended; only a paused source resumes where it was.
    const ALint state = sourceState(voice->source.get());
    if (paused && state == AL_PLAYING) {
        alSourcePause(voice->source.get());
    } else if (!paused && state == AL_PAUSED) {
        alSourcePlay(voice->source.get());
    }
}

void OpenAlBackend::update(VoiceId id, const VoiceSettings& settings) {
    if (const Voice* voice = voices_.find(id)) {
        makeCurrent();
        applySettings(voice->source.get(), settings);
    }
}

void OpenAlBackend::seek(VoiceId id, double offsetSeconds) {
    if (const Voice* voice = voices_.find(id)) {
        makeCurrent();
        alSourcef(voice->source.get(), AL_SEC_OFFSET,
                  static_cast<float>(std::clamp(offsetSeconds, 0.0, voice->clip->length())));
    }
}

VoiceState OpenAlBackend::state(VoiceId id) const {
    const Voice* voice = voices_.find(id);
    if (!voice) {
        return {};
    }
    makeCurrent();
    const ALint state = sourceState(voice->source.get());
    // A voice that has ended counts as inactive at once, even before advance() removes it.
    if (state != AL_PLAYING && state != AL_PAUSED) {
        return {};
    }
    ALfloat offset = 0.0f;
    alGetSourcef(voice->source.get(), AL_SEC_OFFSET, &offset);
    return {true, state == AL_PAUSED, static_cast<double>(offset)};
}

void OpenAlBackend::advance() {
    makeCurrent();
    // Ids are gathered first and removed afterwards, so the table is not changed while forEach
    // walks it.
    std::vector<VoiceId> finished;
    voices_.forEach([&finished](VoiceId id, const Voice& voice) {
        const ALint state = sourceState(voice.source.get());
        if (state != AL_PLAYING && state != AL_PAUSED) {
            finished.push_back(id);
        }
    });
    for (VoiceId id : finished) {
        release(std::move(*voices_.remove(id)));
    }
    // Comes after the releases: a finished voice may have held the last reference to its clip, and
    // its buffer can then go in the same call.
    std::erase_if(buffers_, [](const auto& entry) { return entry.second.clip.expired(); });
}

bool OpenAlBackend::render(std::span<float> interleavedStereo) {
    if (!renderSamples_) {
        return false;
    }
    // Stereo takes two floats per frame, so a span of 960 floats asks for 480 frames. The call
    // names its device and needs no current context.
    renderSamples_(device_.get(), interleavedStereo.data(),
                   static_cast<ALCsizei>(interleavedStereo.size() / 2));
    return true;
}

// Buffers are cached by clip address, and the weak reference in each entry tells whether the
// address still belongs to the same clip. Returns 0 on failure and caches nothing, so the next
// start tries again.
ALuint OpenAlBackend::bufferFor(const AudioClipPtr& clip) {
    if (const auto found = buffers_.find(clip.get()); found != buffers_.end()) {
        if (found->second.clip.lock() == clip) {
            return found->second.buffer.get();
        }
        // The buffer's clip is gone and a new clip took its address; no source can still use the buffer.
        buffers_.erase(found);
    }
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR) {
        log::error("OpenAL could not create a buffer for clip \"" + clip->name() + "\"");
        return 0;
    }
    // The handle owns the buffer from here on, so a failed upload below does not leak it.
    openal::BufferHandle buffer(name);
    const bool stereo = clip->channels() == 2;
    if (clip->format() == SampleFormat::Pcm16) {
        alBufferData(name, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->pcm16().data(),
                     static_cast<ALsizei>(clip->pcm16().size_bytes()), clip->sampleRate());
    } else if (floatBuffers_) {
        alBufferData(name, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, clip->float32().data(),
                     static_cast<ALsizei>(clip->float32().size_bytes()), clip->sampleRate());
    } else {
        // Without float support the samples are converted to 16 bits. The temporary may go
        // afterwards because alBufferData copies the data.
        const std::vector<std::int16_t> converted = toPcm16(clip->float32());
        alBufferData(name, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, converted.data(),
                     static_cast<ALsizei>(converted.size() * sizeof(std::int16_t)), clip->sampleRate());
    }
    if (alGetError() != AL_NO_ERROR) {
        log::error("OpenAL could not upload clip \"" + clip->name() + "\"");
        return 0;
    }
    CachedBuffer& cached = buffers_[clip.get()];
    cached.clip = clip;
    cached.buffer = std::move(buffer);
    return name;
}

// Reuses an idle source before creating one. sourceCount_ covers busy and idle sources alike, so
// when the pool is empty and the limit is reached, all of them are in use. An empty handle means
// the sound is dropped.
openal::SourceHandle OpenAlBackend::takeSource() {
    if (!idleSources_.empty()) {
        openal::SourceHandle source = std::move(idleSources_.back());
        idleSources_.pop_back();
        return source;
    }
    if (sourceCount_ >= kMaximumVoices) {
        log::warning("Audio: all " + std::to_string(kMaximumVoices) +
                     " voices are busy; a sound was dropped");
        return {};
    }
    alGetError();
    ALuint name = 0;
    alGenSources(1, &name);
    if (alGetError() != AL_NO_ERROR) {
        log::warning("OpenAL could not create another source; a sound was dropped");
        return {};
    }
    // Counted only after success, so a failed creation does not use up a place.
    ++sourceCount_;
    // Placed at the listener with no distance falloff, so sounds are heard unpositioned. These
    // properties are set once and stay through reuse, since release() only stops the source and
    // detaches its buffer.
    alSourcei(name, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(name, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(name, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcef(name, AL_MAX_GAIN, kMaximumSourceGain);
    return openal::SourceHandle(name);
}

// The caller must have made the context current. Stopping comes first because OpenAL refuses to
// change the buffer of a playing or paused source; detaching then lets the buffer be deleted. The
// voice is taken by value, so its hold on the clip ends on return.
void OpenAlBackend::release(Voice voice) {
    alSourceStop(voice.source.get());
    alSourcei(voice.source.get(), AL_BUFFER, 0);
    idleSources_.push_back(std::move(voice.source));
}

ALint OpenAlBackend::sourceState(ALuint source) {
    // Starts as stopped, so a query that fails and writes nothing makes the voice count as
    // finished.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

} // namespace engine
