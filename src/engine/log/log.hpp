#pragma once
// The engine's log: information, warning and error lines, sent to every installed sink.
// Stderr is a sink of its own; tests install a CaptureSink to read what was logged.
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Information, Warning, Error };

// "info", "warning" or "error".
std::string_view levelName(Level level);

void write(Level level, std::string_view text);
inline void info(std::string_view text) {
    write(Level::Information, text);
}
inline void warning(std::string_view text) {
    write(Level::Warning, text);
}
inline void error(std::string_view text) {
    write(Level::Error, text);
}

// Receives every line written while it is installed. Install and remove only on the main thread.
class Sink {
public:
    Sink();
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;
    virtual ~Sink();
    virtual void write(Level level, std::string_view text) = 0;
};

// Turns the stderr sink on or off (on by default); gives the previous state.
bool setStderrEnabled(bool enabled);

// Keeps stderr quiet while it lives (tests that expect warnings); sinks still see every line.
class StderrSilence {
public:
    StderrSilence() : previous_(setStderrEnabled(false)) {}
    StderrSilence(const StderrSilence&) = delete;
    StderrSilence& operator=(const StderrSilence&) = delete;
    ~StderrSilence() { setStderrEnabled(previous_); }

private:
    bool previous_;
};

struct Line {
    Level level;
    std::string text;
};

// Keeps every line written while it lives.
class CaptureSink final : public Sink {
public:
    void write(Level level, std::string_view text) override;
    const std::vector<Line>& lines() const { return lines_; }
    // How many captured lines contain `text` (at any level, or at `level` only).
    int count(std::string_view text) const;
    int count(Level level, std::string_view text) const;
    bool contains(std::string_view text) const { return count(text) > 0; }
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
};

} // namespace engine::log
