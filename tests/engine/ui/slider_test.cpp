/*
 * Checks how a slider turns set values, silent sets and pointer drags into a value within its
 * range, and how often it reports a change. The fixture binds the slider's change event to an
 * operation on a Settings component, which appends what it receives to a list. Tests then compare
 * that list with the expected history, so both the count and the order of notifications matter.
 */
#include "engine/ui/slider.hpp"
#include "ui_fixture.hpp"

#include <vector>

namespace {

class Settings : public engine::Component {
public:
    std::vector<float> music;
    void OnMusicSlider(float value) { music.push_back(value); }
    // The fixture binds by this string, so the two spellings must stay the same.
    static void describe(engine::ClassBuilder& c) { c.operation("OnMusicSlider", &Settings::OnMusicSlider); }
};

class UiSlider : public test::UiFixture {
protected:
    UiSlider() {
        settings = &engine.createObject("settings").addComponent<Settings>();
        // 0.5..1 across 400 units, from x = 300 to 700.
        slider = &rectAt("music", {500.0f, 500.0f}, {400.0f, 40.0f})
                      .gameObject()
                      .addComponent<engine::Image>()
                      .gameObject()
                      .addComponent<engine::Slider>();
        // The range is set before the bind, so no notification from this call could reach the
        // list, which the tests expect to start empty.
        slider->setRange(0.5f, 1.0f);
        slider->onValueChanged.bind(*settings, "OnMusicSlider");
    }
    Settings* settings = nullptr;
    engine::Slider* slider = nullptr;
};

struct Step {
    float set;
    float expectedValue;
    bool notifies;
};

TEST_F(UiSlider, NotifiesOncePerActualChangeWithTheNewValue) {
    // Starts clamped to the minimum.
    ASSERT_EQ(slider->value(), 0.5f);
    // The steps share one slider, so each depends on the value the last one left: 3.0 is silent
    // only because 2.0 already clamped to 1.0.
    const Step steps[] = {
        {0.75f, 0.75f, true}, {0.75f, 0.75f, false}, // same value
        {2.0f, 1.0f, true},                          // clamped to the maximum
        {3.0f, 1.0f, false},                         // clamped to the same maximum
        {0.1f, 0.5f, true},
    };
    std::vector<float> expected;
    for (const Step& step : steps) {
        slider->setValue(step.set);
        EXPECT_EQ(slider->value(), step.expectedValue) << "set " << step.set;
        if (step.notifies) {
            expected.push_back(step.expectedValue);
        }
        // Comparing the whole history at each step catches a surplus call as well as a missing
        // one.
        EXPECT_EQ(settings->music, expected) << "set " << step.set;
    }
}

TEST_F(UiSlider, SetWithoutNotifyChangesTheValueSilently) {
    slider->setValueWithoutNotify(0.9f);
    EXPECT_EQ(slider->value(), 0.9f);
    EXPECT_TRUE(settings->music.empty());
    // The silent change counts: setting the same value again is still no change.
    slider->setValue(0.9f);
    EXPECT_TRUE(settings->music.empty());
}

TEST_F(UiSlider, DraggingMapsThePointerAcrossTheRangeAndNotifiesPerChange) {
    int listened = 0;
    slider->onValueChanged.addListener([&listened](float) { ++listened; });
    // (400 - 300) / 400 = 0.25, and 0.5 + 0.25 * 0.5 = 0.625.
    ui().pointerDown(0, {400.0f, 500.0f}); // a quarter across
    ui().pointerMove(0, {400.0f, 510.0f}); // same x: no change
    // The pointer has left the rect in y too, yet the drag goes on and clamps to 1.0.
    ui().pointerMove(0, {900.0f, 900.0f}); // beyond the right end
    ui().pointerUp(0, {900.0f, 900.0f});
    EXPECT_EQ(settings->music, (std::vector<float>{0.625f, 1.0f}));
    EXPECT_EQ(listened, 2);
}

TEST_F(UiSlider, FillImageFollowsTheNormalisedValue) {
    engine::Image& fill = imageAt("fill", {500.0f, 500.0f}, {400.0f, 40.0f});
    slider->fill = fill;
    // (0.625 - 0.5) / (1.0 - 0.5) = 0.25 of the range.
    slider->setValue(0.625f);
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.25f);
}

} // namespace
