/*
 * Checks the text side of scenario scripts: `parseScript` turns a whole script into a list of
 * commands or one error with a line and a reason, and `parseLiteral` turns a single value into a
 * typed field value. Nothing is executed, so the class and field names in the scripts need not
 * exist. The first tests read well-formed scripts and inspect the commands by index. Two
 * parameterised suites then run tables of malformed scripts and of literals through one test body
 * each.
 */
#include "app/scenario/script.hpp"

#include <gtest/gtest.h>

namespace {

using scenario::Command;
using scenario::parseScript;
using Kind = Command::Kind;

// One script covers the command forms, and the checks below address commands by position.
// Inserting a line in the middle shifts every later index and the line numbers, so new forms are
// cheapest to add at the end, together with the expected count.
TEST(ScriptParser, ReadsEveryCommandWithItsArguments) {
    const char* text = R"(# a mission from the start
scene Gameplay
wait 1.5
frames 10
realtime 0.25   # while paused
call UIManager.PauseButton
call Pad.Count 4
call Pad.Count -0.5
press UIManager.startScannerButton
hold UIManager.startScannerButton 2
axis throttle -1
pref set Coins 120
pref set Music 0.5
pref set Name "Dee # not a comment"
expect pref Coins >= 50
expect active GameManager.myAllLevels[2]
expect inactive UIManager.winPanel
expect field UIManager.blinkAnim.image.raycastTarget == false
expect field Pad.label != "a \"quoted\" word"
expect field Pad.offset == (1, 2.5, -3)
expect field UIManager.onScreenIndicator.targetTransform == none
expect text MissionTimer.timerText "⏰ Time Over!"
expect scene MainMenu
expect log "Wrong Parking Car Detected!"
expect nolog "Thief Detected!"
autopilot
autopilot timeout 45
print GameManager.myDronePropertiesScript[0].mainScanner.localEulerAngles.x
)";
    const scenario::ParseResult result = parseScript(text);
    // Asserted, not expected: the indexed reads below would go out of range if parsing had stopped
    // early.
    ASSERT_FALSE(result.error) << result.error->line << ": " << result.error->reason;
    const auto& c = result.script.commands;
    ASSERT_EQ(c.size(), 27u);

    EXPECT_EQ(c[0].kind, Kind::Scene);
    EXPECT_EQ(c[0].name, "Gameplay");
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c[1].seconds, 1.5);
    EXPECT_EQ(c[2].frames, 10);
    EXPECT_EQ(c[3].kind, Kind::Realtime);
    EXPECT_EQ(c[3].text, "realtime 0.25"); // the comment is not part of the command
    EXPECT_EQ(c[4].name, "UIManager");
    EXPECT_EQ(c[4].operation, "PauseButton");
    // A call without an argument holds `monostate`, which keeps it distinct from a call with the
    // argument 0.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(c[4].argument));
    // The spelling of the number picks the type held: `4` is stored as an int and `-0.5` as a
    // float. `std::get` throws if the other type is held.
    EXPECT_EQ(std::get<int>(c[5].argument), 4);
    EXPECT_FLOAT_EQ(std::get<float>(c[6].argument), -0.5f);
    EXPECT_EQ(c[7].kind, Kind::Press);
    EXPECT_EQ(c[7].path.className, "UIManager");
    EXPECT_EQ(c[8].kind, Kind::Hold);
    EXPECT_DOUBLE_EQ(c[8].seconds, 2.0);
    EXPECT_EQ(c[9].axis, scenario::FlightAxis::Throttle);
    EXPECT_FLOAT_EQ(c[9].axisValue, -1.0f);
    EXPECT_EQ(*c[10].value.get<int>(), 120);
    EXPECT_FLOAT_EQ(*c[11].value.get<float>(), 0.5f);
    // Inside quotes `#` is ordinary text, while on the `realtime` line above an unquoted one ended
    // the command.
    EXPECT_EQ(*c[12].value.get<std::string>(), "Dee # not a comment");
    EXPECT_EQ(c[13].kind, Kind::ExpectPref);
    EXPECT_EQ(c[13].op, scenario::CompareOp::GreaterEqual);
    EXPECT_EQ(c[14].kind, Kind::ExpectActive);
    // The class name is kept apart from the steps: `GameManager.myAllLevels[2]` gives the class
    // `GameManager`, then one step for the field and one for the index.
    ASSERT_EQ(c[14].path.steps.size(), 2u);
    EXPECT_EQ(c[14].path.steps[1].kind, scenario::PathStep::Kind::Index);
    EXPECT_EQ(c[14].path.steps[1].index, 2);
    EXPECT_EQ(c[15].kind, Kind::ExpectInactive);
    EXPECT_FALSE(*c[16].value.get<bool>());
    // The escaped quotes arrive without their backslashes, and without the pair that encloses the
    // string.
    EXPECT_EQ(*c[17].value.get<std::string>(), "a \"quoted\" word");
    EXPECT_EQ(c[17].op, scenario::CompareOp::NotEqual);
    EXPECT_EQ(*c[18].value.get<glm::vec3>(), glm::vec3(1.0f, 2.5f, -3.0f));
    EXPECT_EQ(c[19].value.kind(), engine::FieldValue::Kind::None);
    // The expected text is stored in `name`, the same member that holds the scene name and the
    // component of a call.
    EXPECT_EQ(c[20].name, "⏰ Time Over!");
    EXPECT_EQ(c[21].kind, Kind::ExpectScene);
    EXPECT_EQ(c[22].kind, Kind::ExpectLog);
    EXPECT_EQ(c[23].kind, Kind::ExpectNoLog);
    // Without a `timeout` the command still carries a limit, the default one, so `seconds` is
    // filled in either way.
    EXPECT_DOUBLE_EQ(c[24].seconds, scenario::kDefaultAutopilotTimeout);
    EXPECT_DOUBLE_EQ(c[25].seconds, 45.0);
    // The five steps are `myDronePropertiesScript`, `[0]`, `mainScanner`, `localEulerAngles` and
    // `x`; an index counts as a step of its own.
    EXPECT_EQ(c[26].path.steps.size(), 5u);
}

