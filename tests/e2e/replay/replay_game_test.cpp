// Games recorded by the game binary and replayed by it headless, to the same digests; recordings cut
// short, changed, damaged and foreign.
#include "app/replay/recording_file.hpp"
#include "game_runs.hpp"
#include "support/temp_dir.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace replay_test {
namespace {

class ReplayGameTest : public ::testing::Test {
protected:
    // Records `arguments` (headless, in a fresh data directory) and gives the recording's text.
    std::string record(std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), {"--headless", "--data-dir", (directory_.path() / "data").string(),
                                           "--record", recording_.string()});
        const GameRun run = runGame(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return fileText(recording_);
    }

    GameRun replay(const std::filesystem::path& file) {
        return runGame({"--replay", file.string(), "--headless"});
    }

    void expectSameDigests(const GameRun& run) {
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const std::string recorded = printedDigest(run.output, "recorded digest: ");
        EXPECT_EQ(recorded.size(), 16u) << run.output;
        EXPECT_EQ(recorded, printedDigest(run.output, "replayed digest: ")) << run.output;
    }

    test::TempDir directory_;
    std::filesystem::path recording_ = directory_.path() / "game.dprec";
};

TEST_F(ReplayGameTest, AnAutoplayRunReplaysToTheSameDigests) {
    const std::string text = record({"--autoplay", "--seed", "3"});
    const replay::ReadResult read = replay::readRecording(text);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_TRUE(read.recording.complete);
    const GameRun run = replay(recording_);
    expectSameDigests(run);
    const std::size_t matched = run.output.find("replay matches (");
    ASSERT_NE(matched, std::string::npos) << run.output;
    EXPECT_GE(std::stoi(run.output.substr(matched + 16)), 10)
        << "five missions take a minute and more of game time, "
           "a digest every 5 s\n"
        << run.output;
}

TEST_F(ReplayGameTest, AScriptedMissionReplaysToTheSameDigests) {
    record({"--script", std::string(SCENARIO_DIR) + "/garbage_won.scn", "--seed", "7"});
    expectSameDigests(replay(recording_));
}

// The frames a cut leaves replay to the same digests on the way; a cut in the header cannot replay.
TEST_F(ReplayGameTest, ARecordingCutAtRandomPointsReplaysUpToItsEnd) {
    const std::string text = record({"--autoplay", "--seed", "3"});
    const std::size_t body = text.find("\nx ") + 1;
    std::mt19937 random(21);
    std::uniform_int_distribution<std::size_t> anywhere(body, text.size() - 1);
    const std::filesystem::path cut = directory_.path() / "cut.dprec";
    for (int i = 0; i < 4; ++i) {
        const std::size_t at = anywhere(random);
        writeFile(cut, text.substr(0, at));
        const GameRun run = replay(cut);
        EXPECT_EQ(run.exitCode, 0) << "cut at byte " << at << "\n" << run.output;
        EXPECT_NE(run.output.find("cut short"), std::string::npos) << "cut at byte " << at << "\n"
                                                                   << run.output;
        EXPECT_NE(run.output.find("replay matches"), std::string::npos) << run.output;
    }
    writeFile(cut, text.substr(0, body / 2));
    const GameRun header = replay(cut);
    EXPECT_EQ(header.exitCode, 2) << header.output;
    EXPECT_NE(header.output.find("the header is incomplete"), std::string::npos) << header.output;
}

// A recording changed where its checksums cannot tell (written again with fresh ones) replays another way:
// exit 1, naming the frame of the first digest after the change.
TEST_F(ReplayGameTest, AChangedFrameIsAMismatchAtItsFrame) {
    replay::ReadResult read = replay::readRecording(record({"--autoplay", "--seed", "3"}));
    ASSERT_TRUE(read.ok()) << read.error;
    int frame = 0;
    for (replay::ParsedRecord& parsed : read.recording.records) {
        if (auto* ran = std::get_if<replay::FrameRecord>(&parsed.record); ran && ++frame == 600) {
            ran->realSeconds *= 2.0;
            break;
        }
    }
    const std::filesystem::path changed = directory_.path() / "changed.dprec";
    writeFile(changed, replay::recordingText(read.recording));
    const GameRun run = replay(changed);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::size_t at = run.output.find("replay mismatch at frame ");
    ASSERT_NE(at, std::string::npos) << run.output;
    const int named = std::stoi(run.output.substr(at + 25));
    EXPECT_GE(named, 600) << run.output;
    EXPECT_LT(named, 600 + 5 * 60) << "the first digest after the change, 5 s of game time later at most\n"
                                   << run.output;
}

// The daily rewards read the wall clock; a replay sees the recorded readings, in their order (some are
// taken inside a press), never its own clock: moved two days on, they make another game.
TEST_F(ReplayGameTest, TheReplaySeesTheRecordedClock) {
    const std::filesystem::path script = directory_.path() / "daily.scn";
    writeFile(script, "scene MainMenu\nframes 10\ncall WeaponSelection.DailyRewardButton\nframes 10\n"
                      "call DailyRewardCalendar.ClaimDay 0\nframes 10\nexpect pref Coins > 0\n");
    replay::ReadResult read = replay::readRecording(record({"--script", script.string()}));
    ASSERT_TRUE(read.ok()) << read.error;
    expectSameDigests(replay(recording_));

    int readings = 0;
    for (replay::ParsedRecord& parsed : read.recording.records) {
        if (auto* reading = std::get_if<replay::ClockRecord>(&parsed.record)) {
            reading->microseconds += 2ll * 24 * 3600 * 1000000;
            ++readings;
        }
    }
    ASSERT_GT(readings, 0) << "the calendar read the clock";
    const std::filesystem::path moved = directory_.path() / "moved.dprec";
    writeFile(moved, replay::recordingText(read.recording));
    const GameRun run = replay(moved);
    EXPECT_EQ(run.exitCode, 1) << run.output;
}

