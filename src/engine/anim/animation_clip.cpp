/*
 * Builds keyframed clips and writes their pose onto an object tree. The add methods sort the keys
 * once and drop a track without keys, so applyPose can count on sorted, non-empty vectors:
 * keyBefore finds a key by binary search and interpolate blends it with the next one. Events are
 * only stored here, in time order; applyPose does not read them. Target paths are looked up anew
 * on each applyPose, so a clip holds no pointer to an object.
 */
#include "engine/anim/animation_clip.hpp"

#include "engine/core/game_object.hpp"

#include <algorithm>

namespace engine {
namespace {

// Stable, so keys with equal times keep the order they were given in; at that time keyBefore picks
// the last of them, which makes a step in the value possible.
template <class T> void sortByTime(std::vector<Keyframe<T>>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
}

// Index of the last key at or before `time`, or -1 when every key is later.
template <class T> int keyBefore(const std::vector<Keyframe<T>>& keys, float time) {
    // With keys at 0, 0.25 and 0.5, time 0.25 finds the key at 0.5 (index 2) and the result is 1.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe<T>& key) { return t < key.time; });
    return static_cast<int>(after - keys.begin()) - 1;
}

// Needs at least one key, since front() and back() are undefined on an empty vector.
template <class T> T interpolate(const std::vector<Keyframe<T>>& keys, float time) {
    const int before = keyBefore(keys, time);
    if (before < 0) {
        return keys.front().value;
    }
    if (before + 1 >= static_cast<int>(keys.size())) {
        return keys.back().value;
    }
    const Keyframe<T>& a = keys[static_cast<std::size_t>(before)];
    const Keyframe<T>& b = keys[static_cast<std::size_t>(before) + 1];
    const float span = b.time - a.time;
    // For keys at 0.25 and 0.5, time 0.375 gives t = 0.125 / 0.25 = 0.5, halfway between the two
    // values.
    const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
    // Each component is blended by itself, Euler angles included: from 350 to 10 the middle is
    // 180, with no wrap-around.
    return a.value + (b.value - a.value) * t;
}

GameObject* findTarget(GameObject& root, const std::string& path) {
    return path.empty() ? &root : root.findChild(path);
}

} // namespace

// The length must not be negative: std::clamp with 0 and length_ as bounds, used below, is
// undefined when the upper one is smaller.
AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(0.0f, length)), loop_(loop) {}

AnimationClip& AnimationClip::addTransform(std::string path, TransformProperty property,
                                           std::vector<Keyframe<glm::vec3>> keys) {
    if (!keys.empty()) {
        sortByTime(keys);
        vectorTracks_.push_back({std::move(path), property, std::move(keys)});
    }
    return *this;
}

AnimationClip& AnimationClip::addColor(std::string path, std::vector<Keyframe<glm::vec4>> keys,
                                       ColorSetter set) {
    // An empty setter is refused here because calling an empty std::function in applyPose would
    // throw.
    if (!keys.empty() && set) {
        sortByTime(keys);
        colorTracks_.push_back({std::move(path), std::move(keys), std::move(set)});
    }
    return *this;
}

AnimationClip& AnimationClip::addFloat(std::string path, std::vector<Keyframe<float>> keys, FloatSetter set) {
    if (!keys.empty() && set) {
        sortByTime(keys);
        floatTracks_.push_back({std::move(path), std::move(keys), std::move(set)});
    }
    return *this;
}

AnimationClip& AnimationClip::addActive(std::string path, std::vector<Keyframe<bool>> keys) {
    if (!keys.empty()) {
        sortByTime(keys);
        activeTracks_.push_back({std::move(path), std::move(keys)});
    }
    return *this;
}

AnimationClip& AnimationClip::addEvent(float time, std::string operation, OperationArgument argument) {
    // In a clip of length 0.5 an event given at 0.8 is stored at 0.5.
    const AnimationEvent event{std::clamp(time, 0.0f, length_), std::move(operation), std::move(argument)};
    // Inserting after equal times keeps simultaneous events in the order they were added.
    const auto after = std::upper_bound(events_.begin(), events_.end(), event.time,
                                        [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(after, event);
    return *this;
}

void AnimationClip::applyPose(GameObject& root, float time) const {
    time = std::clamp(time, 0.0f, length_);
    for (const VectorTrack& track : vectorTracks_) {
        GameObject* target = findTarget(root, track.path);
        if (!target) {
            continue;
        }
        const glm::vec3 value = interpolate(track.keys, time);
        switch (track.property) {
        case TransformProperty::LocalPosition:
            target->transform().setLocalPosition(value);
            break;
        case TransformProperty::LocalEulerAngles:
            target->transform().setLocalEulerAngles(value);
            break;
        case TransformProperty::LocalScale:
            target->transform().setLocalScale(value);
            break;
        }
    }
    for (const ColorTrack& track : colorTracks_) {
        if (GameObject* target = findTarget(root, track.path)) {
            track.set(*target, interpolate(track.keys, time));
        }
    }
    for (const FloatTrack& track : floatTracks_) {
        if (GameObject* target = findTarget(root, track.path)) {
            track.set(*target, interpolate(track.keys, time));
        }
    }
    // Last: switching an object off can stop the animation that is applying this pose.
    for (const ActiveTrack& track : activeTracks_) {
        if (GameObject* target = findTarget(root, track.path)) {
            const int before = keyBefore(track.keys, time);
            // Before the first key keyBefore gives -1, which max turns into 0, so the first key's
            // value holds from the start.
            target->setActive(track.keys[static_cast<std::size_t>(std::max(before, 0))].value);
        }
    }
}

} // namespace engine