// `hud` and `timeout` are independent options: `hud` alone sets the flag and keeps the default
// limit, and both together set both. When both are given `hud` comes first; the malformed table
// holds the reverse order.
TEST(ScriptParser, TheAutopilotFliesByTheHudWhenAsked) {
    const scenario::ParseResult parsed = parseScript("autopilot\nautopilot hud\nautopilot hud timeout 30\n");
    ASSERT_FALSE(parsed.error) << parsed.error->reason;
    const std::vector<Command>& c = parsed.script.commands;
    ASSERT_EQ(c.size(), 3u);
    EXPECT_FALSE(c[0].byHud);
    EXPECT_TRUE(c[1].byHud);
    EXPECT_DOUBLE_EQ(c[1].seconds, scenario::kDefaultAutopilotTimeout);
    EXPECT_TRUE(c[2].byHud);
    EXPECT_DOUBLE_EQ(c[2].seconds, 30.0);
}

// Names map to the engine's own enumerators. The time after a key or button is optional and reads
// as 0 seconds when left out.
TEST(ScriptParser, KeysAndControllerButtonsByTheirNames) {
    const scenario::ParseResult parsed = parseScript(
        "key Space\nkey W 2.5\nbutton DPadDown\nbutton RightShoulder 3\nscreenshot p.png 720 1280\n");
    ASSERT_FALSE(parsed.error) << parsed.error->reason;
    const std::vector<Command>& c = parsed.script.commands;
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].kind, Command::Kind::Key);
    EXPECT_EQ(c[0].key, engine::Key::Space);
    EXPECT_EQ(c[0].seconds, 0.0);
    EXPECT_EQ(c[1].key, engine::Key::W);
    EXPECT_EQ(c[1].seconds, 2.5);
    EXPECT_EQ(c[2].kind, Command::Kind::Button);
    EXPECT_EQ(c[2].button, engine::ControllerButton::DPadDown);
    EXPECT_EQ(c[3].button, engine::ControllerButton::RightShoulder);
    EXPECT_EQ(c[3].seconds, 3.0);
    // The two sizes after the file name are taken as width, then height, so 720 by 1280 is a
    // portrait picture.
    EXPECT_EQ(c[4].width, 720);
    EXPECT_EQ(c[4].height, 1280);
}

TEST(ScriptParser, BlankLinesCommentsAndWindowsLineEndsAreSkipped) {
    const scenario::ParseResult result = parseScript("\r\n   # only a comment\r\n\twait 1\r\n\n");
    ASSERT_FALSE(result.error);
    ASSERT_EQ(result.script.commands.size(), 1u);
    EXPECT_EQ(result.script.commands[0].line, 3);
    EXPECT_EQ(result.script.commands[0].text, "wait 1");
}

// Quotes inside the brackets select a child by name instead of an element by index. The space and
// the slash stay within that one name, so the path has two steps: `winPanel` and the child.
TEST(ScriptParser, APathMayHoldAQuotedChildNameWithSpaces) {
    const scenario::ParseResult result = parseScript("press UIManager.winPanel[\"Win Card/Home Button\"]\n");
    ASSERT_FALSE(result.error) << result.error->reason;
    const scenario::FieldPath& path = result.script.commands.at(0).path;
    ASSERT_EQ(path.steps.size(), 2u);
    EXPECT_EQ(path.steps[1].kind, scenario::PathStep::Kind::Child);
    EXPECT_EQ(path.steps[1].name, "Win Card/Home Button");
}

