#include "app/replay/recording_file.hpp"

#include "app/replay/recording_format.hpp"

#include <fstream>
#include <system_error>

namespace replay {
namespace {

// The magic, a space and a format version of a few digits fit well within this.
constexpr std::size_t kFirstLineBytes = 64;

constexpr std::size_t kChunkBytes = 64 * 1024;

const char* const kTooLarge = "the recording is larger than 256 MiB";

RecordingFile refused(std::string why) {
    return {.text = {}, .error = std::move(why)};
}

} // namespace

RecordingFile readRecordingFile(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        return refused("cannot read the recording (it is a folder)");
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return refused("cannot read the recording");
    }
    RecordingFile result;
    std::string& text = result.text;
    char c = 0;
    while (text.size() < kFirstLineBytes && stream.get(c)) {
        text += c;
        if (c == '\n') {
            break;
        }
    }
    if (!text.starts_with(std::string(kMagic) + " ") || text.back() != '\n') {
        return refused("not a Drone Patrol recording (it does not begin with \"" + std::string(kMagic) +
                       "\")");
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > kMaxRecordingBytes) {
        return refused(kTooLarge);
    }
    if (!error) {
        text.reserve(static_cast<std::size_t>(size));
    }
    // A file that is no regular one (a pipe) or grows meanwhile stops one chunk past the bound.
    std::string chunk(kChunkBytes, '\0');
    while (stream.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || stream.gcount() > 0) {
        text.append(chunk.data(), static_cast<std::size_t>(stream.gcount()));
        if (text.size() > kMaxRecordingBytes) {
            return refused(kTooLarge);
        }
    }
    return result;
}

} // namespace replay
