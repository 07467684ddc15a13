/*
 * Checks the order in which the engine calls component callbacks, from creation to destruction.
 * Recorder components write each call into a Journal, and the tests compare its entries after
 * building objects or running frames, often clearing it first so that only the step in question
 * remains. A component gets create and enable once its object is active, start before its first
 * frame, and then physics, frame and after-frame callbacks in that order. A BuildScope holds
 * creation back until it closes, and destruction waits for the end of the frame.
 */
#include "engine/core/engine.hpp"
#include "recorder.hpp"

#include <gtest/gtest.h>

namespace {

using test::Journal;
using test::Recorder;
using Entries = std::vector<std::string>;

// Below the 0.02 s physics step, so the first such frame has no physics entry. Two of them add up
// to 0.033 s, so the second one has a single step.
constexpr double kFrame = 1.0 / 60.0;

TEST(Lifecycle, FirstFrameRunsStartThenPhysicsThenFrameThenAfterFrame) {
    // Declared before the engine so that it is destroyed after it; the recorders refer to it for
    // as long as they live.
    Journal journal;
    engine::Engine engine;
    engine.createObject("a").addComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal.entries, (Entries{"a.create", "a.enable"}));
    journal.entries.clear();
    // 0.025 s: exactly one 0.02 s physics step.
    engine.runFrame(0.025);
    EXPECT_EQ(journal.entries, (Entries{"a.start", "a.physics", "a.frame", "a.after"}));
}

TEST(Lifecycle, InactiveObjectGetsNoCallbacksUntilActivated) {
    Journal journal;
    engine::Engine engine;
    engine::GameObject& parent = engine.createObject("parent");
    parent.setActive(false);
    engine::GameObject& child = engine.createObject("child", &parent);
    child.addComponent<Recorder>(journal, "c");
    // Long enough for several physics steps, so the empty journal rules out physics callbacks as
    // well as frame ones.
    engine.runFrame(0.1);
    EXPECT_TRUE(journal.entries.empty());
    // The child was never switched off itself; its inactive parent is enough to stop it.
    EXPECT_FALSE(child.activeInHierarchy());

    parent.setActive(true);
    EXPECT_EQ(journal.entries, (Entries{"c.create", "c.enable"}));
    parent.setActive(false);
    parent.setActive(true);
    // Create happens once in a component's life, while disable and enable repeat with each change
    // of the parent.
    EXPECT_EQ(journal.entries, (Entries{"c.create", "c.enable", "c.disable", "c.enable"}));
}

TEST(Lifecycle, BuildScopeDelaysCreationUntilFieldsAreSetAndKeepsCreationOrder) {
    Journal journal;
    engine::Engine engine;
    {
        engine::Engine::BuildScope build(engine);
        engine.createObject("first").addComponent<Recorder>(journal, "first");
        engine::GameObject& second = engine.createObject("second");
        second.addComponent<Recorder>(journal, "second");
        engine::GameObject& hidden = engine.createObject("hidden");
        hidden.addComponent<Recorder>(journal, "hidden");
        // Switched off before the scope closes, so this object gets no create at all, where
        // outside a scope addComponent would already have caused one.
        hidden.setActive(false);
        EXPECT_TRUE(journal.entries.empty());
    }
    // Each object gets create and enable together before the next one begins.
    EXPECT_EQ(journal.entries, (Entries{"first.create", "first.enable", "second.create", "second.enable"}));
    journal.entries.clear();
    // A frame of zero length still runs start, frame and after, but no physics step.
    engine.runFrame(0.0);
    // The callbacks go phase by phase: both starts come before the first frame call, and both
    // frame calls before the first after call.
    EXPECT_EQ(journal.entries, (Entries{"first.start", "second.start", "first.frame", "second.frame",
                                        "first.after", "second.after"}));
}

class Activator : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    // Runs while the engine is still starting components, so the target has to join a start phase
    // already under way.
    void onStart() override { target->setActive(true); }
};

