#pragma once
// The recording file: plain text, one record per line, documented in docs/replays.md.
//
//   dronepatrol-recording 1          magic and format version
//   game "0.1.0"                     the game version that recorded it
//   seed 7                           header: how the run started ...
//   window 1280 720                  (or: headless)
//   dev 0
//   ads 0.9 1 5                      the local ad network's fill rate, load delay, rewarded seconds
//   adunit interstitial "..."        five lines
//   pref "Coins" i 50                every stored preference at start (i, f or s)
//   begin
//   x 5f1c0e7d2a9b4c31               checksum of every byte since the previous x line
//   k W 1                            ... then per frame the input it took, and the frame:
//   f 0.016666666666666666           a frame ran for that many real seconds ("f" alone: as the last)
//   d 300 9a3e0c6b1f2d4e58           state digest after frame 300
//   end 3600 77c1a0e9b3f4d2a6        the end: the last frame and the digest after it
//
// Strings are quoted with \" \\ \n \r \t and \xHH escapes; numbers are written in the shortest form
// that reads back to the same bits.
#include "ads/ad_settings.hpp"
#include "engine/input/input_event.hpp"
#include "engine/prefs/value.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace replay {

inline constexpr std::string_view kMagic = "dronepatrol-recording";
inline constexpr int kFormatVersion = 1;
// No recording is larger: the recorder stops writing there and a replay refuses a larger file.
inline constexpr std::size_t kMaxRecordingBytes = std::size_t{256} * 1024 * 1024;

struct RecordingHeader {
    std::string gameVersion;
    std::uint32_t seed = 1;
    bool windowed = false;
    int windowWidth = 0; // the window's size at start; 0 when headless
    int windowHeight = 0;
    bool developerTools = false;
    AdSettings ads;
    std::map<std::string, engine::prefs::Value, std::less<>> preferences;
};

// A frame ran for `realSeconds` (as given to Engine::runFrame).
struct FrameRecord {
    double realSeconds = 0.0;
    friend bool operator==(const FrameRecord&, const FrameRecord&) = default;
};
// The wall clock read during the next frame, in microseconds since the epoch.
struct ClockRecord {
    std::int64_t microseconds = 0;
    friend bool operator==(const ClockRecord&, const ClockRecord&) = default;
};
// From here on the loop renders a window, placing the main camera after every frame.
struct WindowRecord {
    friend bool operator==(const WindowRecord&, const WindowRecord&) = default;
};
// The state digest after frame `frame`.
struct DigestRecord {
    std::uint64_t frame = 0;
    std::uint64_t digest = 0;
    friend bool operator==(const DigestRecord&, const DigestRecord&) = default;
};
// A bug report's last seconds begin after this frame.
struct MarkRecord {
    std::uint64_t frame = 0;
    friend bool operator==(const MarkRecord&, const MarkRecord&) = default;
};
// The end of the recording: its last frame and the digest after it.
struct EndRecord {
    std::uint64_t frame = 0;
    std::uint64_t digest = 0;
    friend bool operator==(const EndRecord&, const EndRecord&) = default;
};

using Record = std::variant<engine::InputEvent, FrameRecord, ClockRecord, WindowRecord, DigestRecord,
                            MarkRecord, EndRecord>;

// 64-bit FNV-1a, for checksums and digests.
class Fnv1a {
public:
    void add(std::string_view bytes);
    void add(const void* data, std::size_t size);
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// The header's lines, "begin" included (its checksum line is the writer's).
std::string headerText(const RecordingHeader& header);

// Writes records as lines and the checksum lines between them.
class RecordWriter {
public:
    // Appends the record's line to `out`; a frame as long as the previous one is written as "f".
    void write(const Record& record, std::string& out);
    // Appends "x <checksum of everything appended since the last checksum>" to `out`.
    void writeChecksum(std::string& out);
    // Text appended outside write() (the header) counts toward the next checksum.
    void count(std::string_view text);

private:
    double lastFrameSeconds_ = -1.0;
    Fnv1a chunk_;
};

struct ParsedRecord {
    int line = 0;
    Record record;
};

struct ParsedRecording {
    RecordingHeader header;
    std::vector<ParsedRecord> records; // the body, checksum lines left out
    bool complete = false;             // ends with its end record
    int verifiedLines = 0;             // lines up to the last good checksum
};

struct ReadResult {
    ParsedRecording recording;
    std::string error; // empty when the file can be replayed; else why not, naming the line
    bool ok() const { return error.empty(); }
};

// The recording as text again, with fresh checksums: what a tool that changes records writes.
std::string recordingText(const ParsedRecording& recording);

// Reads a whole recording. A file cut short (a last line without its end, no end record) reads up to
// its last whole line; a foreign, damaged (a checksum or a line that does not read) or incomplete
// header gives the error. A recording of another game version reads, with its version in the header.
ReadResult readRecording(std::string_view text);

// 16 lowercase hex digits.
std::string hexText(std::uint64_t value);

} // namespace replay
