/*
 * Checks how a mixer turns decibel levels, set through named parameters, into linear gains for a
 * tree of groups. Music and Sound sit under Master and have a parameter from the start, while
 * Master has to be given one. The tests cover the slider formula, clamping at both ends, refused
 * names and values, and gains multiplying from parent to child. Each test builds its own mixer, so
 * levels don't carry over.
 */
#include "engine/audio/audio_mixer.hpp"
#include "engine/log/log.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using engine::AudioMixer;

// The settings menu's conversion of a slider value to a level.
float sliderDecibels(float value) {
    // Half the slider gives about -6.02 dB and 1 gives 0 dB. At 0 the logarithm is minus infinity,
    // which the mixer has to accept as silence.
    return 20.0f * std::log10(value);
}

class AudioMixerSliderTest : public ::testing::TestWithParam<float> {};

TEST_P(AudioMixerSliderTest, LevelOfTwentyLog10GivesTheSliderValueAsGain) {
    const float value = GetParam();
    for (const char* parameter : {"Music", "Sound"}) {
        AudioMixer mixer;
        ASSERT_TRUE(mixer.setFloat(parameter, sliderDecibels(value)));
        // The tolerance scales with the value, so the smallest slider setting, 0.001, is checked
        // as strictly as 1.
        EXPECT_NEAR(mixer.groupGain(parameter), value, value * 1e-5f) << parameter;
        // Starts at 1 dB, a level none of the slider values gives, so a getFloat() that wrote
        // nothing would fail below.
        float decibels = 1.0f;
        ASSERT_TRUE(mixer.getFloat(parameter, decibels));
        EXPECT_FLOAT_EQ(decibels, sliderDecibels(value));
    }
}

INSTANTIATE_TEST_SUITE_P(AudioRows, AudioMixerSliderTest, ::testing::Values(1.0f, 0.5f, 0.25f, 0.1f, 0.001f));

TEST(AudioMixer, SliderAtHalfIsAboutMinusSixDecibels) {
    AudioMixer mixer;
    mixer.setFloat("Music", sliderDecibels(0.5f));
    float decibels = 0.0f;
    mixer.getFloat("Music", decibels);
    EXPECT_NEAR(decibels, -6.02f, 0.005f);
}

TEST(AudioMixer, GroupsStartAtUnitGain) {
    AudioMixer mixer;
    for (const char* group : {"Master", "Music", "Sound"}) {
        EXPECT_TRUE(mixer.hasGroup(group));
        EXPECT_FLOAT_EQ(mixer.groupGain(group), 1.0f) << group;
    }
}

TEST(AudioMixer, LevelsAreIndependentPerGroup) {
    AudioMixer mixer;
    mixer.setFloat("Music", sliderDecibels(0.5f));
    EXPECT_FLOAT_EQ(mixer.groupGain("Sound"), 1.0f);
    EXPECT_FLOAT_EQ(mixer.groupGain("Master"), 1.0f);
}

struct FloorCase {
    float requested;
    float stored; // dB
    float gain;
};

class AudioMixerRangeTest : public ::testing::TestWithParam<FloorCase> {};