// One bad script with the place and reason its error must give. `name` becomes part of the test's
// name, so it has to be unique in the table and made of letters and digits.
struct MalformedCase {
    const char* name;
    const char* script;
    int line;
    const char* reason; // a part of the reason given
};

class MalformedScript : public ::testing::TestWithParam<MalformedCase> {};

// The reason is matched as a substring, so a row can name just the telling part and the rest of
// the message may be reworded without touching the table.
TEST_P(MalformedScript, GivesTheLineAndTheReason) {
    const MalformedCase& c = GetParam();
    const scenario::ParseResult result = parseScript(c.script);
    // Stops here when the script parses, because the lines below dereference the error.
    ASSERT_TRUE(result.error) << c.script;
    EXPECT_EQ(result.error->line, c.line);
    EXPECT_NE(result.error->reason.find(c.reason), std::string::npos) << result.error->reason;
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, MalformedScript,
    ::testing::Values(
        MalformedCase{"UnknownCommand", "wait 1\njump 3\n", 2, "unknown command \"jump\""},
        MalformedCase{"ScreenshotWithoutFile", "screenshot\n", 1, "screenshot FILE"},
        MalformedCase{"ScreenshotWithOneSize", "screenshot a.png 640\n", 1, "screenshot FILE [WIDTH HEIGHT]"},
        MalformedCase{"ScreenshotOfNoSize", "screenshot a.png 0 480\n", 1, "from 1 to 8192"},
        MalformedCase{"UnknownKey", "key Shift\n", 1, "unknown key \"Shift\""},
        MalformedCase{"KeyWithoutName", "key\n", 1, "key NAME [SECONDS]"},
        MalformedCase{"NegativeKeyHold", "key W -1\n", 1, "seconds from 0 to 86400"},
        MalformedCase{"UnknownButton", "button Triangle\n", 1, "unknown controller button \"Triangle\""},
        MalformedCase{"ButtonWithTwoTimes", "button A 1 2\n", 1, "button NAME [SECONDS]"},
        MalformedCase{"MissingSeconds", "wait\n", 1, "missing argument"},
        MalformedCase{"NegativeWait", "wait -1\n", 1, "seconds from 0 to 86400"},
        MalformedCase{"WaitNotANumber", "wait soon\n", 1,
                      "seconds from 0 to 86400 (one game day), got \"soon\""},
        // Beyond one game day: these would hang the run or pass without running.
        MalformedCase{"WaitPastADay", "wait 1e300\n", 1, "one game day"},
        MalformedCase{"WaitJustPastADay", "wait 86400.5\n", 1, "one game day"},
        MalformedCase{"RealtimePastADay", "realtime 1e300\n", 1, "one game day"},
        MalformedCase{"HoldPastADay", "hold Pad.button 1e300\n", 1, "one game day"},
        MalformedCase{"AutopilotPastADay", "autopilot timeout 90000\n", 1, "one game day"},
        MalformedCase{"FramesPastADay", "frames 2147483647\n", 1, "one game day"},
        MalformedCase{"FramesPastTheIntRange", "frames 99999999999\n", 1, "one game day"},
        MalformedCase{"TooManyArguments", "scene Gameplay now\n", 1, "too many arguments"},
        MalformedCase{"FramesNotWhole", "frames 2.5\n", 1, "whole number"},
        MalformedCase{"OffenderNotWhole", "offender first\n", 1, "offender needs a whole number >= 0"},
        MalformedCase{"CallWithoutOperation", "call UIManager\n", 1, "Component.Operation"},
        MalformedCase{"CallIntoAPath", "call GameManager.myAllLevels[0]\n", 1, "Component.Operation"},
        MalformedCase{"CallTwoDeep", "call UIManager.blinkAnim.Play\n", 1, "Component.Operation"},
        MalformedCase{"CallWithTextArgument", "call Pad.Count \"4\"\n", 1, "argument is a number"},
        MalformedCase{"UnknownAxis", "axis lift 1\n", 1, "unknown axis \"lift\""},
        MalformedCase{"AxisNotANumber", "axis yaw left\n", 1, "axis value is a number"},
        MalformedCase{"PrefWithoutSet", "pref get Coins\n", 1, "pref set KEY VALUE"},
        MalformedCase{"PrefBoolValue", "pref set Coins true\n", 1, "number or a quoted string"},
        MalformedCase{"UnknownExpectation", "expect weather sunny\n", 1, "unknown expectation"},
        MalformedCase{"UnknownComparison", "expect pref Coins => 3\n", 1, "unknown comparison \"=>\""},
        MalformedCase{"BadValue", "expect field Pad.count == three\n", 1, "bad value \"three\""},
        MalformedCase{"UnterminatedString", "expect log \"Detected\n", 1, "unterminated string"},
        MalformedCase{"UnquotedLogText", "expect log Detected\n", 1, "double quotes"},
        MalformedCase{"UnquotedExpectedText", "expect text Pad.caption Ready\n", 1, "double quotes"},
        MalformedCase{"BadIndex", "expect active GameManager.myAllLevels[x]\n", 1, "not a whole number"},
        MalformedCase{"MissingBracket", "print GameManager.myAllLevels[2\n", 1, "missing ]"},
        MalformedCase{"TrailingDot", "print GameManager.\n", 1, "field name must follow"},
        MalformedCase{"PathStartsWithIndex", "print [0]\n", 1, "component class name"},
        MalformedCase{"QuotedPath", "print \"Pad.count\"\n", 1, "without quotes"},
        MalformedCase{"TextGluedToString", "expect log \"a\"b\n", 1, "needs a space"},
        MalformedCase{"BadAutopilotOption", "autopilot faster\n", 1, "autopilot [hud] timeout SECONDS"},
        MalformedCase{"HudAfterTheTimeout", "autopilot timeout 45 hud\n", 1,
                      "autopilot [hud] timeout SECONDS"},
        MalformedCase{"ZeroAutopilotTimeout", "autopilot timeout 0\n", 1, "above 0"},
        MalformedCase{"UnterminatedVector", "expect field Pad.offset == (1, 2\n", 1, "unterminated vector"},
        MalformedCase{"VectorOfFive", "expect field Pad.offset == (1,2,3,4,5)\n", 1, "bad value"},
        MalformedCase{"StringFirst", "\"scene\" Gameplay\n", 1, "starts with a command"},
        MalformedCase{"LaterLine", "scene Fixture\n\n# fine so far\nwait 1\nexpect scene\n", 5,
                      "missing argument"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

// `printed` is the value written back as text, which may differ from `text` because the number is
// printed from its parsed form.
struct LiteralCase {
    const char* text;
    engine::FieldValue::Kind kind;
    const char* printed;
};

class Literal : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(Literal, ReadsItsKindAndValue) {
    const std::optional<engine::FieldValue> value = scenario::parseLiteral(GetParam().text);
    // An empty optional means that the text is no literal; the checks below need a value to read.
    ASSERT_TRUE(value);
    EXPECT_EQ(value->kind(), GetParam().kind);
    EXPECT_EQ(engine::fieldValueText(*value), GetParam().printed);
}

// A decimal point or an exponent makes a number a Float, so `1e2` is not an Int and prints as
// `100.0`. A leading plus is accepted and dropped: `+3` prints as `3`. The number of components
// picks the vector kind, and whole components print with `.0` because they are held as floats.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Literal,
    ::testing::Values(LiteralCase{"true", engine::FieldValue::Kind::Bool, "true"},
                      LiteralCase{"none", engine::FieldValue::Kind::None, "none"},
                      LiteralCase{"-12", engine::FieldValue::Kind::Int, "-12"},
                      LiteralCase{"+3", engine::FieldValue::Kind::Int, "3"},
                      LiteralCase{"0.3", engine::FieldValue::Kind::Float, "0.3"},
                      LiteralCase{"1e2", engine::FieldValue::Kind::Float, "100.0"},
                      LiteralCase{"(1, -2)", engine::FieldValue::Kind::Vec2, "(1.0, -2.0)"},
                      LiteralCase{"(0,0,1,1)", engine::FieldValue::Kind::Vec4, "(0.0, 0.0, 1.0, 1.0)"}));

// The parameterised suite is registered under the prefix `Kinds/`, so this plain test of the same
// name forms its own suite and takes no parameter.
TEST(Literal, RefusesWhatIsNoValue) {
    // Several of these would pass a looser reader: C's `strtod` accepts `nan`, `inf` and `0x10`.
    // `True` fails because keywords are case-sensitive, `(1)` because one component makes no
    // vector.
    for (const char* text : {"True", "nan", "inf", "1.2.3", "(1)", "(a, b)", "", "0x10"}) {
        // An expectation inside the loop lets the remaining texts run after a failure, and the
        // streamed text tells which one was accepted.
        EXPECT_FALSE(scenario::parseLiteral(text)) << text;
    }
}

} // namespace
