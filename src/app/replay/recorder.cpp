/*
 * Turns what happens in a run into recording text, one batch per frame. The listener, clock and
 * window calls append records to pending_ through a single RecordWriter, and the end of a frame
 * hands the batch to memory_ and to the file. The writer has to see the text in the order it is
 * written, since its checksums cover that text and a frame line can depend on the frame before it.
 * Once finished_ is set, these calls add nothing more.
 */
#include "app/replay/recorder.hpp"

#include "app/replay/replayable_clock.hpp"
#include "app/replay/state_digest.hpp"
#include "engine/log/log.hpp"

#include <cmath>

namespace replay {
namespace {
// Real seconds of frames kept for the mark of a bug report, beyond the longest report asked for.
constexpr double kRecentFramesSeconds = 120.0;
} // namespace

Recorder::Recorder(engine::Engine& engine, const engine::prefs::Store& store, const RecordingHeader& header,
                   RecorderSettings settings)
    : engine_(engine), store_(store), settings_(std::move(settings)) {
    if (settings_.file) {
        file_ = engine::platform::GrowingFile::create(*settings_.file, error_);
        if (!file_) {
            finished_ = true;
            return;
        }
    }
    // The header does not pass through write(), so it is counted by hand; the reader's first
    // checksum covers the text from byte 0.
    pending_ = headerText(header);
    writer_.count(pending_);
    addChecksum();
    flush();
    engine_.system<engine::InputFeed>().setListener(this);
}

Recorder::~Recorder() {
    finish();
}

void Recorder::add(const Record& record) {
    writer_.write(record, pending_);
}

void Recorder::addChecksum() {
    writer_.writeChecksum(pending_);
}

void Recorder::flush() {
    if (settings_.keepInMemory) {
        memory_ += pending_;
    }
    // Tested before the append, so the file ends after a whole batch, while memory_ still receives
    // the later ones.
    if (file_ && fileBytes_ + pending_.size() > settings_.maxFileBytes) {
        engine::log::warning("The recording " + settings_.file->string() +
                             " stops here: a replay reads no larger recording");
        file_.reset();
    }
    fileBytes_ += pending_.size();
    if (file_ && !pending_.empty()) {
        if (std::string why; !file_->append(pending_, why)) {
            error_ = "the recording " + settings_.file->string() + " stops here (" + why + ")";
            engine::log::error(error_);
            file_.reset();
        }
    }
    pending_.clear();
}

void Recorder::eventTaken(const engine::InputEvent& event) {
    if (!finished_) {
        add(event);
    }
}

void Recorder::clockRead(engine::platform::WallTime reading) {
    if (!finished_) {
        add(ClockRecord{wallMicroseconds(reading)});
    }
}

void Recorder::windowOpened() {
    if (!finished_) {
        add(WindowRecord{});
    }
}

void Recorder::frameEnded(double realSeconds) {
    if (finished_) {
        return;
    }
    add(FrameRecord{realSeconds});
    const engine::Time& time = engine_.time();
    if (time.time >= nextDigest_) {
        add(DigestRecord{time.frameCount, stateDigest(engine_, store_)});
        addChecksum();
        // The next multiple of kDigestSeconds after now: at 12.3 s, floor(2.46) + 1 = 3 gives 15
        // s. A long frame that passes several multiples writes one digest.
        nextDigest_ = (std::floor(time.time / kDigestSeconds) + 1.0) * kDigestSeconds;
    }
    if (settings_.keepInMemory) {
        recentFrames_.emplace_back(time.frameCount, time.realTime);
        while (recentFrames_.size() > 1 &&
               recentFrames_.front().second < time.realTime - kRecentFramesSeconds) {
            recentFrames_.pop_front();
        }
    }
    flush();
}

void Recorder::finish() {
    if (finished_) {
        return;
    }
    add(EndRecord{engine_.time().frameCount, stateDigest(engine_, store_)});
    addChecksum();
    flush();
    finished_ = true;
    if (std::string why; file_ && !file_->close(why)) {
        error_ = "the recording " + settings_.file->string() + " is incomplete (" + why + ")";
        engine::log::error(error_);
    }
    file_.reset();
    engine_.system<engine::InputFeed>().setListener(nullptr);
}

std::string Recorder::bugReport(double seconds) const {
    if (!settings_.keepInMemory || finished_) {
        return {};
    }
    std::uint64_t markFrame = 0;
    const double from = engine_.time().realTime - seconds;
    // The entries are in time order, so the last one at or before `from` wins. When none is that
    // old, the mark stays at frame 0.
    for (const auto& [frame, realTime] : recentFrames_) {
        if (realTime <= from) {
            markFrame = frame;
        }
    }
    std::string report = memory_ + pending_;
    // A copy, so that closing the report changes neither the running hash nor the last frame
    // length of the recording that goes on.
    RecordWriter writer = writer_;
    writer.write(MarkRecord{markFrame}, report);
    writer.write(EndRecord{engine_.time().frameCount, stateDigest(engine_, store_)}, report);
    writer.writeChecksum(report);
    return report;
}

} // namespace replay
