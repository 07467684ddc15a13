/*
 * Passes each log line to stderr, unless that is switched off, and to every registered sink. A
 * Sink registers itself on construction and leaves on destruction, so its lifetime decides what it
 * receives; CaptureSink stores its lines so they can be counted.
 */
#include "engine/log/log.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine::log {
namespace {

// Created on first use, so a sink constructed during static initialisation already finds the list.
std::vector<Sink*>& sinks() {
    static std::vector<Sink*> installed;
    return installed;
}

bool& stderrEnabled() {
    static bool enabled = true;
    return enabled;
}

} // namespace

std::string_view levelName(Level level) {
    switch (level) {
    case Level::Information:
        return "info";
    case Level::Warning:
        return "warning";
    case Level::Error:
        return "error";
    }
    return "info";
}

void write(Level level, std::string_view text) {
    if (stderrEnabled()) {
        const std::string_view name = levelName(level);
        // The precision limits the output to the view's length, as a string_view need not end in a
        // null character.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(text.size()), text.data());
    }
    // A sink may remove itself while being written to; walk a copy.
    const std::vector<Sink*> current = sinks();
    for (Sink* sink : current) {
        sink->write(level, text);
    }
}

Sink::Sink() {
    sinks().push_back(this);
}

Sink::~Sink() {
    std::erase(sinks(), this);
}

bool setStderrEnabled(bool enabled) {
    // Returns the previous setting so that a caller can restore it.
    return std::exchange(stderrEnabled(), enabled);
}

void CaptureSink::write(Level level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
}

// Counts matching lines, not occurrences: a line with the text twice adds one.
int CaptureSink::count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.text.find(text) != std::string::npos;
    }));
}

int CaptureSink::count(Level level, std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    }));
}

} // namespace engine::log
