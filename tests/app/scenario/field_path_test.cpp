/*
 * Tests the text paths that lead from a component's class name through fields, list entries and
 * child objects to one value. A path is first parsed, then resolved against the live scene, and
 * the result is compared as printed text. Failed lookups are turned into text as well, so values
 * and errors share one table. Syntax errors are tested on the parser alone, with no scene.
 */
#include "app/scenario/field_path.hpp"
#include "scenario_fixture.hpp"

#include <cctype>
#include <gtest/gtest.h>

namespace {

using engine::FieldValue;
using Kind = FieldValue::Kind;

class FieldPathTest : public ::testing::Test, public test::ScenarioFixture {
protected:
    // A path that does not parse fails the test here, yet an empty result is returned so that the
    // missing optional is never dereferenced. ASSERT_TRUE would not compile in a function that
    // returns a value.
    scenario::Resolved resolve(const std::string& text) {
        std::string error;
        const std::optional<scenario::FieldPath> path = scenario::parseFieldPath(text, error);
        EXPECT_TRUE(path) << text << ": " << error;
        return path ? scenario::resolveFieldPath(engine, *path) : scenario::Resolved{};
    }

    // Puts "error: " before the reason, the prefix by which the table tells an expected failure
    // from a value.
    std::string text(const std::string& path) {
        const scenario::Resolved found = resolve(path);
        return found.ok() ? engine::fieldValueText(found.value) : "error: " + found.error;
    }
};

struct PathCase {
    const char* path;
    const char* value; // as fieldValueText prints it, or "error: " and a part of the reason
};

class FieldPathValues : public FieldPathTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(FieldPathValues, ResolveToTheirValue) {
    const std::string found = text(GetParam().path);
    const std::string wanted = GetParam().value;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (wanted.rfind("error: ", 0) == 0) {
        // The prefix is 7 characters long, so "error: Pad.levels is a list" leaves "Pad.levels is
        // a list", which may stand anywhere in the message.
        EXPECT_NE(found.find(wanted.substr(7)), std::string::npos) << found;
        EXPECT_EQ(found.rfind("error: ", 0), 0u) << found;
    } else {
        // Values must match in full, including the quotes around strings and the decimal that sets
        // the float 2.0 apart from the integer 2.
        EXPECT_EQ(found, wanted);
    }
}

// List indices start at 0, so with three levels [2] is the last valid entry and [3] the first one
// refused.
INSTANTIATE_TEST_SUITE_P(
    Fixture, FieldPathValues,
    ::testing::Values(
        // Members of the class's own table.
        PathCase{"Pad.count", "3"}, PathCase{"Pad.speed", "1.5"}, PathCase{"Pad.label", "\"pad\""},
        PathCase{"Pad.mode", "2"}, PathCase{"Pad.twiceCount", "6"}, PathCase{"Pad.offset.y", "2.0"},
        PathCase{"Pad.codes", "[7, 8, 9]"}, PathCase{"Pad.codes[2]", "9"}, PathCase{"Pad.codes.length", "3"},
        // Arrays of references and what they name.
        PathCase{"Pad.levels[1]", "object \"Level1\""}, PathCase{"Pad.levels[2].localPosition.x", "2.0"},
        PathCase{"Pad.levels[1].active", "true"}, PathCase{"Pad.levels[0].active", "false"},
        PathCase{"Pad.levels[0].parent.name", "\"PadObject\""},
        // Into engine components, by field and by the class name of a component on an object.
        PathCase{"Pad.button", "Button on \"Button\""}, PathCase{"Pad.button.interactable", "true"},
        PathCase{"Pad.button.image.raycastTarget", "true"}, PathCase{"Pad.button.Image.fillAmount", "1.0"},
        PathCase{"Pad.overlay.image.color.a", "0.5"}, PathCase{"Pad.overlay.image.enabled", "true"},
        PathCase{"Pad.caption.text", "\"Ready\""}, PathCase{"Pad.caption.gameObject.name", "\"Caption\""},
        PathCase{"Pad.button.rectTransform.sizeDelta", "(200.0, 100.0)"},
        PathCase{"Pad.overlay[\"Inner/Deep\"].tag", "\"Marker\""}, PathCase{"Pad.transform.childCount", "3"},
        PathCase{"Pad.localEulerAngles", "(0.0, 0.0, 0.0)"},
        // What goes wrong, and where.
        PathCase{"Pad.levels[3]", "error: Pad.levels[3] is out of range (3 entries)"},
        PathCase{"Pad.nothing", "error: Pad (Pad) has no field \"nothing\""},
        PathCase{"Pad.count.x", "error: Pad.count is an int; it has no field \"x\""},
        PathCase{"Pad.offset.w", "error: Pad.offset is a vec3; it has no component \"w\""},
        PathCase{"Pad.count[0]", "error: Pad.count is an int, not a list"},
        PathCase{"Pad.levels.first", "error: Pad.levels is a list"},
        PathCase{"Pad.overlay[\"Missing\"]", "error: has no descendant \"Missing\""},
        PathCase{"Pad.caption.speed", "error: Pad.caption (Text) has no field \"speed\""},
        PathCase{"Nobody.count", "error: no live Nobody in the scene"}),
    [](const ::testing::TestParamInfo<PathCase>& info) {
        // Googletest accepts only letters, digits and underscores in these names and requires them
        // to be unique. Other characters become underscores and the index keeps similar paths
        // apart: "Pad.codes[2]", at index 7, becomes "Pad_codes_2__7".
        std::string name;
        for (const char c : std::string(info.param.path)) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char can hold.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name + "_" + std::to_string(info.index);
    });

// An empty reference is a valid result at the end of a path and reads "none"; it becomes an error
// only when the path tries to go through it. The frame is run first so that the destruction has
// been carried out.
TEST_F(FieldPathTest, ADestroyedReferenceReadsEmptyAndStopsThePath) {
    pad().caption->gameObject().destroy();
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(text("Pad.caption"), "none");
    EXPECT_EQ(text("Pad.caption.text"), "error: Pad.caption is empty (never set, or destroyed)");
}

// Two active lamps are refused as ambiguous. Switching off the second leaves the lit one, and
// swapping them leaves the unlit one, so the choice follows the active state and not the order of
// creation.
TEST_F(FieldPathTest, AmongSeveralComponentsOnlyASingleActiveOneIsChosen) {
    engine::GameObject& first = engine.createObject("Lamp A");
    first.addComponent<test::Lamp>().lit = true;
    engine::GameObject& second = engine.createObject("Lamp B");
    second.addComponent<test::Lamp>();
    EXPECT_NE(text("Lamp.lit").find("several Lamp components (2 active)"), std::string::npos);
    second.setActive(false);
    EXPECT_EQ(text("Lamp.lit"), "true");
    second.setActive(true);
    first.setActive(false);
    EXPECT_EQ(text("Lamp.lit"), "false");
}

// Being active only decides between several candidates; a lone component is found without it.
TEST_F(FieldPathTest, AComponentOnAnInactiveObjectIsStillFound) {
    engine.findObject("PadObject")->setActive(false);
    EXPECT_EQ(text("Pad.count"), "3");
}

struct BadPath {
    const char* text;
    const char* reason;
};

// Takes no scenario fixture, since parsing needs no engine.
class MalformedPath : public ::testing::TestWithParam<BadPath> {};

TEST_P(MalformedPath, IsRefusedWithItsReason) {
    std::string error;
    EXPECT_FALSE(scenario::parseFieldPath(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// These fail on their form, whereas "Pad.levels[3]" above parses and is refused only against the
// real list. In the case with the unclosed quote, the bracket counts as part of the child name, so
// the name is reported as unterminated and not the bracket as missing.
INSTANTIATE_TEST_SUITE_P(Syntax, MalformedPath,
                         ::testing::Values(BadPath{"", "component class name"},
                                           BadPath{"9Pad", "component class name"},
                                           BadPath{"Pad..count", "field name must follow"},
                                           BadPath{"Pad.levels[-1]", "whole number >= 0"},
                                           BadPath{"Pad.levels[]", "whole number >= 0"},
                                           BadPath{"Pad.levels[1", "missing ]"},
                                           BadPath{"Pad.overlay[\"Inner]", "unterminated child name"},
                                           BadPath{"Pad.overlay[\"\"]", "empty child name"},
                                           BadPath{"Pad-count", "unexpected \"-\""}));

} // namespace
