/*
 * Turns the command line into an Options value plus an error text, which is empty on success.
 * Arguments are read left to right, options that need a value consume the argument after them, and
 * the first error ends the reading. Checks across options wait until all have been read.
 */
#include "app/options.hpp"

#include "app/game_version.hpp"
#include "engine/core/charconv.hpp"

#include <charconv>

namespace app {
namespace {

template <class T> bool parseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [rest, code] = engine::fromChars(text.data(), end, value);
    // The number must use up the whole text: "12x" stops at the x, leaves rest short of end, and
    // is refused.
    return code == std::errc() && rest == end;
}

} // namespace

// Some of this text repeats values kept in code elsewhere, such as exit code 3
// (kExitAnotherGameRunning) and 2 for bad options in main, so they have to change together.
std::string usage() {
    return "Usage: dronepatrol [options]\n"
           "  --headless          run without a window (no GPU, silent audio)\n"
           "  --autoplay          play missions by themselves, printing each step\n"
           "  --seed N            random seed (default 1)\n"
           "  --data-dir DIR      where saved progress lives (default $XDG_DATA_HOME/dronepatrol)\n"
           "  --frames N          stop after N frames\n"
           "  --script FILE       run a scenario script headless and exit with its result\n"
           "  --screenshot FILE   write a PNG of the last frame before exiting\n"
           "  --dev               place the developer tools in the city\n"
           "  --record FILE       write a recording of the game to FILE as it runs\n"
           "  --replay FILE       play a recording back (with --headless, or in a window) and compare its\n"
           "                      state digests; exit 1 on a mismatch, 2 for a file that cannot be replayed\n"
           "  --fast              replay in the window as fast as possible, not at recorded speed\n"
           "  --version           show the version\n"
           "  --help              show this text\n"
           "Exit codes: 0 done; 1 a failure (a failed script command, a screenshot not written, a replay "
           "that\n"
           "differs); 2 bad options, a malformed script or a recording that cannot be replayed; 3 another\n"
           "game is running on the data directory.\n";
}

std::string versionLine() {
    return "dronepatrol " + std::string(gameVersion()) + "\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Advancing i here makes the loop skip the value on its next pass. The argument is taken
        // as it stands, even if it starts with dashes: "--record --fast" records to a file named
        // "--fast".
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                parsed.error = argument + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (argument == "--headless") {
            o.headless = true;
        } else if (argument == "--autoplay") {
            o.autoplay = true;
        } else if (argument == "--dev") {
            o.dev = true;
        } else if (argument == "--help" || argument == "-h") {
            o.help = true;
        } else if (argument == "--version") {
            o.version = true;
        } else if (argument == "--seed") {
            // When the value is absent, value() has already set the error and parseNumber is not
            // run; the assignment below then keeps that message instead of complaining about an
            // empty number.
            if (!value(text) || !parseNumber(text, o.seed)) {
                parsed.error =
                    parsed.error.empty() ? "--seed needs a whole number, got \"" + text + "\"" : parsed.error;
            }
        } else if (argument == "--frames") {
            // Parsed into a local so that o.frames is set only by a valid count. "-5" parses as a
            // number but fails the range test; 0 is accepted.
            int frames = 0;
            if (!value(text) || !parseNumber(text, frames) || frames < 0) {
                parsed.error = parsed.error.empty()
                                   ? "--frames needs a whole number >= 0, got \"" + text + "\""
                                   : parsed.error;
            } else {
                o.frames = frames;
            }
        } else if (argument == "--data-dir") {
            if (value(text)) {
                o.dataDirectory = text;
            }
        } else if (argument == "--script") {
            if (value(text)) {
                o.script = text;
                // A script implies headless, whether or not --headless is given too.
                o.headless = true;
            }
        } else if (argument == "--record") {
            if (value(text)) {
                o.record = text;
            }
        } else if (argument == "--replay") {
            if (value(text)) {
                o.replay = text;
            }
        } else if (argument == "--fast") {
            o.fast = true;
        } else if (argument == "--screenshot") {
            if (value(text)) {
                o.screenshot = text;
            }
        } else {
            // Arguments without dashes land here as well, since no positional ones are accepted.
            parsed.error = "unknown option \"" + argument + "\"";
        }
        // Stopping at once keeps a later argument from replacing the first message.
        if (!parsed.error.empty()) {
            break;
        }
    }
    // Done after the loop because the options may come in any order: "--record a --replay b" and
    // "--replay b --record a" are refused alike. An earlier error keeps its own message.
    if (parsed.error.empty() && o.replay && (o.record || o.script || o.autoplay)) {
        parsed.error =
            "--replay plays a recording by itself; it does not go with --record, --script or --autoplay";
    }
    return parsed;
}

} // namespace app
