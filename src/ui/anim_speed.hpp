#pragma once
// Plays a panel's animation clip each time its object becomes active: after a delay, at a chosen
// speed, optionally switching the object off at the end or playing it forward and backward in a loop.
// By default it runs on real time, driving the clip's time itself frame by frame, so panels keep
// moving while the game is paused (time scale 0).
#include "engine/anim/animation.hpp"
#include "engine/anim/animation_state.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

#include <cstdint>
#include <string>

class AnimSpeed : public engine::Component {
public:
    std::string Anim;                    // clip to play on the object's Animation, e.g. "PanelOpen"
    float Speed = 1.0f;                  // playback factor above 0; the clip lasts its length / Speed
    float myDelay = 0.0f;                // seconds before each forward play
    bool SelfOff = false;                // deactivate the object once the forward play has finished
    bool ReverseLoop = false;            // forward, LoopWait, backward, then over again
    float LoopWait = 0.0f;               // seconds between the end of the forward play and the backward play
    bool useUnscaledTime = true;         // real time (true) or game time, which the time scale stops (false)
    engine::Ref<engine::Animation> anim; // the object's Animation, found when created
    engine::AnimationState animState;    // the clip's state, set at each forward play
    bool isPlayingManual = false;        // a real-time playback routine is running (forward or backward)

    void onCreate() override;
    // Starts AnimateNow.
    void onEnable() override;

    // Waits myDelay, then plays the clip forward and sets up SelfOff and ReverseLoop.
    virtual engine::Routine AnimateNow();
    // Deactivates the object once the forward play has had time to finish.
    virtual engine::Routine Offme();
    // Plays the clip backward at three times Speed and deactivates the object after 0.2 s.
    virtual engine::Routine ReverseAnim();

    engine::Routine PlayUnscaledAnim(engine::AnimationState state, float speed);
    engine::Routine PlayUnscaledReverse(engine::AnimationState state, float speed);
    engine::Routine ReverseLoopAnim();

    // Operations for content: "AnimateNow" and "ReverseAnim" start those routines; fields for tools.
    static void describe(engine::ClassBuilder& c);

private:
    // A wait of `seconds` on the clock chosen by useUnscaledTime.
    engine::RoutineWait waitFor(float seconds) const;
    // Speed when it is usable; 1, with a warning, when it is not above 0.
    float playbackSpeed() const;
    // The clip's state; invalid (with a warning) when the Animation or the clip is missing.
    engine::AnimationState clipState() const;
    // Moves the clip's time by real frame time × signedSpeed until it reaches the end it runs toward.
    engine::Routine playUnscaled(engine::AnimationState state, float signedSpeed);

    std::uint64_t latestPlay_ = 0; // counts real-time plays; only the latest one drives the clip
};
