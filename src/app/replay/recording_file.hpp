#pragma once
// Reads a recording file for a replay, bounded: the first line is read on its own, a few bytes at most,
// so that a device, a pipe or a huge foreign file is refused at once instead of swallowed, and no
// recording larger than kMaxRecordingBytes is read.
#include "app/replay/recording_format.hpp"

#include <filesystem>
#include <string>

namespace replay {

struct RecordingFile {
    std::string text;
    std::string error; // empty when `text` holds the whole file; else why it was not read
    bool ok() const { return error.empty(); }
};

RecordingFile readRecordingFile(const std::filesystem::path& file);

} // namespace replay
