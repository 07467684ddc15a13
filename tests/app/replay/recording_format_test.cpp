/*
 * Tests the text format of recordings by writing records and reading them back, whole, cut short
 * and damaged. A recording is a header and its checksum, then one record a line, an end record and
 * a last checksum. recordingOf builds such a text for the tests, which compare the result with
 * what went in or change the text to provoke a given error.
 */
#include "app/replay/recording_format.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace replay {
namespace {

using engine::InputEvent;

// Picks values that are hard to write on one line: tabs, quotes, backslashes, a line break and
// control characters. The preferences hold an integer, a float and a string, so that each kind has
// to keep its type.
RecordingHeader sampleHeader() {
    RecordingHeader header;
    header.gameVersion = "0.1.0";
    header.seed = 42;
    header.windowed = true;
    header.windowWidth = 1280;
    header.windowHeight = 720;
    header.developerTools = true;
    header.ads.localNetwork = {0.25f, 0.5f, 3.0f};
    header.ads.adUnits = {"inter\tstitial", "rewarded 1", "banner \"unit\"", "mrec\\2", "app open \x01"};
    header.preferences = {
        {"Coins", 150}, {"Music", 0.3f}, {"DailyReward", std::string("{\"day\": 2,\n\"x\": \"\\t\"}")}};
    return header;
}

// The header is written apart from the writer, so count() has to take it in before the first
// checksum. The second checksum follows the end record and covers the body.
std::string recordingOf(const std::vector<Record>& body, bool end = true) {
    RecordWriter writer;
    std::string text = headerText(sampleHeader());
    writer.count(text);
    writer.writeChecksum(text);
    for (const Record& record : body) {
        writer.write(record, text);
    }
    if (end) {
        writer.write(EndRecord{3, 0x0123456789abcdefull}, text);
    }
    writer.writeChecksum(text);
    return text;
}

// Records are compared for equality, so values such as 1.0 / 60.0 and 0.333333343f have to be
// written with enough digits to come back as the very same number.
TEST(RecordingFormat, EveryRecordReadsBackAsItWasWritten) {
    const std::vector<Record> body = {
        InputEvent(engine::SceneLoad{"Splash"}),
        InputEvent(engine::ScreenResize{1280, 720}),
        InputEvent(engine::KeyChange{engine::Key::LeftArrow, true}),
        InputEvent(engine::MouseMotion{{-3.0f, 0.1f}}),
        InputEvent(engine::PointerInput{engine::PointerPhase::Move, 2, {1750.25f, 460.0f}}),
        InputEvent(engine::ControllerAxisChange{engine::ControllerAxis::RightTrigger, 0.333333343f}),
        InputEvent(engine::ControllerButtonChange{engine::ControllerButton::DPadLeft, true}),
        InputEvent(engine::FocusChange{false}),
        InputEvent(engine::OperationCall{{{11, 0, 3}, 2, "InputManager"}, "SetPitch", 0.5f}),
        InputEvent(engine::OperationCall{{{1}, 0, "Calendar"}, "ClaimDay", 6}),
        InputEvent(engine::OperationCall{{{1}, 0, "Menu"}, "Load", std::string("Game play")}),
        InputEvent(engine::OperationCall{{{1}, 0, "UIManager"}, "RestartButton", std::monostate{}}),
        InputEvent(engine::PreferenceWrite{"Name with space", std::string("a\\b\x01")}),
        InputEvent(engine::QuitRequest{}),
        ClockRecord{1767061305123456},
        WindowRecord{},
        FrameRecord{1.0 / 60.0},
        FrameRecord{1.0 / 60.0}, // written as "f"
        FrameRecord{0.0123456789},
        DigestRecord{2, 0xfedcba9876543210ull},
        MarkRecord{1},
    };
    const std::string text = recordingOf(body);
    ASSERT_NE(text.find("\nf\n"), std::string::npos) << "a repeated frame time is written short";

    const ReadResult read = readRecording(text);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_TRUE(read.recording.complete);
    // One more than the body, for the end record that recordingOf adds. Checksum lines are not
    // returned as records.
    ASSERT_EQ(read.recording.records.size(), body.size() + 1);
    for (std::size_t i = 0; i < body.size(); ++i) {
        EXPECT_TRUE(read.recording.records[i].record == body[i]) << "record " << i;
    }
    const RecordingHeader& header = read.recording.header;
    const RecordingHeader expected = sampleHeader();
    EXPECT_EQ(header.gameVersion, expected.gameVersion);
    EXPECT_EQ(header.seed, 42u);
    EXPECT_TRUE(header.windowed);
    EXPECT_EQ(header.windowWidth, 1280);
    EXPECT_EQ(header.windowHeight, 720);
    EXPECT_TRUE(header.developerTools);
    EXPECT_EQ(header.ads.localNetwork.fillRate, 0.25f);
    EXPECT_EQ(header.ads.localNetwork.loadDelaySeconds, 0.5f);
    EXPECT_EQ(header.ads.localNetwork.rewardedSeconds, 3.0f);
    const AdUnitIds& units = header.ads.adUnits;
    const AdUnitIds& expectedUnits = expected.ads.adUnits;
    EXPECT_EQ(units.interstitial, expectedUnits.interstitial);
    EXPECT_EQ(units.rewarded, expectedUnits.rewarded);
    EXPECT_EQ(units.banner, expectedUnits.banner);
    EXPECT_EQ(units.mrec, expectedUnits.mrec);
    EXPECT_EQ(units.appOpen, expectedUnits.appOpen);
    EXPECT_EQ(header.preferences, expected.preferences);
}

// A cut anywhere after the header's checksum reads every whole line before it, and no other.
TEST(RecordingFormat, ACutRecordingReadsUpToItsLastWholeLine) {
    const std::vector<Record> body = {FrameRecord{0.02}, FrameRecord{0.02}, DigestRecord{2, 7},
                                      FrameRecord{0.5}};
    const std::string text = recordingOf(body);
    // The + 1 inside steps over the line break that was matched, so the outer find gives the end
    // of the checksum line and not its start. The next line does the same for the end record.
    const std::size_t bodyStart = text.find('\n', text.find("\nx ") + 1) + 1;
    const std::size_t endLineEnd = text.find('\n', text.find("\nend ") + 1) + 1;
    for (std::size_t cut = bodyStart; cut < text.size(); ++cut) {
        const ReadResult read = readRecording(std::string_view(text).substr(0, cut));
        ASSERT_TRUE(read.ok()) << "cut at " << cut << ": " << read.error;
        std::size_t wholeRecords = 0;
        // Counts the lines whose line break lies before the cut, leaving out checksums. For a body
        // starting "f 0.02" and "f", a cut 7 bytes in keeps one record, 8 bytes still one, as the
        // second line lacks its break, and 9 bytes two.
        for (std::size_t at = bodyStart, end = 0; (end = text.find('\n', at)) < cut; at = end + 1) {
            wholeRecords += text.compare(at, 2, "x ") != 0;
        }
        ASSERT_EQ(read.recording.records.size(), wholeRecords) << "cut at " << cut;
        // The last whole record may be the end record, which body does not contain, hence the
        // second bound.
        for (std::size_t i = 0; i < wholeRecords && i < body.size(); ++i) {
            EXPECT_TRUE(read.recording.records[i].record == body[i]) << "cut at " << cut << ", record " << i;
        }
        // The end record alone makes a recording complete, even when the checksum after it is cut
        // off.
        EXPECT_EQ(read.recording.complete, cut >= endLineEnd) << "cut at " << cut;
    }
}

TEST(RecordingFormat, ForeignDamagedAndIncompleteFilesSayWhy) {
    const std::string good = recordingOf({FrameRecord{0.02}, DigestRecord{1, 7}});
    std::string flipped = good;
    // Offset 3 is the decimal point, so the line becomes "f 0702". That still reads as a number,
    // and only the checksum gives the change away.
    flipped[good.find("f 0.02") + 3] = '7';
    std::string unreadable = good;
    // This text no longer matches its checksum either, but the line that does not read is what
    // gets reported.
    unreadable.replace(good.find("f 0.02"), 6, "f zero");
    std::string newer = good;
    // The first " 1" before a line break is the format version on the opening line.
    newer.replace(good.find(" 1\n"), 3, " 9\n");
    const std::string afterEnd = good + "f\n";
    // Written through recordingOf, so the checksums are right and the reading is refused for its
    // range alone. The next line does the same at the lower limit.
    const std::string farClock = recordingOf({ClockRecord{std::numeric_limits<std::int64_t>::max()}});
    const std::string earlyClock = recordingOf({ClockRecord{std::numeric_limits<std::int64_t>::min()}});
    std::string endlessFrame = good;
    // Number parsers commonly accept inf and nan, so the reader has to turn them away itself, here
    // in a frame and below in the header.
    endlessFrame.replace(good.find("f 0.02"), 6, "f inf");
    std::string nanFillRate = good;
    nanFillRate.replace(good.find("ads 0.25"), 8, "ads nan");
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // The picture's length is given as 16 because its zero bytes would otherwise end the string
    // early. The second cut keeps "begin" and its line break, 6 characters, so that only the
    // header's checksum is lacking.
    const Case cases[] = {
        {"empty", "", "not a Drone Patrol recording"},
        {"foreign text", "hello world\n", "not a Drone Patrol recording"},
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a Drone Patrol recording"},
        {"a later format", newer, "recording format 9"},
        {"cut in the header", good.substr(0, good.find("begin")), "the header is incomplete"},
        {"cut before the header's checksum", good.substr(0, good.find("begin") + 6),
         "the header is incomplete"},
        {"a changed byte", flipped, "damaged (its checksum"},
        {"a line that does not read", unreadable, "damaged (the line does not read"},
        {"lines after the end", afterEnd, "damaged (lines after its end)"},
        {"a clock reading past the clock's range", farClock, "a clock reading outside the clock's range"},
        {"a clock reading before it", earlyClock, "a clock reading outside the clock's range"},
        {"a frame without end", endlessFrame, "damaged (the line does not read: f inf)"},
        {"a number that is no number", nanFillRate, "the header line does not read: ads nan 0.5 3"},
    };
    for (const Case& c : cases) {
        const ReadResult read = readRecording(c.text);
        // Looks for the reason inside the message, which may carry further detail around it.
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
    }
}

} // namespace
} // namespace replay
