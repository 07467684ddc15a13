/*
 * Runs an engine with a Recorder attached and reads back what it wrote, from disk or from a bug
 * report. Input goes in through the engine's InputFeed, and each runFrame closes with a frame
 * record. Frames last 0.25 s, which is exact in binary, so game time and frame numbers convert
 * without rounding: four frames make a second. Only finish() or a bug report yields a recording
 * that reads as complete.
 */
#include "app/replay/recorder.hpp"
#include "app/replay/state_digest.hpp"
#include "engine/input/input_feed.hpp"
#include "engine/input/input_system.hpp"
#include "support/temp_dir.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace replay {
namespace {

// Reads in binary so that the bytes and their count are those on disk. A file that is empty or
// cannot be opened gives an empty string.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class RecorderTest : public ::testing::Test {
protected:
    RecordingHeader header() {
        RecordingHeader h;
        h.gameVersion = "test";
        return h;
    }

    // Declared before file_, whose path is built from it.
    test::TempDir directory_;
    std::filesystem::path file_ = directory_.path() / "run.dprec";
    engine::Engine engine_;
    engine::prefs::Store store_ = engine::prefs::Store::inMemory();
};

// What a kill would leave: after each frame the file holds that frame and reads as a replayable recording.
TEST_F(RecorderTest, EveryFrameIsOnDiskWhenItEnds) {
    // Each frame adds two records, the key change and the frame itself, so frame 3 leaves 6. W
    // goes down on odd frames and up on even ones, which is why it is held at the end.
    Recorder recorder(engine_, store_, header(), {.file = file_});
    ASSERT_TRUE(recorder.error().empty()) << recorder.error();
    engine::InputFeed& feed = engine_.system<engine::InputFeed>();
    for (int frame = 1; frame <= 3; ++frame) {
        feed.take(engine::KeyChange{engine::Key::W, frame % 2 == 1});
        engine_.runFrame(0.25);
        const ReadResult read = readRecording(fileText(file_));
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_FALSE(read.recording.complete);
        ASSERT_EQ(read.recording.records.size(), static_cast<std::size_t>(frame * 2))
            << "after frame " << frame;
        EXPECT_TRUE(read.recording.records.back().record == Record(FrameRecord{0.25}));
    }
    EXPECT_TRUE(engine_.system<engine::InputSystem>().key(engine::Key::W))
        << "the feed applies what it records";
}

// At 0.25 s a frame, 5 s fall on frame 20 and 10 s on frame 40; the run ends at 48, before a third
// digest is due.
TEST_F(RecorderTest, DigestsEveryFiveGameSecondsAndAtTheEnd) {
    Recorder recorder(engine_, store_, header(), {.file = file_});
    for (int frame = 0; frame < 48; ++frame) { // 12 s of game time
        engine_.runFrame(0.25);
    }
    store_.setInt("Coins", 5);
    recorder.finish();
    engine::prefs::Store withoutCoins = engine::prefs::Store::inMemory();
    // Taken before the engine runs on, so it sees the same engine state as finish() did and can
    // differ only through the stored coins.
    const std::uint64_t digestWithoutCoins = stateDigest(engine_, withoutCoins);
    engine_.runFrame(0.25); // after the end: not recorded
    const ReadResult read = readRecording(fileText(file_));
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_TRUE(read.recording.complete);
    std::vector<std::uint64_t> digestFrames;
    for (const ParsedRecord& parsed : read.recording.records) {
        if (const auto* digest = std::get_if<DigestRecord>(&parsed.record)) {
            digestFrames.push_back(digest->frame);
        }
    }
    EXPECT_EQ(digestFrames, (std::vector<std::uint64_t>{20, 40}));
    const auto& end = std::get<EndRecord>(read.recording.records.back().record);
    EXPECT_EQ(end.frame, 48u);
    EXPECT_NE(end.digest, digestWithoutCoins) << "the digest covers the stored preferences";
}

// A replay refuses a recording past the bound, so the recorder ends the file, cut short, before it.
TEST_F(RecorderTest, TheFileStopsBeforeItPassesItsBound) {
    constexpr std::size_t kBound = 4096;
    Recorder recorder(engine_, store_, header(), {.file = file_, .maxFileBytes = kBound});
    engine::InputFeed& feed = engine_.system<engine::InputFeed>();
    for (int frame = 0; frame < 400; ++frame) {
        feed.take(engine::MouseMotion{{static_cast<float>(frame) * 0.37f, 1.5f}});
        engine_.runFrame(0.25);
    }
    recorder.finish();
    const std::string text = fileText(file_);
    EXPECT_LE(text.size(), kBound);
    EXPECT_GT(text.size(), kBound - 200) << "it stops at the bound, not long before";
    const ReadResult read = readRecording(text);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_FALSE(read.recording.complete);
    EXPECT_FALSE(read.recording.records.empty());
}

// 400 frames of 0.25 s make 100 s, so the last 60 s begin at 40 s, which is frame 160. The mark
// comes after all the frames, just before the end record.
TEST_F(RecorderTest, ABugReportMarksWhereItsLastSecondsBegin) {
    Recorder recorder(engine_, store_, header(), {.file = std::nullopt, .keepInMemory = true});
    for (int frame = 0; frame < 400; ++frame) { // 100 s of real time
        engine_.runFrame(0.25);
    }
    const ReadResult read = readRecording(recorder.bugReport(60.0));
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_TRUE(read.recording.complete);
    const auto& records = read.recording.records;
    ASSERT_GE(records.size(), 2u);
    EXPECT_TRUE(records[records.size() - 2].record == Record(MarkRecord{160}));
    EXPECT_EQ(std::get<EndRecord>(records.back().record).frame, 400u);
    EXPECT_EQ(
        std::count_if(records.begin(), records.end(),
                      [](const ParsedRecord& r) { return std::holds_alternative<FrameRecord>(r.record); }),
        400)
        << "the report holds the whole run, so a replay can rebuild the state its last seconds start from";
}

// The folder is never created and the recorder does not create it. The constructor still
// completes, so a caller has to ask error().
TEST_F(RecorderTest, AnUnwritableFileIsAnError) {
    const std::filesystem::path file = directory_.path() / "missing" / "run.dprec";
    Recorder recorder(engine_, store_, header(), {.file = file});
    EXPECT_NE(recorder.error().find("cannot write " + file.string()), std::string::npos) << recorder.error();
}

} // namespace
} // namespace replay