TEST_P(AudioMixerRangeTest, LevelsAreClampedToTheFloorAndCeiling) {
    AudioMixer mixer;
    // A level out of range, even an infinite one, is accepted and clamped, not refused; the call
    // returns true.
    ASSERT_TRUE(mixer.setFloat("Sound", GetParam().requested));
    float decibels = 0.0f;
    mixer.getFloat("Sound", decibels);
    EXPECT_FLOAT_EQ(decibels, GetParam().stored);
    // The plain formula gives 10^(-80/20) = 0.0001 at the floor, yet the gain must be 0 there. The
    // tolerance is fine enough to tell the two apart, and -79 dB still gives 0.00011.
    EXPECT_NEAR(mixer.groupGain("Sound"), GetParam().gain, 1e-5f);
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();
INSTANTIATE_TEST_SUITE_P(AudioRows, AudioMixerRangeTest,
                         ::testing::Values(FloorCase{-80.0f, -80.0f, 0.0f},      // the floor is silence
                                           FloorCase{-200.0f, -80.0f, 0.0f},     // below it: clamped
                                           FloorCase{-kInfinity, -80.0f, 0.0f},  // slider at 0
                                           FloorCase{-79.0f, -79.0f, 1.122e-4f}, // just above: heard
                                           FloorCase{20.0f, 20.0f, 10.0f},       // the ceiling
                                           FloorCase{kInfinity, 20.0f, 10.0f}));

TEST(AudioMixer, SliderAtZeroIsSilence) {
    AudioMixer mixer;
    EXPECT_TRUE(mixer.setFloat("Music", sliderDecibels(0.0f)));
    EXPECT_EQ(mixer.groupGain("Music"), 0.0f);
}

TEST(AudioMixer, UnknownParametersAreRejected) {
    engine::log::CaptureSink log;
    AudioMixer mixer;
    // Names are case sensitive. "Master" is a group, but no parameter drives it until one is
    // exposed.
    for (const char* name : {"music", "SOUND", "", "Volume", "Master"}) {
        EXPECT_FALSE(mixer.setFloat(name, -10.0f)) << name;
        float decibels = 3.5f;
        EXPECT_FALSE(mixer.getFloat(name, decibels)) << name;
        EXPECT_EQ(decibels, 3.5f) << "left untouched";
    }
    // Five names with two calls each, yet five warnings: one per name, not one per call.
    EXPECT_EQ(log.count(engine::log::Level::Warning, "no exposed parameter"), 5);
    for (const char* group : {"Master", "Music", "Sound"}) {
        EXPECT_FLOAT_EQ(mixer.groupGain(group), 1.0f) << group;
    }
}

TEST(AudioMixer, NanIsRefusedAndTheLevelKept) {
    AudioMixer mixer;
    mixer.setFloat("Music", -12.0f);
    // NaN has no place between floor and ceiling, so it is refused, unlike the infinities, and the
    // old level stays.
    EXPECT_FALSE(mixer.setFloat("Music", std::numeric_limits<float>::quiet_NaN()));
    float decibels = 0.0f;
    mixer.getFloat("Music", decibels);
    EXPECT_EQ(decibels, -12.0f);
}

TEST(AudioMixer, GainMultipliesDownTheGroupTree) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.exposeParameter("MasterLevel", "Master"));
    ASSERT_TRUE(mixer.addGroup("Engines", "Sound"));
    ASSERT_TRUE(mixer.exposeParameter("EnginesLevel", "Engines"));
    mixer.setFloat("MasterLevel", sliderDecibels(0.5f));
    mixer.setFloat("Sound", sliderDecibels(0.5f));
    mixer.setFloat("EnginesLevel", sliderDecibels(0.5f));
    // Each group halves what its parent passes on: Master 0.5, Sound 0.5 × 0.5 = 0.25, Engines
    // 0.125. Music keeps its own unit gain and gets just Master's half.
    EXPECT_NEAR(mixer.groupGain("Master"), 0.5f, 1e-5f);
    EXPECT_NEAR(mixer.groupGain("Music"), 0.5f, 1e-5f);
    EXPECT_NEAR(mixer.groupGain("Sound"), 0.25f, 1e-5f);
    EXPECT_NEAR(mixer.groupGain("Engines"), 0.125f, 1e-5f);
}

TEST(AudioMixer, EmptyOrUnknownGroupIsTheMaster) {
    AudioMixer mixer;
    mixer.exposeParameter("MasterLevel", "Master");
    // Master is lowered first; at unit gain the fallback could not be told from a plain default of
    // 1.
    mixer.setFloat("MasterLevel", sliderDecibels(0.25f));
    EXPECT_NEAR(mixer.groupGain(""), 0.25f, 1e-5f);
    EXPECT_NEAR(mixer.groupGain("NoSuchGroup"), 0.25f, 1e-5f);
}

TEST(AudioMixer, BadGroupsAndParametersAreRefused) {
    engine::log::CaptureSink log;
    AudioMixer mixer;
    EXPECT_FALSE(mixer.addGroup("Music"));                 // taken
    EXPECT_FALSE(mixer.addGroup(""));                      // empty
    EXPECT_FALSE(mixer.addGroup("Voices", "Nobody"));      // unknown parent
    EXPECT_FALSE(mixer.exposeParameter("Music", "Sound")); // name in use
    // Refused because the "Voices" group was itself turned down two lines up, so there is nothing
    // to drive.
    EXPECT_FALSE(mixer.exposeParameter("Voices", "Voices"));
    EXPECT_EQ(log.count(engine::log::Level::Warning, "Audio mixer: cannot"), 5);
    float decibels = 0.0f;
    // The refused call must not have redirected "Music" to the Sound group, so Sound still reads 0
    // dB.
    mixer.setFloat("Music", -6.0f);
    mixer.getFloat("Sound", decibels);
    EXPECT_EQ(decibels, 0.0f) << "\"Music\" still drives the Music group only";
}

struct ConversionCase {
    float gain;
    float decibels;
    bool reversible; // false where the clamp loses the value
};

class AudioMixerConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(AudioMixerConversionTest, GainToDecibelsAndBack) {
    // A gain of 100 would be 40 dB and is cut to 20. Zero and negative gains, which have no finite
    // logarithm, give the floor of -80.
    EXPECT_NEAR(AudioMixer::gainToDecibels(GetParam().gain), GetParam().decibels, 1e-4f);
    // Clamped rows are not converted back: 20 dB gives a gain of 10, not the 100 it came from.
    if (GetParam().reversible) {
        EXPECT_NEAR(AudioMixer::decibelsToGain(GetParam().decibels), GetParam().gain,
                    GetParam().gain * 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(AudioRows, AudioMixerConversionTest,
                         ::testing::Values(ConversionCase{1.0f, 0.0f, true},
                                           ConversionCase{0.5f, -6.0206f, true},
                                           ConversionCase{10.0f, 20.0f, true},
                                           ConversionCase{100.0f, 20.0f, false}, // above the ceiling
                                           ConversionCase{0.0f, -80.0f, false},  // silence
                                           ConversionCase{-1.0f, -80.0f, false}));

} // namespace
