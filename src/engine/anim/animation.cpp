/*
 * Plays named clips on a game object and calls operations for the events they pass. play() marks a
 * state as playing; advance() then moves its time through move(), applies the pose and hands the
 * passed events to fire(). Enabling registers the component with AnimationSystem, and disabling
 * rewinds its clips and removes it. States are found by name and then addressed by index; entries
 * are replaced or appended here but not erased, so the index inside an AnimationState keeps its
 * place.
 */
#include "engine/anim/animation.hpp"

#include "engine/anim/animation_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"

#include <algorithm>

namespace engine {

void Animation::describe(ClassBuilder& c) {
    c.field("defaultClip", &Animation::defaultClip);
    c.field("isPlaying", [](const Animation& a) { return a.isPlaying(); });
    // play and isPlaying are overloaded, so lambdas select the forms without a name.
    c.operation<Animation>("Play", [](Animation& a) { a.play(); });
    c.operation("Stop", &Animation::stop);
}
namespace {
// Slack for reaching an end after summing frame times.
constexpr double kEndSlack = 1e-6;
// A looping clip far shorter than a frame wraps at most this often per pass.
constexpr int kMaxWrapsPerPass = 1000;

// Events passed going forward from `from` to `to`; `from` itself counts when `withFrom`.
void passForward(const AnimationClip& clip, double from, double to, bool withFrom,
                 std::vector<AnimationEvent>& passed) {
    for (const AnimationEvent& event : clip.events()) {
        // The start is normally excluded because the previous pass already included it as its end;
        // otherwise an event exactly there would fire twice.
        if ((withFrom ? event.time >= from : event.time > from) && event.time <= to) {
            passed.push_back(event);
        }
    }
}

// Events passed going backward from `from` down to `to`, latest first.
void passBackward(const AnimationClip& clip, double from, double to, bool withFrom,
                  std::vector<AnimationEvent>& passed) {
    const auto& events = clip.events();
    // Walked from the back, so events stored in ascending time come out in the order backward play
    // meets them.
    for (auto event = events.rbegin(); event != events.rend(); ++event) {
        if ((withFrom ? event->time <= from : event->time < from) && event->time >= to) {
            passed.push_back(*event);
        }
    }
}

// Live components of `object` that register `operation`.
std::vector<Ref<Component>> receiversOn(const GameObject& object, const std::string& operation) {
    std::vector<Ref<Component>> receivers;
    for (const auto& component : object.components()) {
        if (component->isActiveAndEnabled() && component->componentClass().findOperation(operation)) {
            receivers.emplace_back(component.get());
        }
    }
    return receivers;
}

// Searches depth first: a child is tried before its own children, and those before the next
// sibling. An inactive child hides its whole subtree. At most one component is returned, unlike on
// the object itself, where all matching ones receive the event.
std::vector<Ref<Component>> firstReceiverBelow(const GameObject& object, const std::string& operation) {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const GameObject& child = object.child(i);
        if (!child.activeInHierarchy()) {
            continue;
        }
        std::vector<Ref<Component>> receivers = receiversOn(child, operation);
        if (!receivers.empty()) {
            receivers.resize(1);
            return receivers;
        }
        receivers = firstReceiverBelow(child, operation);
        if (!receivers.empty()) {
            return receivers;
        }
    }
    return {};
}

} // namespace

void Animation::addClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) {
        log::warning("Animation on \"" + gameObject().name() + "\": empty clip not added");
        return;
    }
    const int existing = findState(clip->name());
    if (existing >= 0) {
        // A clip of the same name replaces the whole state, so its earlier time and speed are
        // dropped while its index stays.
        states_[static_cast<std::size_t>(existing)] = State{std::move(clip)};
    } else {
        states_.push_back(State{std::move(clip)});
    }
}

bool Animation::hasClip(std::string_view name) const {
    return findState(name) >= 0;
}

bool Animation::play() {
    // A default clip that is set but not found makes this return false; it does not fall back to
    // the first clip.
    if (!defaultClip.empty()) {
        return play(defaultClip);
    }
    if (states_.empty()) {
        log::warning("Animation on \"" + gameObject().name() + "\" has no clip to play");
        return false;
    }
    return play(states_.front().clip->name());
}

bool Animation::play(std::string_view name) {
    const int found = findState(name);
    if (found < 0) {
        log::warning("Animation clip \"" + std::string(name) + "\" not found on \"" + gameObject().name() +
                     "\"");
        return false;
    }
    // One clip plays at a time through this path: the others are rewound even when the named one
    // is already playing, which itself carries on undisturbed.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (static_cast<int>(i) != found) {
            rewind(states_[i]);
        }
    }
    State& state = states_[static_cast<std::size_t>(found)];
    if (state.playing) {
        return true;
    }
    // A clip that ran to its end restarts from the side its speed leads away from: 0 going
    // forward, its full length going backward.
    if (state.stoppedAtEnd) {
        state.time = state.speed < 0.0f ? state.clip->length() : 0.0;
        state.stoppedAtEnd = false;
    }
    state.playing = true;
    // Makes an event lying exactly at the starting time count in the first move.
    state.fromHere = true;
    // Lets advance() show the starting pose in this same frame without moving time; movement
    // begins with a later frame.
    state.playedFrame = engine().time().frameCount;
    return true;
}

void Animation::stop() {
    for (State& state : states_) {
        rewind(state);
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const State& state) { return state.playing; });
}

bool Animation::isPlaying(std::string_view name) const {
    const int found = findState(name);
    return found >= 0 && states_[static_cast<std::size_t>(found)].playing;
}

