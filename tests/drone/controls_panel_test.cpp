// Rebinding the drone's keys from the controls panel: saved at once, applied to the running drone,
// kept across runs, Escape cancels, reset restores the defaults.
#include "drone/controls_panel.hpp"
#include "engine/prefs/active_store.hpp"
#include "input_scene.hpp"

#include <gtest/gtest.h>

namespace test {
namespace {

struct ControlsPanelTest : ::testing::Test {
    // The order of these members matters. The store exists before the scope that makes it active,
    // and both exist before the scene is built; destruction runs the other way, so the store
    // outlives its users.
    engine::prefs::Store store = engine::prefs::Store::inMemory();
    engine::prefs::ActiveStoreScope scope{store};
    InputScene scene;
    ControlsPanel* panel = nullptr;
    std::vector<engine::Text*> labels;
    engine::Text* bugReportLabel = nullptr;

    void SetUp() override {
        engine::Engine::BuildScope build(scene.engine);
        engine::GameObject& object = scene.engine.createObject("ControlsPanel");
        panel = &object.addComponent<ControlsPanel>();
        for (std::size_t slot = 0; slot < kControlSlots; ++slot) {
            // The plain pointers kept in labels let the tests read the text that the panel writes
            // through slotLabels.
            labels.push_back(&scene.engine.createObject("label", &object).addComponent<engine::Text>());
            panel->slotLabels.push_back(*labels.back());
        }
        panel->prompt = scene.engine.createObject("prompt", &object).addComponent<engine::Text>();
        bugReportLabel = &scene.engine.createObject("bugReport", &object).addComponent<engine::Text>();
        panel->bugReportLabel = *bugReportLabel;
    }

    // Holds the key for one frame, in which the panel can pick it up, then runs a frame with it
    // released so that the next tap starts from a key that is up.
    void tap(engine::Key key) {
        scene.input().setKey(key, true);
        scene.frame();
        scene.input().setKey(key, false);
        scene.frame();
    }
};

TEST_F(ControlsPanelTest, ListsTheDefaultKeys) {
    scene.frame();
    // The negative side of a pair comes first: slot 0 is pitch back and 1 pitch forward, 4 and 5
    // are yaw left and right.
    EXPECT_EQ(labels[0]->text, "Pitch back: S");
    EXPECT_EQ(labels[7]->text, "Throttle up: UpArrow");
}

TEST_F(ControlsPanelTest, TheBugReportKeyIsRebindableAndResetsWithTheOthers) {
    scene.frame();
    EXPECT_EQ(bugReportLabel->text, "Save bug report: F8");
    panel->RebindBugReport();
    EXPECT_EQ(panel->prompt->text, "Press a key for Save bug report (Escape cancels)");
    tap(engine::Key::F7);
    EXPECT_EQ(savedBugReportKey(), engine::Key::F7);
    EXPECT_EQ(store.getString("Controls.BugReport", ""), "F7");
    EXPECT_EQ(bugReportLabel->text, "Save bug report: F7");
    EXPECT_EQ(savedControlKeys(), defaultControlKeys()) << "no drone key moved";
    // The bug report key is saved apart from the drone keys, yet the same reset has to cover it.
    panel->ResetControls();
    EXPECT_EQ(savedBugReportKey(), engine::Key::F8);
}

TEST_F(ControlsPanelTest, ARebindIsSavedAndMovesTheRunningDroneAtOnce) {
    scene.frame();
    panel->RebindSlot(1); // pitch up
    EXPECT_EQ(panel->prompt->text, "Press a key for Pitch forward (Escape cancels)");
    tap(engine::Key::I);
    EXPECT_EQ(store.getString("Controls.Pitch.Positive", ""), "I");
    EXPECT_EQ(labels[1]->text, "Pitch forward: I");

    scene.input().setKey(engine::Key::I, true);
    scene.frame();
    EXPECT_FLOAT_EQ(scene.manager->PitchInput(), 1.0f);
    scene.input().setKey(engine::Key::I, false);
    scene.input().setKey(engine::Key::W, true);
    scene.frame();
    EXPECT_FLOAT_EQ(scene.manager->PitchInput(), 0.0f) << "W no longer pitches";
}

TEST_F(ControlsPanelTest, EscapeCancelsAndResetRestoresTheDefaults) {
    scene.frame();
    panel->RebindSlot(2);
    tap(engine::Key::Escape);
    EXPECT_FALSE(store.hasKey("Controls.Roll.Negative"));
    // A cancelled rebind must leave the panel ready to start another on the same slot.
    panel->RebindSlot(2);
    tap(engine::Key::J);
    EXPECT_EQ(savedControlKeys()[2], engine::Key::J);
    panel->ResetControls();
    EXPECT_EQ(savedControlKeys(), defaultControlKeys());
    EXPECT_EQ(labels[2]->text, "Roll left: A");
}

TEST(ControlKeys, AnUnknownSavedNameFallsBackToTheDefault) {
    engine::prefs::Store store = engine::prefs::Store::inMemory();
    engine::prefs::ActiveStoreScope scope(store);
    // The bad name may affect its own slot only; the other yaw key still takes its saved L.
    store.setString("Controls.Yaw.Negative", "NoSuchKey");
    store.setString("Controls.Yaw.Positive", "L");
    const ControlKeys keys = savedControlKeys();
    EXPECT_EQ(keys[4], engine::Key::LeftArrow);
    EXPECT_EQ(keys[5], engine::Key::L);
    // The hint is built from the keys passed in, so it shows the default arrows although L is
    // stored.
    EXPECT_EQ(controlsHint(defaultControlKeys()),
              "W/S pitch  ·  A/D roll  ·  LeftArrow/RightArrow yaw  ·  UpArrow/DownArrow throttle");
}

} // namespace
} // namespace test