TEST(Lifecycle, ObjectActivatedDuringStartStartsInTheSameFrameInCreationOrder) {
    Journal journal;
    engine::Engine engine;
    {
        engine::Engine::BuildScope build(engine);
        auto& manager = engine.createObject("manager").addComponent<Activator>();
        engine::GameObject& level = engine.createObject("level");
        level.addComponent<Recorder>(journal, "level");
        // Inactive when the scope closes, so create and enable are left for the manager's onStart
        // to trigger.
        level.setActive(false);
        manager.target = level;
    }
    engine.runFrame(kFrame);
    // All five entries come from one runFrame call. If the new object had to wait for the next
    // frame, the list would end after enable.
    EXPECT_EQ(journal.entries,
              (Entries{"level.create", "level.enable", "level.start", "level.frame", "level.after"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
    Journal journal;
    engine::Engine engine;
    engine::GameObject& object = engine.createObject("doomed");
    auto& recorder = object.addComponent<Recorder>(journal, "d");
    engine::Ref<engine::GameObject> objectRef = object;
    engine::Ref<Recorder> componentRef = recorder;
    engine.runFrame(kFrame);
    journal.entries.clear();

    object.destroy();
    // The handle stays valid until the frame ends, so code running in between can still use the
    // object.
    EXPECT_TRUE(objectRef);
    engine.runFrame(kFrame);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.get(), nullptr);
    // The doomed object takes part in one last full frame, and its disable and destroy come only
    // after the after-frame callback.
    EXPECT_EQ(journal.entries, (Entries{"d.physics", "d.frame", "d.after", "d.disable", "d.destroy"}));
}

// The first engine is gone before the second creates its object, which may well reuse the same
// memory or slot. The old handle must be empty and differ from a handle to the new object.
TEST(Lifecycle, HandleOfADestroyedObjectNeverNamesALaterOne) {
    engine::Ref<engine::GameObject> stale;
    {
        engine::Engine engine;
        stale = engine.createObject("first");
    }
    engine::Engine engine;
    engine::GameObject& later = engine.createObject("later");
    EXPECT_FALSE(stale);
    EXPECT_NE(stale, engine::Ref<engine::GameObject>(later));
}

TEST(Lifecycle, DisabledComponentSkipsFrameButObjectStaysActive) {
    Journal journal;
    engine::Engine engine;
    auto& recorder = engine.createObject("a").addComponent<Recorder>(journal, "a");
    engine.runFrame(0.0);
    recorder.setEnabled(false);
    // Clears the disable entry as well, so that what follows shows only the frame's callbacks.
    journal.entries.clear();
    engine.runFrame(0.0);
    EXPECT_TRUE(journal.entries.empty());
    recorder.setEnabled(true);
    engine.runFrame(0.0);
    // There is no second start: enabling again resumes the frame callbacks of a component that has
    // already started.
    EXPECT_EQ(journal.entries, (Entries{"a.enable", "a.frame", "a.after"}));
}

TEST(Lifecycle, CopyDuplicatesSubtreeWithComponentsAndRunsTheirCallbacks) {
    Journal journal;
    engine::Engine engine;
    engine::GameObject& original = engine.createObject("spark");
    original.setTag("Spark");
    original.transform().setLocalPosition({1, 2, 3});
    engine.createObject("glow", &original).addComponent<Recorder>(journal, "glow");
    // Drops the original's own create and enable, so the entries checked at the end can only come
    // from the copy.
    journal.entries.clear();

    engine::GameObject& copy = engine.instantiate(original);
    EXPECT_EQ(copy.name(), "spark");
    EXPECT_EQ(copy.tag(), "Spark");
    EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 2, 3));
    ASSERT_EQ(copy.childCount(), 1u);
    EXPECT_NE(copy.child(0).getComponent<Recorder>(), original.child(0).getComponent<Recorder>());
    EXPECT_EQ(journal.entries, (Entries{"glow.create", "glow.enable"}));
}

TEST(Lifecycle, ReparentingKeepsWorldPosition) {
    engine::Engine engine;
    engine::GameObject& parent = engine.createObject("parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    engine::GameObject& child = engine.createObject("child");
    child.transform().setPosition({10, 0, 5});
    // Called without the second argument, setParent keeps the world pose and works out a new local
    // one. The offset from the parent is (0, 0, 5) in world axes.
    child.setParent(&parent);
    EXPECT_NEAR(child.transform().position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(child.transform().position().z, 5.0f, 1e-4f);
    // The parent faces +x, so a point 5 m ahead of the world's z lies 5 m to its left.
    EXPECT_NEAR(child.transform().localPosition().x, -5.0f, 1e-4f);
    EXPECT_EQ(parent.findChild("child"), &child);
}

} // namespace
