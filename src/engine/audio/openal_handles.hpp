#pragma once
// Owning handles for OpenAL devices, contexts, buffers and sources. Buffers and sources must be deleted
// while their context is current; OpenAlBackend makes sure of that.
#include "engine/audio/openal_api.hpp"

#include <memory>
#include <utility>

namespace engine::openal {

struct CloseDevice {
    void operator()(ALCdevice* device) const { alcCloseDevice(device); }
};

struct DestroyContext {
    void operator()(ALCcontext* context) const {
        if (alcGetCurrentContext() == context) {
            alcMakeContextCurrent(nullptr);
        }
        alcDestroyContext(context);
    }
};

using DeviceHandle = std::unique_ptr<ALCdevice, CloseDevice>;
using ContextHandle = std::unique_ptr<ALCcontext, DestroyContext>;

// One AL object name (a buffer or a source); 0 is none.
template <void (*Delete)(ALsizei, const ALuint*)> class ObjectName {
public:
    ObjectName() = default;
    explicit ObjectName(ALuint name) : name_(name) {}
    ObjectName(ObjectName&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    ObjectName& operator=(ObjectName&& other) noexcept {
        if (this != &other) {
            reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    ObjectName(const ObjectName&) = delete;
    ObjectName& operator=(const ObjectName&) = delete;
    ~ObjectName() { reset(); }

    ALuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }

private:
    void reset() {
        if (name_ != 0) {
            Delete(1, &name_);
            name_ = 0;
        }
    }
    ALuint name_ = 0;
};

using BufferHandle = ObjectName<alDeleteBuffers>;
using SourceHandle = ObjectName<alDeleteSources>;

} // namespace engine::openal
