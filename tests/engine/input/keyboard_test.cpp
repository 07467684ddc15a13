/*
 * Checks when a key reads as held, pressed or released, and that key names convert both ways. A
 * probe component records all three states of one key from every callback of a frame, so a test
 * compares what game code would see in each of them. Key changes are made between frames: the held
 * state follows at once, while the edges are checked through the frame that comes after. Cursor
 * lock is plain stored state.
 */
#include "engine/input/key.hpp"
#include "engine/log/log.hpp"
#include "input_fixture.hpp"

namespace {

using engine::Key;
using InputState = test::InputFixture;

// What one callback saw of the P key. The defaulted equality lets a whole frame be compared as a
// list.
struct Seen {
    std::string callback;
    bool held;
    bool down;
    bool up;
    friend bool operator==(const Seen&, const Seen&) = default;
};

class InputKeyEdges : public test::InputFixture {
protected:
    InputKeyEdges() {
        engine.createObject("probe").addComponent<test::InputProbe>([this](const char* callback) {
            seen.push_back({callback, input().key(Key::P), input().keyDown(Key::P), input().keyUp(Key::P)});
        });
    }
    // 0.02 s: one physics step per frame.
    std::vector<Seen> frame() {
        // Clearing first makes the result one frame's records alone. With a single physics step,
        // index 1 is the "frame" entry; a longer frame would shift it.
        seen.clear();
        engine.runFrame(0.02);
        return seen;
    }
    std::vector<Seen> seen;
};

TEST_F(InputKeyEdges, PressIsSeenForOneWholeFrameThenOnlyAsHeld) {
    input().setKey(Key::P, true);
    // Held is true before any frame has run.
    EXPECT_TRUE(input().key(Key::P));
    EXPECT_EQ(frame(), (std::vector<Seen>{{"physics", true, true, false},
                                          {"frame", true, true, false},
                                          {"after", true, true, false}}));
    EXPECT_EQ(frame(), (std::vector<Seen>{{"physics", true, false, false},
                                          {"frame", true, false, false},
                                          {"after", true, false, false}}));
    input().setKey(Key::P, false);
    EXPECT_EQ(frame(), (std::vector<Seen>{{"physics", false, false, true},
                                          {"frame", false, false, true},
                                          {"after", false, false, true}}));
    EXPECT_EQ(frame()[1], (Seen{"frame", false, false, false}));
}

TEST_F(InputKeyEdges, TapBetweenTwoFramesGivesDownAndUpButNotHeld) {
    input().setKey(Key::P, true);
    input().setKey(Key::P, false);
    // Both edges survive although the key is up again before the frame starts, so a quick tap is
    // not lost.
    EXPECT_EQ(frame()[1], (Seen{"frame", false, true, true}));
}

TEST_F(InputKeyEdges, KeyRepeatWhileHeldIsNoNewPress) {
    input().setKey(Key::P, true);
    frame();
    // Setting a held key to true again, as a key repeat does, must not raise a second down edge.
    input().setKey(Key::P, true);
    EXPECT_EQ(frame()[1], (Seen{"frame", true, false, false}));
}

TEST_F(InputKeyEdges, OtherKeysAreUntouched) {
    input().setKey(Key::W, true);
    EXPECT_EQ(frame()[1], (Seen{"frame", false, false, false}));
    // The edge is still readable after the frame returns, and it belongs to W alone.
    EXPECT_TRUE(input().keyDown(Key::W));
}

TEST(InputKeyNames, EveryKeyRoundTripsThroughItsName) {
    // The cast relies on the keys being numbered from 0 without gaps up to kKeyCount.
    for (std::size_t i = 0; i < engine::kKeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        EXPECT_EQ(engine::keyFromName(engine::keyName(key)), key) << engine::keyName(key);
    }
    EXPECT_EQ(engine::keyName(Key::W), "W");
    EXPECT_EQ(engine::keyName(Key::LeftArrow), "LeftArrow");
    EXPECT_EQ(engine::keyName(Key::LeftShift), "LeftShift");
    EXPECT_EQ(engine::keyName(Key::F12), "F12");
    // Names are case sensitive, and an unknown or empty one gives no key instead of a default.
    EXPECT_EQ(engine::keyFromName("w"), std::nullopt);
    EXPECT_EQ(engine::keyFromName(""), std::nullopt);
}

TEST_F(InputState, CursorLockIsStateTheWindowReads) {
    EXPECT_EQ(input().cursorLockMode(), engine::CursorLockMode::None);
    input().setCursorLockMode(engine::CursorLockMode::Locked);
    EXPECT_EQ(input().cursorLockMode(), engine::CursorLockMode::Locked);
}

} // namespace
