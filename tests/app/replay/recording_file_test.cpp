/*
 * Tests how a recording is loaded from disk before anything parses it. The first line decides
 * whether a file is taken for a recording, and the size is held to kMaxRecordingBytes; the rest
 * comes back as it is.
 */
#include "app/replay/recording_file.hpp"
#include "support/temp_dir.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace replay {
namespace {

class RecordingFileTest : public ::testing::Test {
protected:
    void write(const std::string& text) {
        std::ofstream out(file_, std::ios::binary | std::ios::trunc);
        out << text;
    }

    test::TempDir directory_;
    std::filesystem::path file_ = directory_.path() / "run.dprec";
};

// The long run of f is no valid record, which shows that the body is not examined at this stage.
TEST_F(RecordingFileTest, AWholeRecordingReadsAsItIs) {
    const std::string text = std::string(kMagic) + " 1\ngame \"x\"\n" + std::string(100000, 'f') + "\n";
    write(text);
    const RecordingFile read = readRecordingFile(file_);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.text, text);
}

// /dev/zero never ends: only a bounded first line may be read from it.
TEST_F(RecordingFileTest, WhatDoesNotBeginAsARecordingIsRefusedAtOnce) {
    const std::string longFirstLine = std::string(kMagic) + " " + std::string(200, '1') + "\n";
    const struct {
        const char* what;
        std::filesystem::path file;
        std::string text;
        const char* reason;
    } cases[] = {
        {"endless zeros", "/dev/zero", "", "not a Drone Patrol recording"},
        {"a foreign file", file_, "hello\n", "not a Drone Patrol recording"},
        {"only the magic", file_, std::string(kMagic) + " 1", "not a Drone Patrol recording"},
        {"an endless first line", file_, longFirstLine, "not a Drone Patrol recording"},
        {"a folder", directory_.path(), "", "it is a folder"},
        {"nothing there", directory_.path() / "missing", "", "cannot read the recording"},
    };
    // Only the cases on file_ write their text; the others name something to be met as it is. A
    // refusal may hand back at most 64 bytes.
    for (const auto& c : cases) {
        if (c.file == file_) {
            write(c.text);
        }
        const RecordingFile read = readRecordingFile(c.file);
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.what << ": " << read.error;
        EXPECT_TRUE(read.text.empty() || read.text.size() <= 64) << c.what;
    }
}

// resize_file pads with zeros, so a file of any size follows from one valid first line. The limit
// is inclusive: one byte more is refused, with no text returned.
TEST_F(RecordingFileTest, ARecordingPastTheBoundIsRefused) {
    write(std::string(kMagic) + " 1\n");
    std::filesystem::resize_file(file_, kMaxRecordingBytes);
    EXPECT_TRUE(readRecordingFile(file_).ok()) << "the bound itself reads";
    std::filesystem::resize_file(file_, kMaxRecordingBytes + 1);
    const RecordingFile read = readRecordingFile(file_);
    EXPECT_EQ(read.error, "the recording is larger than 256 MiB");
    EXPECT_TRUE(read.text.empty());
}

} // namespace
} // namespace replay
