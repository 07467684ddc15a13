#pragma once
// Plays named clips on its object: one playback state per clip, at most one playing at a time. The engine
// (AnimationSystem) advances the playing state in game time after every onFrame, applies its pose, and
// fires the clip's events it passed, each once, forward or backward. A state that does not loop stops at
// its end (at its start when running backward) and holds that pose; playing it again starts it over.
//
// Events call their operation on every live component of this object that registers it; when none does,
// on the first live component in its descendants (depth first) that does. No receiver logs a warning.
// Going inactive stops every state and rewinds it, so an object shown again plays from the start.
#include "engine/anim/animation_clip.hpp"
#include "engine/anim/animation_state.hpp"
#include "engine/core/component.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animation : public Component {
public:
    std::string defaultClip; // played by play(); the first clip added when empty

    // Adds a clip (replacing one of the same name, whose state starts afresh).
    void addClip(std::shared_ptr<const AnimationClip> clip);
    bool hasClip(std::string_view name) const;

    // Plays the default clip; false (with a warning) when there is none.
    bool play();
    // Stops and rewinds every other state and plays this one from its time, or from its start (its end
    // when its speed is negative) if it had stopped at an end. A state already playing goes on untouched.
    // Unknown name: a warning and false.
    bool play(std::string_view name);
    // Stops and rewinds every state; the object keeps its pose.
    void stop();
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;

    // The playback state of a clip; an invalid state (and a warning) for an unknown name.
    AnimationState state(std::string_view name);

    // Applies the pose of every playing state at its current time, at once.
    void sample();

    // Fields and operations for tools (engine/core/fields.hpp).
    static void describe(ClassBuilder& c);

    void onEnable() override;
    void onDisable() override;

    // One engine pass: `deltaTime` game seconds of frame `frame`. A state played in this frame begins
    // moving in the next one.
    void advance(float deltaTime, std::uint64_t frame);

private:
    friend class AnimationState;
    struct State {
        std::shared_ptr<const AnimationClip> clip;
        double time = 0.0;
        float speed = 1.0f;
        bool playing = false;
        bool stoppedAtEnd = false;
        // Events at the current time still fire when playback moves on (just played or moved by hand).
        bool fromHere = true;
        std::uint64_t playedFrame = 0;
    };

    int findState(std::string_view name) const;
    void rewind(State& state);
    // Moves one playing state and gives the events it passed, in the order passed.
    std::vector<AnimationEvent> move(State& state, float deltaTime);
    void fire(const AnimationEvent& event, const std::string& clipName);

    std::vector<State> states_;
};

} // namespace engine