// Pictures taken at other sizes than the headless screen's lay the UI out at their size while they
// draw; the run goes on as if none was taken, so its replay, in a window of yet another size that shows
// the recorded screen letterboxed, matches to the last digest, taken right after a picture.
TEST_F(ReplayGameTest, ARunThatTookPicturesReplaysInAWindowOfAnotherSize) {
    const std::filesystem::path script = directory_.path() / "pictures.scn";
    const std::filesystem::path pictures = directory_.path() / "pictures";
    std::filesystem::create_directories(pictures);
    const std::string shot = "screenshot " + (pictures / "shot").string();
    writeFile(script, "scene Gameplay\nframes 1\nwait 1\n" + shot + "-default.png\nframes 20\n" + shot +
                          "-portrait.png 720 1280\nframes 20\n" + shot + "-wide.png 1920 1080\nframes 20\n" +
                          shot + "-last.png 800 600\n");
    const std::string text = record({"--script", script.string(), "--seed", "4"});
    ASSERT_NE(text.find("\nheadless\n"), std::string::npos) << "recorded on the 1920x1080 headless screen";
    ASSERT_TRUE(std::filesystem::exists(pictures / "shot-last.png"));

    const GameRun headless = replay(recording_);
    expectSameDigests(headless);
    const GameRun windowed = runGame({"--replay", recording_.string(), "--fast"});
    expectSameDigests(windowed);
    EXPECT_EQ(windowed.output.find("replay mismatch"), std::string::npos) << windowed.output;
    EXPECT_EQ(windowed.output.find("replaying headless instead"), std::string::npos)
        << "a window was opened (1280x720, the default)\n"
        << windowed.output;
}

// A reading the wall clock cannot hold (past the year 2262) would overflow on its way into the game.
TEST_F(ReplayGameTest, AClockReadingOutsideTheClocksRangeIsRefused) {
    const std::filesystem::path script = directory_.path() / "daily.scn";
    writeFile(script, "scene MainMenu\nframes 10\ncall WeaponSelection.DailyRewardButton\nframes 10\n");
    replay::ReadResult read = replay::readRecording(record({"--script", script.string()}));
    ASSERT_TRUE(read.ok()) << read.error;
    for (const std::int64_t reading :
         {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
        replay::ParsedRecording changed = read.recording;
        const auto clock = std::find_if(changed.records.begin(), changed.records.end(),
                                        [](const replay::ParsedRecord& parsed) {
                                            return std::holds_alternative<replay::ClockRecord>(parsed.record);
                                        });
        ASSERT_NE(clock, changed.records.end()) << "the calendar read the clock";
        clock->record = replay::ClockRecord{reading};
        const std::filesystem::path file = directory_.path() / "far.dprec";
        writeFile(file, replay::recordingText(changed));
        const GameRun run = replay(file);
        EXPECT_EQ(run.exitCode, 2) << reading << "\n" << run.output;
        EXPECT_NE(run.output.find("a clock reading outside the clock's range: " + std::to_string(reading)),
                  std::string::npos)
            << run.output;
    }
}

// Only the first line is read before a file is known to be a recording, so an endless one ends at once.
TEST_F(ReplayGameTest, AnEndlessOrHugeFileIsRefusedFromItsFirstLine) {
    const GameRun zeros = replay("/dev/zero");
    EXPECT_EQ(zeros.exitCode, 2) << zeros.output;
    EXPECT_NE(zeros.output.find("not a Drone Patrol recording"), std::string::npos) << zeros.output;

    const std::filesystem::path huge = directory_.path() / "huge.dprec";
    writeFile(huge, record({"--autoplay", "--seed", "3", "--frames", "60"}));
    std::filesystem::resize_file(huge, replay::kMaxRecordingBytes + 1);
    const GameRun run = replay(huge);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("the recording is larger than 256 MiB"), std::string::npos) << run.output;
}

TEST_F(ReplayGameTest, DamagedForeignAndOtherVersionFilesAreRefused) {
    const std::string text = record({"--autoplay", "--seed", "3"});
    std::string flipped = text;
    flipped[text.size() / 2] = flipped[text.size() / 2] == 'f' ? 'k' : 'f';
    std::string otherVersion = text;
    otherVersion.replace(text.find("game \"") + 6,
                         text.find('"', text.find("game \"") + 6) - text.find("game \"") - 6, "0.0.9");
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"damaged", flipped, "the recording is damaged"},
        {"foreign", "PK\x03\x04 not a recording at all\n", "not a Drone Patrol recording"},
        {"empty", "", "not a Drone Patrol recording"},
        {"another version", otherVersion, "was recorded by Drone Patrol 0.0.9; this is Drone Patrol "},
    };
    const std::filesystem::path file = directory_.path() / "bad.dprec";
    for (const Case& c : cases) {
        writeFile(file, c.text);
        const GameRun run = replay(file);
        EXPECT_EQ(run.exitCode, 2) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.what << "\n" << run.output;
    }
    const GameRun missing = replay(directory_.path() / "missing.dprec");
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
    EXPECT_NE(missing.output.find("cannot read the recording"), std::string::npos) << missing.output;
}

} // namespace
} // namespace replay_test
