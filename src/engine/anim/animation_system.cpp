/*
 * Keeps a list of registered animations and advances the active ones; entries are emptied during
 * the pass and erased only after it.
 */
#include "engine/anim/animation_system.hpp"

#include "engine/anim/animation.hpp"
#include "engine/core/time.hpp"

#include <algorithm>

namespace engine {

AnimationSystem::AnimationSystem(Engine&) {}

void AnimationSystem::advance(const Time& time) {
    // Events may switch animations on or off: walk by index and skip entries emptied meanwhile.
    for (std::size_t i = 0; i < animations_.size(); ++i) {
        // A copy, because an animation added during advance() can reallocate the vector and
        // invalidate a reference into it.
        const Ref<Animation> animation = animations_[i];
        if (animation && animation->isActiveAndEnabled()) {
            animation->advance(time.deltaTime, time.frameCount);
        }
    }
    std::erase_if(animations_, [](const Ref<Animation>& animation) { return !animation; });
}

void AnimationSystem::add(Animation& animation) {
    if (std::find(animations_.begin(), animations_.end(), Ref<Animation>(animation)) == animations_.end()) {
        animations_.emplace_back(animation);
    }
}

void AnimationSystem::remove(Animation& animation) {
    for (Ref<Animation>& entry : animations_) {
        if (entry.get() == &animation) {
            // Emptied, not erased: erasing would shift later entries under the loop in advance()
            // and make it skip one.
            entry.reset();
        }
    }
}

} // namespace engine
