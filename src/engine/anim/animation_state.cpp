/*
 * Implements a handle that finds its playback state by index in the component's vector on each
 * call, so growth of that vector cannot leave it with a dangling pointer. Every accessor passes
 * through isValid, directly or by way of another accessor, and gives a neutral value when that
 * fails.
 */
#include "engine/anim/animation_state.hpp"

#include "engine/anim/animation.hpp"

#include <algorithm>

namespace engine {

bool AnimationState::isValid() const {
    return animation_ && index_ < animation_->states_.size();
}

std::string AnimationState::name() const {
    return isValid() ? animation_->states_[index_].clip->name() : std::string();
}

float AnimationState::time() const {
    return isValid() ? static_cast<float>(animation_->states_[index_].time) : 0.0f;
}

void AnimationState::setTime(float seconds) {
    if (!isValid()) {
        return;
    }
    Animation::State& state = animation_->states_[index_];
    state.time = std::clamp(double(seconds), 0.0, double(state.clip->length()));
    // With this flag cleared, a later play() goes on from the time set here.
    state.stoppedAtEnd = false;
    state.fromHere = true;
}

float AnimationState::normalizedTime() const {
    const float clipLength = length();
    return clipLength > 0.0f ? time() / clipLength : 0.0f;
}

void AnimationState::setNormalizedTime(float normalized) {
    // In a clip of length 2, 0.25 becomes 0.5 seconds; setTime clamps values outside 0..1.
    setTime(normalized * length());
}

float AnimationState::speed() const {
    return isValid() ? animation_->states_[index_].speed : 0.0f;
}

void AnimationState::setSpeed(float speed) {
    if (isValid()) {
        animation_->states_[index_].speed = speed;
    }
}

float AnimationState::length() const {
    return isValid() ? animation_->states_[index_].clip->length() : 0.0f;
}

bool AnimationState::isPlaying() const {
    return isValid() && animation_->states_[index_].playing;
}

} // namespace engine
