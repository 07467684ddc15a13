/*
 * Poses a small object tree from one two-second clip and reads the result back from transforms, a
 * colour, a fill and an active flag. The fixture builds Panel, Icon and Badge and a clip with a
 * track for each kind of value; the tests then set the clip's time by hand and apply the pose
 * through sample() or a whole engine frame. A separate test checks how a clip orders and clamps
 * its events.
 */
#include "engine/anim/animation.hpp"
#include "engine/core/engine.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace {

using engine::AnimationClip;
using engine::Keyframe;
using engine::TransformProperty;

// Stands in for a UI image whose colour and fill a clip drives through setter hooks.
class Tint : public engine::Component {
public:
    glm::vec4 color{1.0f};
    float fill = 0.0f;
};

// Called with the object that the track's path leads to; an object without a Tint is left as it
// is.
void setTint(engine::GameObject& target, glm::vec4 rgba) {
    if (auto* tint = target.getComponent<Tint>()) {
        tint->color = rgba;
    }
}

void setFill(engine::GameObject& target, float value) {
    if (auto* tint = target.getComponent<Tint>()) {
        tint->fill = value;
    }
}

class Poses : public ::testing::Test {
protected:
    Poses() {
        auto clip = std::make_shared<AnimationClip>("Show", 2.0f);
        // An empty path means the object that holds the Animation, here Panel; the other paths go
        // down from it by name.
        clip->addTransform("", TransformProperty::LocalPosition, {{0.0f, {0, 0, 0}}, {2.0f, {0, 100, 0}}});
        // Keys out of order on purpose: they are sorted when added.
        clip->addTransform("Icon", TransformProperty::LocalScale,
                           {{1.5f, {2, 2, 2}}, {0.5f, {0, 0, 0}}, {1.0f, {1, 1, 1}}});
        clip->addTransform("Icon", TransformProperty::LocalEulerAngles,
                           {{0.0f, {0, 0, 0}}, {2.0f, {0, 0, 90}}});
        clip->addColor("Icon", {{0.0f, {1, 1, 1, 0}}, {1.0f, {1, 1, 1, 1}}}, setTint);
        clip->addFloat("Icon", {{0.0f, 0.0f}, {2.0f, 1.0f}}, setFill);
        // A flag has nothing to blend: it holds false until the key at 1 s and is true from there
        // on.
        clip->addActive("Icon/Badge", {{0.0f, false}, {1.0f, true}});
        // No object has this path. The track must be skipped without disturbing the others.
        clip->addTransform("Missing/Path", TransformProperty::LocalPosition, {{0.0f, {9, 9, 9}}});
        animation.addClip(clip);
        // Hidden up front, so a shown badge can come only from the clip.
        badge.setActive(false);
    }

    // The members are initialised in this order before the constructor body runs; the engine must
    // come first because the references below point into it.
    engine::Engine engine;
    engine::GameObject& panel = engine.createObject("Panel");
    engine::Animation& animation = panel.addComponent<engine::Animation>();
    engine::GameObject& icon = engine.createObject("Icon", &panel);
    Tint& tint = icon.addComponent<Tint>();
    engine::GameObject& badge = engine.createObject("Badge", &icon);
};

struct PoseCase {
    float time;
    float height;
    float scale;
    float roll;
    float alpha;
    float fill;
    bool badgeShown;
};

TEST_F(Poses, SampleAppliesEveryTrackAtOnce) {
    // At 0.75 s the height is 100 × 0.75 / 2 = 37.5, and the scale is halfway between its keys at
    // 0.5 s and 1 s. The last row jumps back from 2 s to 0.5 s and hides the badge again, so a
    // pose depends on the time alone.
    const PoseCase cases[] = {
        // time height scale roll  alpha  fill   badge
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, false}, // scale holds its first key before 0.5 s
        {0.75f, 37.5f, 0.5f, 33.75f, 0.75f, 0.375f, false},
        {1.0f, 50.0f, 1.0f, 45.0f, 1.0f, 0.5f, true}, // the badge's key at 1 s takes effect at 1 s
        {1.25f, 62.5f, 1.5f, 56.25f, 1.0f, 0.625f, true},
        {2.0f, 100.0f, 2.0f, 90.0f, 1.0f, 1.0f, true}, // scale holds its last key after 1.5 s
        {0.5f, 25.0f, 0.0f, 22.5f, 0.5f, 0.25f, false},
    };
    engine::AnimationState state = animation.state("Show");
    state.setSpeed(0.0f);
    animation.play("Show");
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.time);
        state.setTime(c.time);
        animation.sample();
        EXPECT_NEAR(panel.transform().localPosition().y, c.height, 1e-4f);
        EXPECT_NEAR(icon.transform().localScale().x, c.scale, 1e-5f);
        EXPECT_NEAR(icon.transform().localEulerAngles().z, c.roll, 1e-3f);
        EXPECT_NEAR(tint.color.a, c.alpha, 1e-5f);
        EXPECT_NEAR(tint.fill, c.fill, 1e-5f);
        EXPECT_EQ(badge.activeSelf(), c.badgeShown);
    }
}

// The time is set but play() is not called. A pose at 1 s would raise the panel to 50 and show the
// badge, so both checks would notice it.
TEST_F(Poses, SampleLeavesTheObjectAloneWhenNoClipIsPlaying) {
    animation.state("Show").setTime(1.0f);
    animation.sample();
    EXPECT_EQ(panel.transform().localPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(badge.activeSelf());
}

TEST_F(Poses, EnginePassAppliesThePoseOfAPlayingStateHeldAtSpeedZero) {
    engine::AnimationState state = animation.state("Show");
    state.setSpeed(0.0f);
    animation.play("Show");
    // Half of the two-second clip is 1 s, hence height 50. The 0.1 s frame adds nothing at speed
    // 0, yet still writes the pose.
    state.setNormalizedTime(0.5f);
    engine.runFrame(0.1);
    EXPECT_NEAR(panel.transform().localPosition().y, 50.0f, 1e-4f);
    EXPECT_FLOAT_EQ(state.time(), 1.0f);
}

TEST(ClipEvents, EventTimesAreKeptInOrderWithinTheClip) {
    AnimationClip clip("Events", 1.0f);
    // Times outside the one-second clip are pulled to its ends: 5 becomes 1 and -1 becomes 0.
    clip.addEvent(0.8f, "B").addEvent(0.2f, "A").addEvent(5.0f, "End").addEvent(-1.0f, "Start");
    ASSERT_EQ(clip.events().size(), 4u);
    EXPECT_EQ(clip.events()[0].operation, "Start");
    EXPECT_EQ(clip.events()[0].time, 0.0f);
    EXPECT_EQ(clip.events()[1].operation, "A");
    EXPECT_EQ(clip.events()[2].operation, "B");
    EXPECT_EQ(clip.events()[3].operation, "End");
    EXPECT_EQ(clip.events()[3].time, 1.0f);
}

} // namespace
