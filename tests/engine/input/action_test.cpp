/*
 * Raw key and stick input goes into the input system, and actions in an enabled map turn it into a
 * value plus performed and canceled callbacks. The fixture's listeners write each callback down as
 * a Note. Most tests feed input step by step through play, which compares the notes and the
 * action's value after each step. The later ones cover enabling with keys held, removing
 * listeners, and owners or maps that vanish while listeners are attached.
 */
#include "engine/input/input_action_map.hpp"
#include "input_fixture.hpp"

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::ControllerAxis;
using engine::Key;

struct Note {
    std::string phase;
    float value;
    friend bool operator==(const Note&, const Note&) = default;
};

// Lets GoogleTest print notes readably when a comparison of two lists fails.
std::ostream& operator<<(std::ostream& out, const Note& note) {
    return out << note.phase << "(" << note.value << ")";
}

using Notes = std::vector<Note>;

class InputActions : public test::InputFixture {
protected:
    // The action is created from the map, so map must stay declared before action. The listeners
    // are attached in the body, when notes has been constructed.
    InputActions() : map(input().addActionMap("Drone")), action(map.addAction("Roll")) {
        listen(action, notes);
    }

    // The listeners hold a reference to the given list, so it must live for as long as input can
    // still reach the action.
    void listen(engine::InputAction& target, Notes& into) {
        target.addPerformedListener([&into](float v) { into.push_back({"performed", v}); });
        target.addCanceledListener([&into](float v) { into.push_back({"canceled", v}); });
    }

    engine::InputActionMap& map;
    engine::InputAction& action;
    Notes notes;
};

struct Feed {
    std::function<void(engine::InputSystem&)> apply;
    Notes expected; // notes added by this feed
    float value;
};

// Expected notes add up over the steps and the whole list is compared each time, so a missing or
// surplus callback is reported at the step that caused it.
void play(engine::InputSystem& input, engine::InputAction& action, Notes& notes,
          const std::vector<Feed>& feeds) {
    Notes expected;
    int step = 0;
    for (const Feed& feed : feeds) {
        feed.apply(input);
        expected.insert(expected.end(), feed.expected.begin(), feed.expected.end());
        EXPECT_EQ(notes, expected) << "step " << step;
        EXPECT_EQ(action.value(), feed.value) << "step " << step;
        ++step;
    }
}

// Returns the input as a function to be applied later, which lets a test write its steps as a
// table.
auto key(Key k, bool down) {
    return [k, down](engine::InputSystem& input) { input.setKey(k, down); };
}

auto stick(float value) {
    return
        [value](engine::InputSystem& input) { input.setControllerAxis(ControllerAxis::LeftStickX, value); };
}

// The first key counts as -1 and the second as +1. Holding both gives 0, which is rest and
// therefore cancels; letting go of D then leaves A alone and performs with -1.
TEST_F(InputActions, KeyPairPerformsOnEachNewValueAndCancelsAtRest) {
    action.addBinding(engine::KeyPairBinding{Key::A, Key::D});
    map.enable();
    play(input(), action, notes,
         {
             {key(Key::D, true), {{"performed", 1.0f}}, 1.0f},
             {key(Key::A, true), {{"canceled", 0.0f}}, 0.0f}, // both held cancel out
             {key(Key::D, false), {{"performed", -1.0f}}, -1.0f},
             {key(Key::W, true), {}, -1.0f}, // an unbound key changes nothing
             {key(Key::A, false), {{"canceled", 0.0f}}, 0.0f},
         });
}

auto capture(Key k, bool captured) {
    return [k, captured](engine::InputSystem& input) { input.setKeyCaptured(k, captured); };
}

// Capturing a held key acts like a release for the actions, and ending the capture does not act
// like a press. The key has to be seen up before it counts again, so closing a panel cannot set
// off an action by a key still held down.
TEST_F(InputActions, ACapturedKeyReachesNoActionUntilPressedAgainAfterTheCapture) {
    action.addBinding(engine::KeyPairBinding{Key::A, Key::D});
    map.enable();
    play(input(), action, notes,
         {
             {key(Key::D, true), {{"performed", 1.0f}}, 1.0f},
             {capture(Key::D, true), {{"canceled", 0.0f}}, 0.0f}, // a panel opens over the held key
             {key(Key::A, true), {{"performed", -1.0f}}, -1.0f},  // an uncaptured key still acts
             {key(Key::A, false), {{"canceled", 0.0f}}, 0.0f},
             {capture(Key::D, false), {}, 0.0f}, // the panel closes: still held, still waiting
             {key(Key::D, false), {}, 0.0f},
             {key(Key::D, true), {{"performed", 1.0f}}, 1.0f}, // the next press acts
             {key(Key::D, false), {{"canceled", 0.0f}}, 0.0f},
             {capture(Key::D, true), {}, 0.0f},
             {key(Key::D, true), {}, 0.0f}, // pressed while captured: nothing, ...
             {key(Key::D, false), {}, 0.0f},
             {capture(Key::D, false), {}, 0.0f},
             {key(Key::D, true), {{"performed", 1.0f}}, 1.0f}, // ... and free again once released
         });
    // The direct key query still reports D as down; capture affects only the actions.
    EXPECT_TRUE(input().key(Key::D)); // what a panel reads is never captured
}

// Each change to another non-zero value performs again, also across zero: from -0.75 to 0.25 there
// is no canceled in between, because the axis was not seen at rest.
TEST_F(InputActions, ControllerAxisPerformsWheneverTheValueMovesWhileActuated) {
    action.addBinding(engine::ControllerAxisBinding{ControllerAxis::LeftStickX, -1.0f}); // inverted
    map.enable();
    play(input(), action, notes,
         {
             {stick(0.5f), {{"performed", -0.5f}}, -0.5f},
             {stick(0.5f), {}, -0.5f}, // same value: nothing
             {stick(0.75f), {{"performed", -0.75f}}, -0.75f},
             {stick(-0.25f), {{"performed", 0.25f}}, 0.25f}, // through the other side without rest
             {stick(0.0f), {{"canceled", 0.0f}}, 0.0f},
         });
}

