// The recording reader: any bytes give a recording or a reason; a recording that reads is written
// again, with fresh checksums, to one that reads back to the same header and records.
#include "app/replay/recording_format.hpp"
#include "fuzz_check.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Compares field by field, so a field added to the header must be added here too, or its loss in a
// rewrite goes unnoticed. Floats are compared exactly: the written text has to bring back the same
// value, and a NaN would fail by being unequal to itself.
bool sameHeader(const replay::RecordingHeader& a, const replay::RecordingHeader& b) {
    const AdUnitIds& ua = a.ads.adUnits;
    const AdUnitIds& ub = b.ads.adUnits;
    const LocalAdNetworkSettings& na = a.ads.localNetwork;
    const LocalAdNetworkSettings& nb = b.ads.localNetwork;
    return a.gameVersion == b.gameVersion && a.seed == b.seed && a.windowed == b.windowed &&
           a.windowWidth == b.windowWidth && a.windowHeight == b.windowHeight &&
           a.developerTools == b.developerTools && ua.interstitial == ub.interstitial &&
           ua.rewarded == ub.rewarded && ua.banner == ub.banner && ua.mrec == ub.mrec &&
           ua.appOpen == ub.appOpen && na.fillRate == nb.fillRate &&
           na.loadDelaySeconds == nb.loadDelaySeconds && na.rewardedSeconds == nb.rewardedSeconds &&
           a.preferences == b.preferences;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const replay::ReadResult read = replay::readRecording(text);
    // Rejecting the input is a normal outcome, so only recordings that read go through the round
    // trip.
    if (!read.ok()) {
        return 0;
    }
    const replay::ParsedRecording& recording = read.recording;
    // The new text is not compared with the input; what has to match is what the two read as.
    const std::string again = replay::recordingText(recording);
    const replay::ReadResult reread = replay::readRecording(again);
    FUZZ_CHECK(reread.ok());
    FUZZ_CHECK(sameHeader(reread.recording.header, recording.header));
    // A recording that reads as incomplete must stay incomplete after rewriting.
    FUZZ_CHECK(reread.recording.complete == recording.complete);
    // Equal sizes must be established first, because the loop indexes both lists by the first
    // one's length.
    FUZZ_CHECK(reread.recording.records.size() == recording.records.size());
    for (std::size_t i = 0; i < recording.records.size(); ++i) {
        // Only the record inside each entry is compared, not the entry as a whole.
        FUZZ_CHECK(reread.recording.records[i].record == recording.records[i].record);
    }
    return 0;
}
