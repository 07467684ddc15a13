/*
 * Tests the text views of a scene and the writing of component fields from typed literals. The
 * scene comes from the shared fixture, and the views are compared either with their exact text or
 * with pieces of it where the rest is of no interest. Writes go through setFieldFromText, which
 * returns whether the literal was taken and gives the reason in a string when it was not.
 */
#include "app/scenario/inspector.hpp"
#include "scenario_fixture.hpp"

#include <gtest/gtest.h>

namespace {

class InspectorTest : public ::testing::Test, public test::ScenarioFixture {};

TEST_F(InspectorTest, TheTreeShowsNestingActivityTagsLayersAndComponents) {
    // Created as a child of PadObject after the levels, so it is listed last and indented like
    // them.
    engine::GameObject& crate = engine.createObject("Crate", engine.findObject("PadObject"));
    crate.setTag("Cargo");
    crate.setLayer(3);
    crate.setActive(false);
    const std::string tree = scenario::objectTreeText(*engine.findObject("PadObject"));
    EXPECT_EQ(tree, "PadObject: Pad\n"
                    "  Level0 [inactive]\n"
                    "  Level1\n"
                    "  Level2 [inactive]\n"
                    "  Crate [inactive] (tag \"Cargo\", layer 3)\n");
    // Depth 0 prints the object without its children, although Canvas has a Button below it, as
    // the whole tree shows.
    EXPECT_EQ(scenario::objectTreeText(*engine.findObject("Canvas"), 0), "Canvas: Canvas\n");
    const std::string all = scenario::objectTreeText(engine);
    EXPECT_NE(all.find("Canvas: Canvas\n  Button: RectTransform, Image, Button\n"), std::string::npos) << all;
    EXPECT_NE(all.find("      Deep (tag \"Marker\")\n"), std::string::npos) << all;
    EXPECT_NE(all.find("Input: InputManager\n"), std::string::npos) << all;
}

TEST_F(InspectorTest, AComponentListsItsFieldsInOrderAndMarksTheReadOnlyOnes) {
    const std::string text = scenario::componentText(pad());
    // rfind with a start of 0 can match at the very beginning only, so this reads as "starts
    // with".
    EXPECT_EQ(text.rfind("Pad\n  count = 3\n  speed = 1.5\n  label = \"pad\"\n", 0), 0u) << text;
    EXPECT_NE(text.find("  levels = [object \"Level0\", object \"Level1\", object \"Level2\"]\n"),
              std::string::npos);
    EXPECT_NE(text.find("  caption = Text on \"Caption\" (read-only)\n"), std::string::npos) << text;
    // Computed from the count of 3 and without a setter, hence 6 and the mark.
    EXPECT_NE(text.find("  twiceCount = 6 (read-only)\n"), std::string::npos) << text;
}

TEST_F(InspectorTest, AnObjectShowsItsMembersThenEveryComponent) {
    const std::string text = scenario::objectText(*engine.findObject("Caption"));
    EXPECT_EQ(text.rfind("object \"Caption\"\n  tag = \"Untagged\"\n  layer = 0\n  active = true\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("RectTransform\n  anchorMin = (0.0, 0.0)"), std::string::npos) << text;
    EXPECT_NE(text.find("Text\n  text = \"Ready\"\n"), std::string::npos) << text;
}

struct WriteCase {
    const char* field;
    const char* literal;
    bool written;
    const char* error; // a part of the reason when refused
};

// Each row runs on a fixture of its own, so a value written by one row is not there for the next.
class InspectorWrites : public InspectorTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(InspectorWrites, TakeLiteralsThatFit) {
    std::string error;
    EXPECT_EQ(scenario::setFieldFromText(pad(), GetParam().field, GetParam().literal, error),
              GetParam().written);
    // For rows that succeed the expected part is empty, and an empty string is found in any text,
    // so this line tests the refusals.
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// A whole number fits the float speed, but 1.5 does not fit the int count and 1 does not fit the
// bool armed. "twelve" is no literal at all and gets a different reason from a literal of the
// wrong type. caption refuses even none, because a component reference cannot be written, whereas
// the object reference overlay can be cleared.
INSTANTIATE_TEST_SUITE_P(
    Literals, InspectorWrites,
    ::testing::Values(WriteCase{"count", "12", true, ""}, WriteCase{"speed", "4", true, ""},
                      WriteCase{"label", "\"crate\"", true, ""}, WriteCase{"offset", "(0, 1, 0)", true, ""},
                      WriteCase{"overlay", "none", true, ""}, WriteCase{"mode", "0", true, ""},
                      WriteCase{"count", "1.5", false, "1.5 does not fit Pad.count"},
                      WriteCase{"armed", "1", false, "does not fit Pad.armed"},
                      WriteCase{"offset", "(1, 2)", false, "does not fit"},
                      WriteCase{"count", "twelve", false, "is not a value"},
                      WriteCase{"twiceCount", "4", false, "Pad.twiceCount is read-only"},
                      WriteCase{"caption", "none", false, "read-only"},
                      WriteCase{"missing", "1", false, "Pad has no field \"missing\""}));

TEST_F(InspectorTest, AWrittenFieldIsWhatTheComponentHolds) {
    std::string error;
    // Asserted, since the comparisons below say nothing if the write was refused.
    ASSERT_TRUE(scenario::setFieldFromText(pad(), "offset", "(4, 5, 6)", error)) << error;
    ASSERT_TRUE(scenario::setFieldFromText(pad(), "mode", "0", error)) << error;
    EXPECT_EQ(pad().offset, glm::vec3(4.0f, 5.0f, 6.0f));
    // An enum field is written by its number, and 0 is Idle.
    EXPECT_EQ(pad().mode, test::PadMode::Idle);
}

} // namespace