// Distance from zero decides, not sign or order of binding: the key's -1 beats the stick's 0.6.
// Releasing the key hands over to the stick with a performed of 0.6 and no cancel, as the action
// never came to rest.
TEST_F(InputActions, FurthestDeflectedBindingWins) {
    action.addBinding(engine::KeyPairBinding{Key::A, Key::D});
    action.addBinding(engine::ControllerAxisBinding{ControllerAxis::LeftStickX});
    map.enable();
    play(input(), action, notes,
         {
             {stick(0.3f), {{"performed", 0.3f}}, 0.3f},
             {key(Key::A, true), {{"performed", -1.0f}}, -1.0f},
             {stick(0.6f), {}, -1.0f}, // the key is still further out
             {key(Key::A, false), {{"performed", 0.6f}}, 0.6f},
         });
}

TEST_F(InputActions, DisabledMapYieldsNothing) {
    action.addBinding(engine::KeyPairBinding{Key::A, Key::D});
    action.addBinding(engine::ControllerAxisBinding{ControllerAxis::LeftStickX});
    // The map is never enabled in this test, so neither binding may reach the listeners or the
    // value.
    input().setKey(Key::D, true);
    input().setControllerAxis(ControllerAxis::LeftStickX, 0.5f);
    input().setKey(Key::D, false);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(action.value(), 0.0f);
}

TEST_F(InputActions, EnablingWithAKeyHeldPerformsAndDisablingCancels) {
    action.addBinding(engine::KeyBinding{Key::Space});
    input().setKey(Key::Space, true);
    // Enabling takes in the present key state, so a key already down performs without a new press.
    map.enable();
    EXPECT_EQ(notes, (Notes{{"performed", 1.0f}}));
    map.disable();
    EXPECT_EQ(notes, (Notes{{"performed", 1.0f}, {"canceled", 0.0f}}));
    EXPECT_EQ(action.value(), 0.0f);
    // The disable has already canceled the action; the real release must not cancel it a second
    // time.
    input().setKey(Key::Space, false);
    EXPECT_EQ(notes.size(), 2u);
}

TEST_F(InputActions, MapEnablesAndDisablesEveryActionTogether) {
    engine::InputAction& pitch = map.addAction("Pitch");
    Notes pitchNotes;
    listen(pitch, pitchNotes);
    action.addBinding(engine::KeyPairBinding{Key::A, Key::D});
    pitch.addBinding(engine::KeyPairBinding{Key::S, Key::W});
    map.enable();
    // One key per action, so each list must hold its own pair of notes and nothing from the other.
    input().setKey(Key::D, true);
    input().setKey(Key::W, true);
    map.disable();
    EXPECT_EQ(notes, (Notes{{"performed", 1.0f}, {"canceled", 0.0f}}));
    EXPECT_EQ(pitchNotes, (Notes{{"performed", 1.0f}, {"canceled", 0.0f}}));
    EXPECT_EQ(map.findAction("Pitch"), &pitch);
    EXPECT_EQ(input().findActionMap("Drone"), &map);
}

TEST_F(InputActions, RemovedListenerIsNotCalled) {
    Notes extra;
    const engine::InputListenerId id = action.addPerformedListener([&extra](float v) {
        extra.push_back({"x", v});
    });
    action.addBinding(engine::KeyBinding{Key::E});
    map.enable();
    // Takes out only this listener; the fixture's own, on the same action, still records the
    // press.
    action.removeListener(id);
    input().setKey(Key::E, true);
    EXPECT_TRUE(extra.empty());
    EXPECT_EQ(notes, (Notes{{"performed", 1.0f}}));
}

// Serves only as an owner that a listener can be tied to.
class Listener : public engine::Component {};

TEST_F(InputActions, ListenerOfADestroyedComponentIsDropped) {
    Listener& owner = engine.createObject("owner").addComponent<Listener>();
    int calls = 0;
    // Passing the owner ties the listener to that component's life, so no removeListener call is
    // needed.
    action.addPerformedListener(owner, [&calls](float) { ++calls; });
    action.addBinding(engine::KeyBinding{Key::E});
    map.enable();
    input().setKey(Key::E, true);
    EXPECT_EQ(calls, 1);
    engine.destroy(owner.gameObject());
    engine.runFrame(0.02);
    // E is still held from before, so it has to be released for the next setKey to count as a new
    // press. A listener left behind would raise calls to 2.
    input().setKey(Key::E, false);
    input().setKey(Key::E, true);
    EXPECT_EQ(calls, 1);
}

// The fixture's listener was added first and notes "performed" before this one removes the map.
// The removal cancels the action, and the map can no longer be found by name at once. The action
// must stay valid until the callbacks under way have returned.
TEST_F(InputActions, ListenerMayRemoveTheMapThatCallsIt) {
    engine::Ref<engine::InputAction> held(action);
    action.addBinding(engine::KeyBinding{Key::E});
    action.addPerformedListener([this](float) { input().removeActionMap(map); });
    map.enable();
    input().setKey(Key::E, true);
    EXPECT_EQ(notes, (Notes{{"performed", 1.0f}, {"canceled", 0.0f}}));
    EXPECT_EQ(input().findActionMap("Drone"), nullptr);
    engine.runFrame(0.02);
    // By the end of the next frame the action is gone, so the fixture's action reference must not
    // be used from here on; held can be tested because it is a Ref.
    EXPECT_FALSE(held);
}

} // namespace