AnimationState Animation::state(std::string_view name) {
    const int found = findState(name);
    if (found < 0) {
        log::warning("Animation clip \"" + std::string(name) + "\" not found on \"" + gameObject().name() +
                     "\"");
        return {};
    }
    // Refers to the state by index, since a pointer into states_ would dangle once addClip grows
    // the vector.
    return AnimationState(Ref<Animation>(*this), static_cast<std::size_t>(found));
}

// Poses the object at the current times without moving them or firing events.
void Animation::sample() {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].playing) {
            const std::shared_ptr<const AnimationClip> clip = states_[i].clip;
            clip->applyPose(gameObject(), static_cast<float>(states_[i].time));
        }
    }
}

void Animation::onEnable() {
    engine().system<AnimationSystem>().add(*this);
}

void Animation::onDisable() {
    // Rewinding here means that enabling the component again does not resume a clip.
    stop();
    engine().system<AnimationSystem>().remove(*this);
}

void Animation::advance(float deltaTime, std::uint64_t frame) {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (!states_[i].playing) {
            continue;
        }
        // The clip is held by its own shared pointer, and states_ is indexed afresh, because an
        // event operation may call addClip and replace this state or reallocate the vector.
        const std::shared_ptr<const AnimationClip> clip = states_[i].clip;
        std::vector<AnimationEvent> passed;
        if (states_[i].playedFrame != frame) {
            passed = move(states_[i], deltaTime);
        }
        clip->applyPose(gameObject(), static_cast<float>(states_[i].time));
        // Events fire after the pose is applied, so receivers see the object as it stands at the
        // new time. The list is already fixed: stopping the clip from a receiver does not cancel
        // the remaining events.
        for (const AnimationEvent& event : passed) {
            fire(event, clip->name());
        }
    }
}

std::vector<AnimationEvent> Animation::move(State& state, float deltaTime) {
    std::vector<AnimationEvent> passed;
    const AnimationClip& clip = *state.clip;
    const double length = clip.length();
    const double delta = double(deltaTime) * double(state.speed);
    // Returns before fromHere is cleared, so with zero delta or speed an event at the starting
    // time stays due.
    if (delta == 0.0) {
        return passed;
    }
    bool withFrom = state.fromHere;
    state.fromHere = false;
    // A looping clip without length also goes this way; in the loop below its room would be 0 and
    // it would wrap until the cap.
    if (!clip.loop() || length <= 0.0) {
        double next = state.time + delta;
        bool ended = false;
        // The slack absorbs rounding in summed frame times: with length 1, a sum of 0.9999995
        // counts as the end. The time is then set to exactly the length, so an event placed there
        // is passed, and 0.9 + 0.2 also stops at 1.
        if (delta > 0.0 && next + kEndSlack >= length) {
            next = length;
            ended = true;
        } else if (delta < 0.0 && next - kEndSlack <= 0.0) {
            next = 0.0;
            ended = true;
        }
        if (delta > 0.0) {
            passForward(clip, state.time, next, withFrom, passed);
        } else {
            passBackward(clip, state.time, next, withFrom, passed);
        }
        state.time = next;
        if (ended) {
            state.playing = false;
            state.stoppedAtEnd = true;
        }
        return passed;
    }
    double position = state.time;
    double remaining = std::abs(delta);
    // With length 1, time 0.75 and delta 0.5, the first round passes events up to 1 and wraps with
    // 0.25 left; the second passes 0 to 0.25 and ends there. If the cap is reached, the rest of
    // the movement is dropped.
    for (int wraps = 0; wraps <= kMaxWrapsPerPass; ++wraps) {
        const double room = delta > 0.0 ? length - position : position;
        // Strictly less, so landing exactly on the end wraps at once: the time becomes 0 going
        // forward, or the length going backward.
        if (remaining < room) {
            const double next = delta > 0.0 ? position + remaining : position - remaining;
            if (delta > 0.0) {
                passForward(clip, position, next, withFrom, passed);
            } else {
                passBackward(clip, position, next, withFrom, passed);
            }
            position = next;
            break;
        }
        if (delta > 0.0) {
            passForward(clip, position, length, withFrom, passed);
            position = 0.0;
        } else {
            passBackward(clip, position, 0.0, withFrom, passed);
            position = length;
        }
        remaining -= room;
        // After a wrap the new starting edge has not been passed yet, so an event exactly on it
        // must count.
        withFrom = true;
    }
    state.time = position;
    return passed;
}

void Animation::fire(const AnimationEvent& event, const std::string& clipName) {
    std::vector<Ref<Component>> receivers = receiversOn(gameObject(), event.operation);
    if (receivers.empty()) {
        // Children are searched only when no component on the object itself takes the operation.
        receivers = firstReceiverBelow(gameObject(), event.operation);
    }
    if (receivers.empty()) {
        log::warning("Animation event \"" + event.operation + "\" of clip \"" + clipName +
                     "\" has no receiver on \"" + gameObject().name() + "\"");
        return;
    }
    for (const Ref<Component>& receiver : receivers) {
        // An earlier receiver may have destroyed this one, so it is checked again just before the
        // call.
        if (receiver) {
            engine().callOperation(*receiver, event.operation, event.argument);
        }
    }
}

// Returns the index of the state with that clip name, or -1; addClip relies on this to keep names
// unique.
int Animation::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].clip->name() == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Leaves speed as it is; time goes to 0 whatever the direction, and an event at 0 becomes due
// again.
void Animation::rewind(State& state) {
    state.playing = false;
    state.stoppedAtEnd = false;
    state.time = 0.0;
    state.fromHere = true;
}

} // namespace engine
