#pragma once
// The playback state of one clip on one Animation component: a handle that stays safe to keep in a field
// (it reads as invalid, and ignores every setting, once the component is gone).
//
// time runs from 0 to the clip's length; the engine advances a playing state by game seconds × speed
// every frame (0 holds it, a negative speed runs it backward). Setting the time by hand is a jump: the
// events passed over do not fire, and the new pose shows at the next sample() or engine pass.
#include "engine/core/handle.hpp"

#include <cstddef>
#include <string>

namespace engine {

class Animation;

class AnimationState {
public:
    AnimationState() = default;

    // False for a state of an unknown clip or of a destroyed component.
    bool isValid() const;
    std::string name() const;

    // Seconds, 0..length.
    float time() const;
    // Clamped to 0..length.
    void setTime(float seconds);
    // time / length; 0 for a clip of length 0.
    float normalizedTime() const;
    void setNormalizedTime(float normalized);
    // Playback speed factor; 1 by default.
    float speed() const;
    void setSpeed(float speed);
    // The clip's length in seconds.
    float length() const;
    bool isPlaying() const;

private:
    friend class Animation;
    AnimationState(Ref<Animation> animation, std::size_t index) : animation_(animation), index_(index) {}
    Ref<Animation> animation_;
    std::size_t index_ = 0;
};

} // namespace engine
