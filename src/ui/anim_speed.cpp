/*
 * Runs the clip through routines that start one another: AnimateNow plays forward, then starts
 * Offme or, after a wait, ReverseLoopAnim, which starts AnimateNow again. On game time the
 * Animation advances the clip itself. On real time the clip's own speed is set to 0 and
 * playUnscaled moves its time every frame. The waits are worked out from clip length and speed,
 * not from the clip reporting its end.
 */
#include "ui/anim_speed.hpp"

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"

#include <cmath>

namespace {

// ReverseAnim: three times as fast, and the object goes off after this many seconds whatever the clip.
constexpr float kFastReverseFactor = 3.0f;
constexpr float kFastReverseSeconds = 0.2f;

} // namespace

void AnimSpeed::describe(engine::ClassBuilder& c) {
    // The routine methods only make a Routine, and startRoutine sets it running. AnimateNow and
    // ReverseAnim are virtual, so an override is what content starts.
    c.operation<AnimSpeed>("AnimateNow", [](AnimSpeed& a) { a.startRoutine(a.AnimateNow()); });
    c.operation<AnimSpeed>("ReverseAnim", [](AnimSpeed& a) { a.startRoutine(a.ReverseAnim()); });
    c.field("Anim", &AnimSpeed::Anim);
    c.field("Speed", &AnimSpeed::Speed);
    c.field("myDelay", &AnimSpeed::myDelay);
    c.field("SelfOff", &AnimSpeed::SelfOff);
    c.field("ReverseLoop", &AnimSpeed::ReverseLoop);
    c.field("LoopWait", &AnimSpeed::LoopWait);
    c.field("useUnscaledTime", &AnimSpeed::useUnscaledTime);
    c.field("anim", &AnimSpeed::anim);
    c.field("isPlayingManual", &AnimSpeed::isPlayingManual);
}

void AnimSpeed::onCreate() {
    anim = getComponent<engine::Animation>();
    if (!anim) {
        engine::log::warning("AnimSpeed on \"" + gameObject().name() + "\" has no Animation to play");
    }
}

void AnimSpeed::onEnable() {
    startRoutine(AnimateNow());
}

engine::RoutineWait AnimSpeed::waitFor(float seconds) const {
    return useUnscaledTime ? engine::waitRealSeconds(seconds) : engine::waitSeconds(seconds);
}

// The result is used as a divisor for the waits, so zero, negative, infinite and NaN speeds must
// not get through; NaN already fails the comparison with 0.
float AnimSpeed::playbackSpeed() const {
    if (Speed > 0.0f && std::isfinite(Speed)) {
        return Speed;
    }
    engine::log::warning("AnimSpeed on \"" + gameObject().name() + "\": Speed must be above 0, playing at 1");
    return 1.0f;
}

engine::AnimationState AnimSpeed::clipState() const {
    if (!anim) {
        return {};
    }
    return anim->state(Anim);
}

engine::Routine AnimSpeed::AnimateNow() {
    co_await waitFor(myDelay);
    // Read after the delay, so a Speed changed during myDelay still counts for this play.
    const float speed = playbackSpeed();
    animState = clipState();
    if (!animState.isValid()) {
        co_return;
    }
    // Speed 0 keeps the Animation from advancing the clip as well while playUnscaled sets its
    // time.
    animState.setSpeed(useUnscaledTime ? 0.0f : speed);
    anim->play(Anim);
    if (useUnscaledTime) {
        startRoutine(PlayUnscaledAnim(animState, speed));
    }
    if (SelfOff) {
        startRoutine(Offme());
    }
    if (!ReverseLoop) {
        co_return;
    }
    // A 0.5 s clip at Speed 2 with LoopWait 1 waits 0.5 / 2 + 1 = 1.25 s before the backward play.
    co_await waitFor(animState.length() / speed + LoopWait);
    startRoutine(ReverseLoopAnim());
}

engine::Routine AnimSpeed::PlayUnscaledAnim(engine::AnimationState state, float speed) {
    return playUnscaled(state, speed);
}

engine::Routine AnimSpeed::PlayUnscaledReverse(engine::AnimationState state, float speed) {
    return playUnscaled(state, -speed);
}

engine::Routine AnimSpeed::playUnscaled(engine::AnimationState state, float signedSpeed) {
    // A newer play takes the clip over: this one then stops without clearing the flag the newer one set,
    // so a forward play ending in the frame its backward play begins cannot stop the backward play.
    const std::uint64_t play = ++latestPlay_;
    isPlayingManual = true;
    // A forward play runs until the clip's length, a backward one until 0. That is why backward
    // plays must be put at the clip's end first: from time 0 the loop would not run at all.
    const auto unfinished = [&] {
        return signedSpeed > 0.0f ? state.time() < state.length() : state.time() > 0.0f;
    };
    // Clearing isPlayingManual from outside also ends the play, at its next check.
    while (play == latestPlay_ && isPlayingManual && unfinished()) {
        state.setTime(state.time() + engine().time().realDeltaTime * signedSpeed);
        if (anim) {
            anim->sample();
        }
        co_await engine::nextFrame();
    }
    if (play == latestPlay_) {
        isPlayingManual = false;
    }
}

engine::Routine AnimSpeed::ReverseLoopAnim() {
    const float speed = playbackSpeed();
    engine::AnimationState state = clipState();
    if (!state.isValid()) {
        co_return;
    }
    state.setNormalizedTime(1.0f);
    if (useUnscaledTime) {
        state.setSpeed(0.0f);
        anim->play(Anim);
        startRoutine(PlayUnscaledReverse(state, speed));
        co_await engine::waitRealSeconds(state.length() / speed);
    } else {
        state.setSpeed(-speed);
        anim->play(Anim);
        co_await engine::waitSeconds(state.length() / speed);
    }
    // Read again after the backward play, so switching ReverseLoop off meanwhile ends the loop
    // here. Otherwise the next round starts with myDelay again.
    if (ReverseLoop) {
        startRoutine(AnimateNow());
    }
}

engine::Routine AnimSpeed::Offme() {
    const float speed = playbackSpeed();
    // Relies on animState, which AnimateNow sets before it starts this routine.
    co_await waitFor(animState.length() / speed);
    gameObject().setActive(false);
}

engine::Routine AnimSpeed::ReverseAnim() {
    const float speed = playbackSpeed();
    engine::AnimationState state = clipState();
    if (!state.isValid()) {
        co_return;
    }
    state.setNormalizedTime(1.0f);
    state.setSpeed(useUnscaledTime ? 0.0f : -kFastReverseFactor * speed);
    anim->play(Anim);
    if (useUnscaledTime) {
        startRoutine(PlayUnscaledReverse(state, kFastReverseFactor * speed));
        co_await engine::waitRealSeconds(kFastReverseSeconds);
    } else {
        // At Speed 1 a 0.6 s clip just finishes, since 0.6 / 3 = 0.2; a longer one is cut off by
        // the deactivation.
        co_await engine::waitSeconds(kFastReverseSeconds);
    }
    gameObject().setActive(false);
}
