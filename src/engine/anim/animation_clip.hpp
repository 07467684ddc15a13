#pragma once
// A named, keyframed animation: tracks that set properties of the animated object or of its descendants
// (named by a path, "" for the object itself, "Panel/Icon" for a descendant), and events that call an
// operation by name at given times. Clips are immutable data once built; several Animation components
// may share one through a shared_ptr.
//
//   auto blink = std::make_shared<AnimationClip>("Blink", 0.5f);
//   blink->addColor("", {{0.0f, {1, 1, 1, 0}}, {0.25f, {1, 1, 1, 1}}, {0.5f, {1, 1, 1, 0}}}, setImageColor);
//   blink->addEvent(0.5f, "OffTheBlinkAnim");
#include "engine/core/operation.hpp"

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;

template <class T> struct Keyframe {
    float time; // seconds from the clip's start
    T value;
};

// Properties of the transform that a vector track sets.
enum class TransformProperty { LocalPosition, LocalEulerAngles, LocalScale };

// Writes an animated value into whatever component of `target` holds it (a UI image's colour, say).
using ColorSetter = std::function<void(GameObject& target, glm::vec4 rgba)>;
using FloatSetter = std::function<void(GameObject& target, float value)>;

struct VectorTrack {
    std::string path;
    TransformProperty property;
    std::vector<Keyframe<glm::vec3>> keys;
};

struct ColorTrack {
    std::string path;
    std::vector<Keyframe<glm::vec4>> keys; // red, green, blue, alpha, each 0..1
    ColorSetter set;
};

struct FloatTrack {
    std::string path;
    std::vector<Keyframe<float>> keys;
    FloatSetter set;
};

// Sets the target's own active flag; holds each key's value until the next key.
struct ActiveTrack {
    std::string path;
    std::vector<Keyframe<bool>> keys;
};

struct AnimationEvent {
    float time = 0.0f; // seconds from the clip's start, 0..length
    std::string operation;
    OperationArgument argument;
};

class AnimationClip {
public:
    // `length` in seconds (negative counts as 0); a looping clip starts over at its end.
    AnimationClip(std::string name, float length, bool loop = false);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }

    // Keys may come in any order; values between keys are interpolated linearly, and held before the
    // first key and after the last.
    AnimationClip& addTransform(std::string path, TransformProperty property,
                                std::vector<Keyframe<glm::vec3>> keys);
    AnimationClip& addColor(std::string path, std::vector<Keyframe<glm::vec4>> keys, ColorSetter set);
    AnimationClip& addFloat(std::string path, std::vector<Keyframe<float>> keys, FloatSetter set);
    AnimationClip& addActive(std::string path, std::vector<Keyframe<bool>> keys);
    // The event's operation is called on the animated object's components (see Animation).
    AnimationClip& addEvent(float time, std::string operation, OperationArgument argument = {});

    const std::vector<AnimationEvent>& events() const { return events_; }

    // Sets every track's value at `time` (clamped to 0..length) on `root` and its descendants; a track
    // whose path names no object is skipped. Active flags are set last.
    void applyPose(GameObject& root, float time) const;

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<VectorTrack> vectorTracks_;
    std::vector<ColorTrack> colorTracks_;
    std::vector<FloatTrack> floatTracks_;
    std::vector<ActiveTrack> activeTracks_;
    std::vector<AnimationEvent> events_; // by time
};

} // namespace engine
