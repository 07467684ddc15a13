#pragma once
// A scenario script: plain text, one command a line, `#` starts a comment (outside quotes). The
// commands and their meaning are in docs/scenarios.md; this header holds their parsed form.
#include "app/scenario/field_path.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/operation.hpp"
#include "engine/input/controller_button.hpp"
#include "engine/input/key.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// "==", "!=", "<", "<=", ">", ">=".
std::string_view compareOpText(CompareOp op);

enum class FlightAxis { Pitch, Roll, Yaw, Throttle };

// "pitch", "roll", "yaw", "throttle".
std::string_view flightAxisName(FlightAxis axis);

struct Command {
    enum class Kind {
        Scene,          // scene NAME
        Wait,           // wait SECONDS (game time)
        Frames,         // frames N
        Realtime,       // realtime SECONDS
        Call,           // call Class.Operation [number]
        Press,          // press PATH
        Hold,           // hold PATH SECONDS
        Axis,           // axis pitch|roll|yaw|throttle VALUE
        PrefSet,        // pref set KEY VALUE
        ExpectPref,     // expect pref KEY OP VALUE
        ExpectActive,   // expect active PATH
        ExpectInactive, // expect inactive PATH
        ExpectField,    // expect field PATH OP VALUE
        ExpectText,     // expect text PATH "TEXT"
        ExpectScene,    // expect scene NAME
        ExpectLog,      // expect log "LINE"
        ExpectNoLog,    // expect nolog "LINE"
        Autopilot,      // autopilot [hud] [timeout SECONDS]
        Print,          // print PATH
        Screenshot,     // screenshot FILE [WIDTH HEIGHT] (a PNG of the current frame, rendered offscreen)
        Offender,       // offender N (take action with candidate N as the mission's offender)
        Key,            // key NAME [SECONDS]
        Button,         // button NAME [SECONDS]
    };

    Kind kind = Kind::Scene;
    int line = 0;     // 1-based line number in the script
    std::string text; // the command as written, without its comment

    std::string name; // Scene, ExpectScene: the scene; Call: the class; pref: the key; logs, text: the text;
                      // Screenshot: the file
    std::string operation; // Call
    FieldPath path;        // Press, Hold, ExpectActive, ExpectInactive, ExpectField, ExpectText, Print
    double seconds = 0.0;  // Wait, Realtime, Hold; Key, Button: how long held (0: one frame);
                           // Autopilot: the time-out in game seconds
    int frames = 0;        // Frames
    int offender = 0;      // Offender: the candidate's index
    bool byHud = false;    // Autopilot: it finds the offender from the HUD alone
    engine::Key key = engine::Key::Count;                              // Key
    engine::ControllerButton button = engine::ControllerButton::Count; // Button
    int width = 0;                                                     // Screenshot; 0 for the default size
    int height = 0;                                                    // Screenshot
    engine::OperationArgument argument;                                // Call
    FlightAxis axis = FlightAxis::Pitch;
    float axisValue = 0.0f;
    CompareOp op = CompareOp::Equal;
    engine::FieldValue value; // ExpectField, ExpectPref, PrefSet: the literal
};

struct Script {
    std::vector<Command> commands;
};

struct ParseError {
    int line = 0;
    std::string reason;
};

struct ParseResult {
    Script script;
    std::optional<ParseError> error; // the first malformed line, if any
};

// The game seconds an autopilot command waits for the scan report unless it names its own time-out.
inline constexpr double kDefaultAutopilotTimeout = 120.0;
// Times and counts beyond one game day are malformed: no test needs them and they would hang the run.
inline constexpr double kMaxScenarioSeconds = 86400.0;
inline constexpr int kMaxScenarioFrames = 86400 * 60; // a day of 1/60 s frames
// Longer script files are refused unread.
inline constexpr std::size_t kMaxScriptBytes = 1024 * 1024;

ParseResult parseScript(std::string_view text);

// A literal as scripts write it: true, false, none, 3, -0.5, "text", (1, 2, 3). Nullopt when malformed.
std::optional<engine::FieldValue> parseLiteral(std::string_view token);

} // namespace scenario
