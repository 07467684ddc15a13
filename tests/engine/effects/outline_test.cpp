/*
 * An outline shows only if its highlighted flag, its own enabled state and its object's active
 * state all agree. The second test animates the overlay scale with an endless tween and samples it
 * at known frames, to show how long the tween lives relative to the component and its object.
 */
#include "engine/core/engine.hpp"
#include "engine/effects/outline.hpp"
#include "engine/tween/tween_system.hpp"

#include <gtest/gtest.h>

namespace {

class Outlines : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::GameObject& car = engine.createObject("Wrong Parked Car");
    engine::Outline& outline = car.addComponent<engine::Outline>();
};

TEST_F(Outlines, ShowsOnlyWhileEnabledAndHighlighted) {
    EXPECT_FALSE(outline.shows());
    outline.highlighted = true;
    EXPECT_TRUE(outline.shows());
    outline.setEnabled(false);
    EXPECT_FALSE(outline.shows());
    outline.setEnabled(true);
    car.setActive(false);
    EXPECT_FALSE(outline.shows());
    // Active again, so the highlighted flag is the only thing left that can hide it.
    car.setActive(true);
    outline.highlighted = false;
    EXPECT_FALSE(outline.shows());
}

TEST_F(Outlines, OverlayScalePulsesBackAndForthWithALoopingTween) {
    // The scale runs from its starting 1 to 8 and, with Yoyo, back again; -1 loops means it has no
    // end of its own.
    engine.system<engine::TweenSystem>()
        .tweenFloat(outline, &engine::Outline::overlayTextureScale, 8.0f, 0.7f)
        .setEase(engine::Ease::Linear)
        .setLoops(-1, engine::LoopType::Yoyo);
    // 0.05 s frames: 14 frames make one 0.7 s loop.
    const auto runFrames = [this](int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.runFrame(0.05);
        }
    };
    runFrames(7);
    // Seven frames are 0.35 s, half a loop: 1 + 7 · 0.5 = 4.5. The way back passes the same value
    // at frame 21.
    EXPECT_NEAR(outline.overlayTextureScale, 4.5f, 1e-4f);
    runFrames(7);
    EXPECT_NEAR(outline.overlayTextureScale, 8.0f, 1e-4f);
    runFrames(7);
    EXPECT_NEAR(outline.overlayTextureScale, 4.5f, 1e-4f);
    runFrames(7);
    EXPECT_NEAR(outline.overlayTextureScale, 1.0f, 1e-4f);
    // The pulse goes on while the outline component is disabled, and ends with the car.
    outline.setEnabled(false);
    runFrames(7);
    EXPECT_NEAR(outline.overlayTextureScale, 4.5f, 1e-4f);
    car.destroy();
    runFrames(1);
    // The tween was bound to the outline, so destroying the car must remove it although its loops
    // are endless.
    EXPECT_EQ(engine.system<engine::TweenSystem>().activeCount(), 0u);
}

} // namespace
