/*
 * Plays a parsed script against the engine one command at a time and stops at the first that
 * fails. A script file is read into memory, parsed whole, and given to a Runner that lives for
 * that one script. Its execute() picks a handler for a command, and the handler answers with an
 * empty string for success or the reason for the failure. Commands that take time do so through
 * frame(), while the expectations read the engine's state without running a frame. The held axis
 * values are shared: the axis command sets them, frame() writes them again, and the autopilot
 * clears them.
 */
#include "app/scenario/scenario_runner.hpp"

#include "app/scenario/autopilot.hpp"
#include "app/scenario/comparison.hpp"
#include "app/scenario/flight_axes.hpp"
#include "app/scenario/frame_pacer.hpp"
#include "app/scenario/hud_sense.hpp"
#include "app/scenario/offender_choice.hpp"
#include "app/scenario/ui_pointer.hpp"
#include "engine/input/input_feed.hpp"
#include "engine/log/log.hpp"
#include "engine/prefs/active_store.hpp"
#include "engine/render/snapshot.hpp"
#include "engine/ui/text.hpp"

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace scenario {
namespace {

using engine::FieldValue;
using Kind = Command::Kind;

// Game time counts as reached this close to the goal, so float frame lengths never add a frame.
constexpr double kTimeSlack = 1e-6;
// The size of a screenshot when the command gives none.
constexpr int kScreenshotWidth = 1280;
constexpr int kScreenshotHeight = 720;

std::string secondsText(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

// Holds what must last from one command to the next: the held axes, the captured log and the frame
// pacing. Handlers keep no pointers to game objects between commands.
class Runner {
public:
    // The engine and the options are kept by reference and must outlive the Runner; the name is
    // copied.
    Runner(engine::Engine& engine, const ScenarioOptions& options, std::string_view name)
        : engine_(engine), options_(options), name_(name), axes_(engine), pacer_(options.window) {}

    int run(const Script& script) {
        // The engine may have run before the script, so the summary reports the difference from
        // this moment and not the engine's own clock.
        const double start = engine_.time().time;
        for (const Command& command : script.commands) {
            // Echoed before the command runs, so a command that hangs or crashes is the last one
            // shown.
            if (options_.echo) {
                *options_.err << name_ << ":" << command.line << ": " << command.text << "\n";
            }
            const std::string reason = execute(command);
            if (!reason.empty()) {
                *options_.err << name_ << ":" << command.line << ": " << command.text
                              << "\n  failed: " << reason << "\n";
                return kScenarioFailed;
            }
        }
        *options_.out << name_ << ": passed (" << script.commands.size() << " commands, "
                      << secondsText(engine_.time().time - start) << " s of game time)\n";
        return kScenarioPassed;
    }

private:
    // The one place where the Runner calls runFrame(). The order matters: the axes are written
    // before the engine runs, so this frame already sees them, and the pacer encloses both steps.
    void frame(bool realTime = false) {
        pacer_.beforeFrame();
        // The cast relies on the FlightAxis values being 0 to 3, the same indexes under which the
        // axis command stores its value.
        for (int axis = 0; axis < 4; ++axis) {
            if (heldAxes_[axis]) {
                // A write that fails here is passed over; only the axis command itself reports
                // one. The value stays held and is tried again in the next frame.
                std::string ignored;
                axes_.write(static_cast<FlightAxis>(axis), *heldAxes_[axis], ignored);
            }
        }
        engine_.runFrame(kScenarioFrameSeconds);
        pacer_.afterFrame(realTime);
    }

    // The goal is fixed once and the clock is read again after each frame, so the number of frames
    // follows from how fast game time runs. If a frame adds 1/60 s, one second takes 60 frames.
    // Zero seconds run none.
    std::string advanceGameTime(double seconds) {
        const double goal = engine_.time().time + seconds;
        while (goal - engine_.time().time > kTimeSlack) {
            // Tested before each frame, because the game can pause itself in the middle of a wait.
            // The goal would then never come nearer and the loop would not end.
            if (engine_.timeScale() <= 0.0f) {
                return "game time stands still at time scale 0 (the game is paused); use realtime to wait";
            }
            frame();
        }
        return {};
    }

    // The path is walked anew at each use, since the objects along it can be destroyed or replaced
    // between two commands.
    Resolved resolve(const FieldPath& path) const { return resolveFieldPath(engine_, path); }
    engine::InputFeed& feed() { return engine_.system<engine::InputFeed>(); }

    // The object a path leads to, or the reason it leads to none.
    engine::GameObject* objectAt(const FieldPath& path, std::string& reason) const {
        const Resolved found = resolve(path);
        if (!found.ok()) {
            reason = found.error;
            return nullptr;
        }
        // No object can mean two things, and the message tells them apart: a reference that points
        // nowhere, or a value such as a number that is no reference at all.
        engine::GameObject* object = engine::referencedObject(found.value);
        if (!object) {
            reason = found.value.isReference() ? path.text + " is empty (never set, or destroyed)"
                                               : path.text + " is " + kindPhrase(found.value.kind()) +
                                                     ", not an object or component";
        }
        return object;
    }

    // Expects an object that is not active in the hierarchy. It looks at the object's own switch
    // first, then climbs to the nearest parent that is switched off. If the whole chain is
    // switched on, the scene is the cause that remains.
    static std::string inactiveCause(const engine::GameObject& object) {
        if (!object.activeSelf()) {
            return "\"" + object.name() + "\" is inactive";
        }
        const engine::GameObject* parent = object.parent();
        while (parent && parent->activeSelf()) {
            parent = parent->parent();
        }
        return parent ? "its parent \"" + parent->name() + "\" is inactive" : "its scene is not running";
    }

    std::string call(const Command& command) {
        std::string reason;
        engine::Component* component = findSingleComponent(engine_, command.name, reason);
        if (!component) {
            return reason;
        }
        // Looked up before the call is handed to the feed, so a misspelled operation fails at its
        // own script line with a clear reason.
        if (!component->componentClass().findOperation(command.operation)) {
            return command.name + " has no operation \"" + command.operation + "\"";
        }
        feed().call(*component, command.operation, command.argument);
        return {};
    }

    // Serves both press and hold, which differ only in whether game time passes between pointer
    // down and pointer up.
    std::string press(const Command& command) {
        std::string reason;
        engine::GameObject* object = objectAt(command.path, reason);
        if (!object) {
            return reason;
        }
        // A finger cannot press what is not drawn; pressing its place would press whatever is there.
        if (!object->activeInHierarchy()) {
            return command.path.text + " is not active in the hierarchy (" + inactiveCause(*object) + ")";
        }
        // The point is kept for the release. During a hold the object may move or be destroyed, so
        // it is not asked for its place again.
        const glm::vec2 point = pointerDownOn(engine_, *object);
        if (command.kind == Kind::Press) {
            pointerUpAt(engine_, point);
            return {};
        }
        reason = advanceGameTime(command.seconds);
        // The pointer goes up even when the wait failed, so no finger stays down; the reason for
        // the failure is returned afterwards.
        pointerUpAt(engine_, point);
        return reason;
    }

    // The type written follows the spelling in the script: 2 is stored as an int, 2.0 as a float,
    // quoted text as a string.
    std::string prefSet(const Command& command) {
        engine::prefs::Value value;
        if (const int* whole = command.value.get<int>()) {
            value = *whole;
        } else if (const float* real = command.value.get<float>()) {
            value = *real;
        } else {
            // Dereferenced without a test, because the parser lets only int, float and string
            // values through for preferences.
            value = *command.value.get<std::string>();
        }
        feed().take(engine::PreferenceWrite{command.name, std::move(value)});
        return {};
    }

    // The stored type decides how to compare, and the expected number is converted to it. A stored
    // float 1.0 equals a written 1, and a stored integer 3 equals a written 3.0. Text and numbers
    // are never converted into each other but give a reason to fail.
    std::string expectPref(const Command& command) const {
        const engine::prefs::Store& store = engine::prefs::active();
        const std::optional<engine::prefs::ValueType> type = store.typeOf(command.name);
        const FieldValue& expected = command.value;
        FieldValue actual;
        FieldValue wanted = expected;
        const bool expectsText = expected.kind() == FieldValue::Kind::String;
        // An absent key has no type, so the expected value chooses: quoted text is compared with
        // an empty string, a number with the integer 0. Thus == 0 holds for a key that was never
        // written.
        if (type == engine::prefs::ValueType::String || (!type && expectsText)) {
            if (!expectsText) {
                return "preference \"" + command.name + "\" holds a string; compare it with a quoted string";
            }
            actual = FieldValue::of<std::string>(store.getString(command.name, ""));
        } else if (expectsText) {
            return "preference \"" + command.name + "\" holds a number; compare it with a number";
        } else if (type == engine::prefs::ValueType::Float) {
            actual = FieldValue::of<float>(store.getFloat(command.name, 0.0f));
            const float* real = expected.get<float>();
            wanted = FieldValue::of<float>(real ? *real : static_cast<float>(*expected.get<int>()));
        } else {
            // Stored as an integer (or absent: the default 0): compared as integers.
            const float* real = expected.get<float>();
            // Casting 2.5 to an integer would give 2 and let a wrong expectation pass, so a
            // fraction is refused before the cast below.
            if (real && std::floor(*real) != *real) {
                return "preference \"" + command.name + "\" holds an integer; " +
                       engine::fieldValueText(expected) + " is not a whole number";
            }
            actual = FieldValue::of<int>(store.getInt(command.name, 0));
            wanted = FieldValue::of<int>(real ? static_cast<int>(*real) : *expected.get<int>());
        }
        // The note on absence shows that the value in the message is a default and was not read
        // from the store.
        return compare("preference \"" + command.name + "\"" + (type ? "" : " (absent)"), actual, command.op,
                       wanted);
    }

    // There are three outcomes: the comparison holds, it does not, or the two values cannot be
    // compared with this operator. The last one fails the command too, with the extra reason
    // attached.
    static std::string compare(const std::string& what, const FieldValue& actual, CompareOp op,
                               const FieldValue& expected) {
        std::string error;
        const std::optional<bool> holds = compareValues(actual, op, expected, error);
        if (!holds) {
            return what + " is " + engine::fieldValueText(actual) + ": " + error;
        }
        return *holds ? std::string() : what + " is " + engine::fieldValueText(actual);
    }

    std::string expectActive(const Command& command) const {
        std::string reason;
        engine::GameObject* object = objectAt(command.path, reason);
        if (!object) {
            return reason;
        }
        // This asks for the object's own switch, not for its parents' as press() does. An object
        // switched on under an inactive parent passes "expect active", yet cannot be pressed.
        const bool wanted = command.kind == Kind::ExpectActive;
        if (object->activeSelf() == wanted) {
            return {};
        }
        return command.path.text + " (object \"" + object->name() + "\") is " +
               (object->activeSelf() ? "active" : "inactive");
    }

    std::string expectField(const Command& command) const {
        const Resolved found = resolve(command.path);
        return found.ok() ? compare(command.path.text, found.value, command.op, command.value) : found.error;
    }

    std::string expectText(const Command& command) const {
        const Resolved found = resolve(command.path);
        if (!found.ok()) {
            return found.error;
        }
        // Stays empty when the path leads to no text at all, which is a different failure from a
        // text that is there but blank.
        std::optional<std::string> actual;
        if (const std::string* string = found.value.get<std::string>()) {
            actual = *string;
        } else if (const engine::GameObject* object = engine::referencedObject(found.value)) {
            // A path may lead to the Text component itself, to another component, or to an object.
            // In the last two cases the cast gives null, and the Text on the same object is used
            // instead.
            const auto* text = dynamic_cast<const engine::Text*>(engine::referencedComponent(found.value));
            if (!text) {
                text = object->getComponent<engine::Text>();
            }
            if (text) {
                actual = text->text;
            }
        }
        if (!actual) {
            return command.path.text + " is " + engine::fieldValueText(found.value) + ", not a text";
        }
        if (*actual == command.name) {
            return {};
        }
        return command.path.text + " reads " + engine::fieldValueText(FieldValue::of<std::string>(*actual));
    }

    std::string expectLog(const Command& command) const {
        const bool seen = log_.contains(command.name);
        // One test for both commands: seen is what "expect log" wants, not seen is what "expect
        // nolog" wants. Past this point, seen means that "expect nolog" failed.
        if (seen == (command.kind == Kind::ExpectLog)) {
            return {};
        }
        if (seen) {
            // Shows the whole first line that matches, since the searched text may be just a small
            // part of it.
            for (const engine::log::Line& line : log_.lines()) {
                if (line.text.find(command.name) != std::string::npos) {
                    return "the log has \"" + line.text + "\"";
                }
            }
        }
        return "no log line since the script started contains \"" + command.name + "\"";
    }

    std::string autopilot(const Command& command) {
        // frame() would otherwise write the script's held values over whatever the pilot has set
        // for the same axes. They stay cleared after the autopilot ends, until another axis
        // command.
        for (auto& axis : heldAxes_) {
            axis.reset();
        }
        std::unique_ptr<TargetSense> sense;
        if (command.byHud) {
            sense = std::make_unique<HudSense>();
        } else {
            sense = std::make_unique<OffenderSense>();
        }
        Autopilot pilot(engine_, {}, std::move(sense));
        const double start = engine_.time().time;
        const double deadline = start + command.seconds;
        // In each round the pilot acts first, then the frame runs, then the result is examined.
        // Each way out calls release() before it returns.
        while (true) {
            if (!pilot.beforeFrame()) {
                pilot.release();
                return "autopilot: " + pilot.problem();
            }
            // A paused game never reaches the deadline, so this must end the loop instead.
            if (engine_.timeScale() <= 0.0f) {
                pilot.release();
                return "autopilot: game time stands still at time scale 0 (the game is paused)";
            }
            frame();
            // Asked before the deadline is tested, so a report that arrives in the very last frame
            // still counts as a success.
            if (pilot.reported()) {
                pilot.release();
                *options_.out << name_ << ":" << command.line << ": autopilot: \"" << pilot.reportLine()
                              << "\" after " << secondsText(engine_.time().time - start)
                              << " s of game time\n";
                return {};
            }
            if (engine_.time().time >= deadline) {
                // Read before release(), so the message describes the pilot as it was when the
                // time ran out.
                const std::string status = pilot.status();
                pilot.release();
                return "autopilot: no scan report within " + secondsText(command.seconds) +
                       " s of game time (" + status + ")";
            }
        }
    }

    std::string print(const Command& command) const {
        const Resolved found = resolve(command.path);
        if (!found.ok()) {
            return found.error;
        }
        *options_.out << command.path.text << " = " << engine::fieldValueText(found.value) << "\n";
        return {};
    }

    // An empty string means that the command succeeded, whichever handler ran. The line after the
    // switch is reached only by a kind without a case.
    std::string execute(const Command& command) {
        switch (command.kind) {
        case Kind::Scene:
            return feed().take(engine::SceneLoad{command.name}) ? std::string()
                                                                : "no scene \"" + command.name + "\"";
        case Kind::Wait:
            return advanceGameTime(command.seconds);
        case Kind::Frames:
            for (int i = 0; i < command.frames; ++i) {
                frame();
            }
            return {};
        case Kind::Realtime:
            // Counts frames instead of watching the game clock, so it also works while the game is
            // paused. 2 seconds give 120 frames; rounding absorbs the small error of the division,
            // and 0.005 seconds, or 0.3 frames, give none.
            for (long i = std::lround(command.seconds / kScenarioFrameSeconds); i > 0; --i) {
                frame(true);
            }
            return {};
        case Kind::Call:
            return call(command);
        case Kind::Press:
        case Kind::Hold:
            return press(command);
        case Kind::Axis: {
            std::string reason;
            // The value is held only after a first write has succeeded, so a failed axis command
            // leaves the earlier held value in place.
            if (!axes_.write(command.axis, command.axisValue, reason)) {
                return reason;
            }
            heldAxes_[static_cast<int>(command.axis)] = command.axisValue;
            return {};
        }
        case Kind::PrefSet:
            return prefSet(command);
        case Kind::ExpectPref:
            return expectPref(command);
        case Kind::ExpectActive:
        case Kind::ExpectInactive:
            return expectActive(command);
        case Kind::ExpectField:
            return expectField(command);
        case Kind::ExpectText:
            return expectText(command);
        case Kind::ExpectScene:
            return engine_.sceneName() == command.name ? std::string()
                                                       : "the scene is \"" + engine_.sceneName() + "\"";
        case Kind::ExpectLog:
        case Kind::ExpectNoLog:
            return expectLog(command);
        case Kind::Autopilot:
            return autopilot(command);
        case Kind::Print:
            return print(command);
        case Kind::Screenshot:
            return screenshot(command);
        case Kind::Offender:
            return takeActionOnOffender(engine_, command.offender);
        case Kind::Key:
        case Kind::Button:
            return keyOrButton(command);
        }
        return "unknown command";
    }

    // Down for one frame (or SECONDS of game time), then up for one frame, so both edges are seen.
    std::string keyOrButton(const Command& command) {
        const auto set = [&](bool down) {
            if (command.kind == Kind::Key) {
                feed().take(engine::KeyChange{command.key, down});
            } else {
                feed().take(engine::ControllerButtonChange{command.button, down});
            }
        };
        set(true);
        std::string reason;
        // The short form calls frame() directly and so works in a paused game, while a length in
        // game time fails there.
        if (command.seconds > 0.0) {
            reason = advanceGameTime(command.seconds);
        } else {
            frame();
        }
        set(false);
        // Reached after a failed hold as well, so the key or button is not left down.
        frame();
        return reason;
    }

    std::string screenshot(const Command& command) {
        std::string error;
        // A window that can capture takes the picture itself; the width and height of the command
        // are used only for the snapshot below.
        if (options_.window && options_.window->capture) {
            return options_.window->capture(command.name, error) ? std::string() : "no screenshot: " + error;
        }
        // Width and height fall back separately, and a value not above 0 counts as not given.
        const int width = command.width > 0 ? command.width : kScreenshotWidth;
        const int height = command.height > 0 ? command.height : kScreenshotHeight;
        if (!engine::render::renderSnapshot(engine_, command.name, width, height, error)) {
            return "no screenshot: " + error;
        }
        return {};
    }

    engine::Engine& engine_;
    const ScenarioOptions& options_;
    std::string name_;
    FlightAxes axes_;
    // Indexed by FlightAxis. An empty entry means that the script does not hold this axis, which
    // differs from holding it at 0.
    std::optional<float> heldAxes_[4];
    // Searched by the log expectations. It belongs to the Runner, so it starts anew with each
    // script.
    engine::log::CaptureSink log_;
    FramePacer pacer_;
};

} // namespace

int runScenarioText(std::string_view text, std::string_view name, engine::Engine& engine,
                    const ScenarioOptions& options) {
    const ParseResult parsed = parseScript(text);
    if (parsed.error) {
        *options.err << name << ":" << parsed.error->line << ": malformed: " << parsed.error->reason << "\n";
        return kScenarioMalformed;
    }
    // The Runner ends with this call, so held axes and captured lines do not pass to a later
    // script, while changes to the engine remain.
    return Runner(engine, options, name).run(parsed.script);
}

int runScenario(const std::filesystem::path& file, engine::Engine& engine, const ScenarioOptions& options) {
    std::ifstream stream(file, std::ios::binary);
    // On some platforms a directory can be opened as a stream and fails only when read, so it is
    // ruled out by name.
    if (!stream || std::filesystem::is_directory(file)) {
        *options.err << file.string() << ": cannot read the script\n";
        return kScenarioMalformed;
    }
    // Read at most one byte past the limit, so that /dev/zero or a huge file is refused, not swallowed.
    std::string text(kMaxScriptBytes + 1, '\0');
    // A file shorter than the buffer sets the stream's fail bit, which is expected here; gcount()
    // tells how much arrived. A file of 100 bytes leaves a text of 100 bytes.
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(stream.gcount()));
    // Only the one extra byte can make the text this long, so a file of exactly the limit is still
    // accepted.
    if (text.size() > kMaxScriptBytes) {
        *options.err << file.string() << ": malformed: the script is larger than 1 MiB\n";
        return kScenarioMalformed;
    }
    return runScenarioText(text, file.string(), engine, options);
}

} // namespace scenario
