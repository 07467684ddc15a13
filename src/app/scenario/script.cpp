/*
 * Turns script text into a list of commands, or into the first error with its line number.
 * parseScript() cuts the text into lines, tokenize() cuts a line into words, quoted strings and
 * bracketed vectors, and LineParser reads these tokens by the verb in front and fills in one
 * Command. LineParser reports trouble as text, an empty string meaning success, while the readers
 * of single values answer with nullopt or false. Form and ranges are checked here without an
 * engine, so whether a named scene, object or preference exists shows only when the command runs.
 */
#include "app/scenario/script.hpp"

#include "engine/core/charconv.hpp"

#include <charconv>
#include <cmath>
#include <map>

namespace scenario {
namespace {

using Kind = Command::Kind;

// One piece of a line. The flag is needed because the quotes themselves are dropped: it still
// tells the string "5" from the number 5.
struct Token {
    std::string text; // a quoted token holds its contents, unescaped
    bool quoted = false;
};

// Splits a line into tokens; drops a comment. False with `error` set on an unterminated quote or
// bracket. `commandText` receives the line without its comment, trimmed.
bool tokenize(std::string_view line, std::vector<Token>& tokens, std::string& commandText,
              std::string& error) {
    std::size_t at = 0;
    // Marks where the last complete token stopped, so that the command text can leave out trailing
    // blanks and the comment.
    std::size_t end = 0;
    while (true) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) {
            ++at;
        }
        // A # starts a comment only where a token could start. Inside quotes, or in the middle of
        // a word as in a#b, it is an ordinary character.
        if (at >= line.size() || line[at] == '#') {
            break;
        }
        Token token;
        if (line[at] == '"') {
            ++at;
            bool closed = false;
            while (at < line.size()) {
                const char c = line[at++];
                if (c == '\\' && at < line.size()) {
                    token.text += line[at++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    token.text += c;
                }
            }
            if (!closed) {
                error = "unterminated string (missing closing \")";
                return false;
            }
            token.quoted = true;
        } else if (line[at] == '(') {
            // The brackets hold a vector with blanks, such as (1, 2, 3), together as one token.
            // They stay in the text, because parseLiteral() recognises a vector by them.
            const std::size_t close = line.find(')', at);
            if (close == std::string_view::npos) {
                error = "unterminated vector (missing closing \")\")";
                return false;
            }
            token.text = std::string(line.substr(at, close + 1 - at));
            at = close + 1;
        } else {
            // A path may hold a quoted child name, `Panel["Card/Button"]`, spaces and all.
            while (at < line.size() && line[at] != ' ' && line[at] != '\t') {
                // Here the quotes remain part of the text, a backslash has no special meaning, and
                // the token does not count as quoted. The path parser receives the word as it was
                // written.
                if (line[at] == '"') {
                    const std::size_t close = line.find('"', at + 1);
                    if (close == std::string_view::npos) {
                        error = "unterminated string (missing closing \")";
                        return false;
                    }
                    token.text += line.substr(at, close + 1 - at);
                    at = close + 1;
                } else {
                    token.text += line[at++];
                }
            }
        }
        // Only a quoted string or a vector can stop short of a blank, as in "a"b or (1,2)x. The
        // loop for plain words always runs up to a blank or the end of the line.
        if (at < line.size() && line[at] != ' ' && line[at] != '\t') {
            error = "text right after \"" + token.text + "\" needs a space between";
            return false;
        }
        end = at;
        tokens.push_back(std::move(token));
    }
    // For a line with "wait 2" between blanks and a comment behind it, end stands right after the
    // 2, so skipping the leading blanks leaves just "wait 2". A line without tokens has end at 0
    // and gives an empty text.
    std::size_t start = 0;
    while (start < end && (line[start] == ' ' || line[start] == '\t')) {
        ++start;
    }
    commandText = std::string(line.substr(start, end - start));
    return true;
}

// True only when the whole text is one finite number, so 1.5x, inf and an empty text are refused.
// A refused number may still have been written to value.
bool parseDouble(std::string_view text, double& value) {
    // The standard from_chars() accepts no leading plus sign, so it is taken off first and +5
    // reads as 5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const auto [end, code] = engine::fromChars(text.data(), text.data() + text.size(), value);
    return !text.empty() && code == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// Needs the whole text as well, so 2.0 and 1e3 are not integers here even though their values are
// whole.
bool parseInt(std::string_view text, int& value) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const auto [end, code] = engine::fromChars(text.data(), text.data() + text.size(), value);
    return !text.empty() && code == std::errc() && end == text.data() + text.size();
}

// The spelling decides the type: 3 becomes an int, while 3.0 and 1e3 fail as integers and become
// floats. The order matters, since parseDouble() would accept 3 too.
std::optional<engine::FieldValue> parseNumber(std::string_view text) {
    int whole = 0;
    if (parseInt(text, whole)) {
        return engine::FieldValue::of<int>(whole);
    }
    double real = 0.0;
    if (parseDouble(text, real)) {
        return engine::FieldValue::of<float>(static_cast<float>(real));
    }
    return std::nullopt;
}

// Expects the text with both brackets on, which parseLiteral() has checked. Two, three or four
// numbers give a vec2, vec3 or vec4; another count, or a part that is no number, gives nullopt.
std::optional<engine::FieldValue> parseVector(std::string_view text) {
    text = text.substr(1, text.size() - 2);
    std::vector<float> parts;
    while (true) {
        const std::size_t comma = text.find(',');
        // When no comma is left, find() gives npos and substr() takes all the rest, so the last
        // part goes through the same steps. An empty part, as in () or (1,,2), fails in
        // parseDouble().
        std::string_view part = text.substr(0, comma);
        while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) {
            part.remove_prefix(1);
        }
        while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) {
            part.remove_suffix(1);
        }
        double value = 0.0;
        if (!parseDouble(part, value)) {
            return std::nullopt;
        }
        parts.push_back(static_cast<float>(value));
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    switch (parts.size()) {
    case 2:
        return engine::FieldValue::of<glm::vec2>(parts[0], parts[1]);
    case 3:
        return engine::FieldValue::of<glm::vec3>(parts[0], parts[1], parts[2]);
    case 4:
        return engine::FieldValue::of<glm::vec4>(parts[0], parts[1], parts[2], parts[3]);
    default:
        return std::nullopt;
    }
}

// A quoted token stays a string whatever it holds, so "true" and "5" in quotes become neither a
// bool nor a number. Only bare tokens are read by their looks.
std::optional<engine::FieldValue> literalOf(const Token& token) {
    if (token.quoted) {
        return engine::FieldValue::of<std::string>(token.text);
    }
    return parseLiteral(token.text);
}

std::optional<CompareOp> parseOp(std::string_view text) {
    // Built once, on first use. The keys are views of string literals, which last as long as the
    // program.
    static const std::map<std::string_view, CompareOp> kOps = {
        {"==", CompareOp::Equal},     {"!=", CompareOp::NotEqual}, {"<", CompareOp::Less},
        {"<=", CompareOp::LessEqual}, {">", CompareOp::Greater},   {">=", CompareOp::GreaterEqual},
    };
    const auto found = kOps.find(text);
    return found == kOps.end() ? std::nullopt : std::optional(found->second);
}

// Reads the tokens of one command into `command`; gives the reason when they are malformed.
class LineParser {
public:
    // Only references are kept, so the tokens and the command must outlive the parser.
    // parseScript() creates it for a single expression while both are in scope.
    LineParser(const std::vector<Token>& tokens, Command& command) : tokens_(tokens), command_(command) {}

    // The first token picks the form of the rest. Helpers such as path() index tokens_ directly,
    // so the token count is checked before they are called. When a reason comes back, the command
    // may be partly filled in.
    std::string parse() {
        const std::string& verb = word(0);
        if (verb == "scene") {
            return sceneName(Kind::Scene, 1);
        }
        if (verb == "wait" || verb == "realtime") {
            command_.kind = verb == "wait" ? Kind::Wait : Kind::Realtime;
            // expectCount() also leaves its message in usage_, so the test and the answer can
            // share one call.
            return expectCount(2, verb + " SECONDS").empty() ? seconds(1, command_.seconds) : usage_;
        }
        if (verb == "frames") {
            command_.kind = Kind::Frames;
            if (!expectCount(2, "frames N").empty()) {
                return usage_;
            }
            // parseInt() accepts no fraction, so frames 2.5 is refused just as frames -1 is. Zero
            // is allowed and runs no frame.
            if (!parseInt(word(1), command_.frames) || command_.frames < 0 ||
                command_.frames > kMaxScenarioFrames) {
                return "frames needs a whole number from 0 to " + std::to_string(kMaxScenarioFrames) +
                       " (one game day), got \"" + word(1) + "\"";
            }
            return {};
        }
        if (verb == "call") {
            return call();
        }
        if (verb == "press") {
            command_.kind = Kind::Press;
            return expectCount(2, "press Component.field").empty() ? path(1) : usage_;
        }
        if (verb == "hold") {
            command_.kind = Kind::Hold;
            if (!expectCount(3, "hold Component.field SECONDS").empty()) {
                return usage_;
            }
            // The path is checked before the seconds, so of two bad arguments the left one is
            // reported.
            const std::string problem = path(1);
            return problem.empty() ? seconds(2, command_.seconds) : problem;
        }
        if (verb == "axis") {
            return axis();
        }
        if (verb == "pref") {
            return prefSet();
        }
        if (verb == "expect") {
            return expect();
        }
        if (verb == "autopilot") {
            return autopilot();
        }
        if (verb == "print") {
            command_.kind = Kind::Print;
            return expectCount(2, "print PATH").empty() ? path(1) : usage_;
        }
        if (verb == "offender") {
            command_.kind = Kind::Offender;
            if (!expectCount(2, "offender N").empty()) {
                return usage_;
            }
            // Only the lower bound is checked, since how many there are to choose from is not
            // known while parsing.
            if (!parseInt(word(1), command_.offender) || command_.offender < 0) {
                return "offender needs a whole number >= 0, got \"" + word(1) + "\"";
            }
            return {};
        }
        if (verb == "screenshot") {
            return screenshot();
        }
        if (verb == "key" || verb == "button") {
            return keyOrButton(verb == "key");
        }
        return "unknown command \"" + verb + "\"";
    }

private:
    // Gives an empty word past the last token, so a bare "expect" or "pref" ends in an error
    // message and not in a read out of range. The empty string is static because a reference to it
    // is returned.
    const std::string& word(std::size_t index) const {
        static const std::string kNone;
        return index < tokens_.size() ? tokens_[index].text : kNone;
    }

    // The count includes the verb itself, so "wait 2" counts as 2. The form appears in the message
    // as the pattern to follow.
    std::string expectCount(std::size_t count, const std::string& form) {
        if (tokens_.size() != count) {
            usage_ = (tokens_.size() < count ? "missing argument: " : "too many arguments: ") +
                     std::string("expected \"") + form + "\"";
            return usage_;
        }
        return {};
    }

    // Both ends of the range are allowed. After a failure, out may hold the refused number.
    std::string seconds(std::size_t index, double& out) const {
        if (!parseDouble(word(index), out) || out < 0.0 || out > kMaxScenarioSeconds) {
            return "expected a number of seconds from 0 to 86400 (one game day), got \"" + word(index) + "\"";
        }
        return {};
    }

    std::string path(std::size_t index) {
        // Quotes around a whole path are refused, while quotes around a child name within it are
        // fine, because those do not set the flag.
        if (tokens_[index].quoted) {
            return "a path is written without quotes";
        }
        std::string error;
        std::optional<FieldPath> parsed = parseFieldPath(word(index), error);
        if (!parsed) {
            return "bad path \"" + word(index) + "\": " + error;
        }
        command_.path = std::move(*parsed);
        return {};
    }

    // Serves "scene NAME" and "expect scene NAME". The name is the last token, so the count must
    // be one more than its index: 2 for the first form and 3 for the second.
    std::string sceneName(Kind kind, std::size_t index) {
        command_.kind = kind;
        if (!expectCount(index + 1, kind == Kind::Scene ? "scene NAME" : "expect scene NAME").empty()) {
            return usage_;
        }
        command_.name = word(index);
        return command_.name.empty() ? "empty scene name" : std::string();
    }

    std::string call() {
        command_.kind = Kind::Call;
        if (tokens_.size() < 2 || tokens_.size() > 3) {
            // Three tokens are valid too, but only a wrong count gets here, so asking for 2 is
            // certain to give a message: "missing" for one token, "too many" for four.
            return expectCount(2, "call Component.Operation [number]");
        }
        const std::string& target = word(1);
        std::string error;
        const std::optional<FieldPath> parsed = parseFieldPath(target, error);
        // The path parser does the splitting, and a single member step behind the class name is
        // what makes Component.Operation. A longer path such as Menu.panel.Open has two steps and
        // is refused.
        if (!parsed || parsed->steps.size() != 1 || parsed->steps[0].kind != PathStep::Kind::Member) {
            return "call needs Component.Operation, got \"" + target + "\"";
        }
        command_.name = parsed->className;
        command_.operation = parsed->steps[0].name;
        if (tokens_.size() == 3) {
            std::optional<engine::FieldValue> number = parseNumber(word(2));
            // parseNumber() sees the text without its quotes and would accept "5", so the flag is
            // tested as well.
            if (!number || tokens_[2].quoted) {
                return "an operation's argument is a number, got \"" + word(2) + "\"";
            }
            if (const int* whole = number->get<int>()) {
                command_.argument = *whole;
            } else {
                // parseNumber() gives either an int or a float, so once the int is ruled out this
                // get() has a value.
                command_.argument = *number->get<float>();
            }
        }
        return {};
    }

    std::string axis() {
        command_.kind = Kind::Axis;
        if (!expectCount(3, "axis pitch|roll|yaw|throttle VALUE").empty()) {
            return usage_;
        }
        static const std::map<std::string_view, FlightAxis> kAxes = {
            {"pitch", FlightAxis::Pitch},
            {"roll", FlightAxis::Roll},
            {"yaw", FlightAxis::Yaw},
            {"throttle", FlightAxis::Throttle},
        };
        const auto found = kAxes.find(word(1));
        if (found == kAxes.end()) {
            return "unknown axis \"" + word(1) + "\" (pitch, roll, yaw or throttle)";
        }
        command_.axis = found->second;
        double value = 0.0;
        if (!parseDouble(word(2), value)) {
            return "an axis value is a number, got \"" + word(2) + "\"";
        }
        // The number is known to be finite, but it is not limited to a range here.
        command_.axisValue = static_cast<float>(value);
        return {};
    }

    // The literals true, none and (1, 2) are valid elsewhere but refused for preferences. The
    // runner relies on this: what is neither int nor float it takes as a string without a test.
    std::string prefValue(std::size_t index) {
        std::optional<engine::FieldValue> value = literalOf(tokens_[index]);
        const auto kind = value ? value->kind() : engine::FieldValue::Kind::None;
        if (kind != engine::FieldValue::Kind::Int && kind != engine::FieldValue::Kind::Float &&
            kind != engine::FieldValue::Kind::String) {
            return "a preference value is a number or a quoted string, got \"" + word(index) + "\"";
        }
        command_.value = std::move(*value);
        return {};
    }

    std::string prefSet() {
        command_.kind = Kind::PrefSet;
        // Tested before the count, so that "pref get KEY" is told about the unknown word and not
        // about a missing argument.
        if (word(1) != "set") {
            return "unknown pref command \"" + word(1) + "\" (only \"pref set KEY VALUE\")";
        }
        if (!expectCount(4, "pref set KEY VALUE").empty()) {
            return usage_;
        }
        command_.name = word(2);
        return command_.name.empty() ? "empty preference key" : prefValue(3);
    }

    std::string comparison(std::size_t opIndex) {
        std::optional<CompareOp> op = parseOp(word(opIndex));
        // The order of the two tests matters: a missing word is empty and no operator, so tokens_
        // is indexed only when the token exists. An operator in quotes is refused.
        if (!op || tokens_[opIndex].quoted) {
            return "unknown comparison \"" + word(opIndex) + "\" (==, !=, <, <=, >, >=)";
        }
        command_.op = *op;
        return {};
    }

    std::string logText(Kind kind) {
        command_.kind = kind;
        if (!expectCount(3, kind == Kind::ExpectLog ? "expect log \"LINE\"" : "expect nolog \"LINE\"")
                 .empty()) {
            return usage_;
        }
        if (!tokens_[2].quoted) {
            return "the log text is written in double quotes";
        }
        command_.name = word(2);
        // An empty text is contained in every line, so searching for it would say nothing about
        // the log.
        return command_.name.empty() ? "empty log text" : std::string();
    }

    // Works like parse(), one word further on: the second token picks the kind. The counts still
    // include "expect" itself, so "expect pref KEY OP VALUE" is 5.
    std::string expect() {
        const std::string& what = word(1);
        if (what == "pref") {
            command_.kind = Kind::ExpectPref;
            if (!expectCount(5, "expect pref KEY OP VALUE").empty()) {
                return usage_;
            }
            command_.name = word(2);
            const std::string problem = comparison(3);
            return problem.empty() ? prefValue(4) : problem;
        }
        if (what == "active" || what == "inactive") {
            command_.kind = what == "active" ? Kind::ExpectActive : Kind::ExpectInactive;
            return expectCount(3, "expect " + what + " PATH").empty() ? path(2) : usage_;
        }
        if (what == "field") {
            command_.kind = Kind::ExpectField;
            if (!expectCount(5, "expect field PATH OP VALUE").empty()) {
                return usage_;
            }
            std::string problem = path(2);
            if (problem.empty()) {
                problem = comparison(3);
            }
            if (!problem.empty()) {
                return problem;
            }
            // Unlike for a preference, none, a bool or a vector will do as well. Whether the value
            // can be compared with the field shows only when the command runs.
            std::optional<engine::FieldValue> value = literalOf(tokens_[4]);
            if (!value) {
                return "bad value \"" + word(4) + "\" (true, false, none, a number, \"text\" or (x, y, z))";
            }
            command_.value = std::move(*value);
            return {};
        }
        if (what == "text") {
            command_.kind = Kind::ExpectText;
            if (!expectCount(4, "expect text Component.field \"TEXT\"").empty()) {
                return usage_;
            }
            const std::string problem = path(2);
            if (!problem.empty()) {
                return problem;
            }
            if (!tokens_[3].quoted) {
                return "the expected text is written in double quotes";
            }
            // Unlike a log text, this one may be empty, so a script can check that a text shows
            // nothing.
            command_.name = word(3);
            return {};
        }
        if (what == "scene") {
            return sceneName(Kind::ExpectScene, 2);
        }
        if (what == "log") {
            return logText(Kind::ExpectLog);
        }
        if (what == "nolog") {
            return logText(Kind::ExpectNoLog);
        }
        return "unknown expectation \"" + what +
               "\" (pref, active, inactive, field, text, scene, log, nolog)";
    }

    std::string screenshot() {
        command_.kind = Kind::Screenshot;
        // Width and height come as a pair or not at all. Three tokens, with only one of them
        // given, are reported as too many arguments for the short form.
        if (tokens_.size() != 2 && tokens_.size() != 4) {
            return expectCount(2, "screenshot FILE [WIDTH HEIGHT]");
        }
        command_.name = word(1);
        // The || chain stops at the first failure, so both numbers have been parsed by the time
        // the ranges are tested. Both ends, 1 and 8192, are allowed.
        if (tokens_.size() == 4 &&
            (!parseInt(word(2), command_.width) || !parseInt(word(3), command_.height) ||
             command_.width < 1 || command_.height < 1 || command_.width > 8192 || command_.height > 8192)) {
            return "a screenshot's size is two whole numbers from 1 to 8192, got \"" + word(2) + " " +
                   word(3) + "\"";
        }
        return {};
    }

    // key NAME [SECONDS] and button NAME [SECONDS].
    std::string keyOrButton(bool isKey) {
        command_.kind = isKey ? Kind::Key : Kind::Button;
        const std::string form = isKey ? "key NAME [SECONDS]" : "button NAME [SECONDS]";
        if (tokens_.size() != 2 && tokens_.size() != 3) {
            return expectCount(2, form);
        }
        if (isKey) {
            const std::optional<engine::Key> key = engine::keyFromName(word(1));
            if (!key) {
                return "unknown key \"" + word(1) +
                       "\" (A..Z, Alpha0..Alpha9, UpArrow, Space, Escape, Enter, F1, ...)";
            }
            command_.key = *key;
        } else {
            const std::optional<engine::ControllerButton> button = engine::controllerButtonFromName(word(1));
            if (!button) {
                return "unknown controller button \"" + word(1) +
                       "\" (A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DPadUp, ...)";
            }
            command_.button = *button;
        }
        // Without SECONDS the field is left as it was. The runner treats a length that is not
        // above 0 as a press of one frame.
        return tokens_.size() == 3 ? seconds(2, command_.seconds) : std::string();
    }

    std::string autopilot() {
        command_.kind = Kind::Autopilot;
        // Set first, so that it holds when the line names no time-out; seconds() overwrites it
        // otherwise.
        command_.seconds = kDefaultAutopilotTimeout;
        // Steps over the optional "hud". In "autopilot hud timeout 90" it becomes 2, the word
        // there is "timeout", the count of 4 equals 2 + 2, and the seconds are read from index 3.
        std::size_t next = 1;
        if (tokens_.size() > next && word(next) == "hud") {
            command_.byHud = true;
            ++next;
        }
        if (tokens_.size() == next) {
            return {};
        }
        if (word(next) != "timeout" || tokens_.size() != next + 2) {
            return "expected \"autopilot [hud]\" or \"autopilot [hud] timeout SECONDS\"";
        }
        const std::string problem = seconds(next + 1, command_.seconds);
        // seconds() accepts 0, which suits a wait but would end the autopilot's run after its
        // first frame.
        if (problem.empty() && command_.seconds <= 0.0) {
            return "the autopilot's time-out must be above 0 seconds";
        }
        return problem;
    }

    const std::vector<Token>& tokens_;
    Command& command_;
    // The message of the last failed expectCount(), kept so that callers can return it after
    // testing the result.
    std::string usage_;
};

} // namespace

// The reverse of parseOp(): gives the sign as a script writes it. The line after the switch is
// reached only by a value that is none of the enumerators.
std::string_view compareOpText(CompareOp op) {
    switch (op) {
    case CompareOp::Equal:
        return "==";
    case CompareOp::NotEqual:
        return "!=";
    case CompareOp::Less:
        return "<";
    case CompareOp::LessEqual:
        return "<=";
    case CompareOp::Greater:
        return ">";
    case CompareOp::GreaterEqual:
        return ">=";
    }
    return "==";
}

// Gives the word that the axis command accepts for this axis, so a message that uses it matches
// the script.
std::string_view flightAxisName(FlightAxis axis) {
    switch (axis) {
    case FlightAxis::Pitch:
        return "pitch";
    case FlightAxis::Roll:
        return "roll";
    case FlightAxis::Yaw:
        return "yaw";
    case FlightAxis::Throttle:
        return "throttle";
    }
    return "pitch";
}

// Tries the fixed words first, then the shapes with quotes or brackets, and a number last. The
// word none gives an empty FieldValue, which is a valid result; nullopt means that the text is no
// literal.
std::optional<engine::FieldValue> parseLiteral(std::string_view token) {
    if (token == "true" || token == "false") {
        return engine::FieldValue::of<bool>(token == "true");
    }
    if (token == "none") {
        return engine::FieldValue{};
    }
    // For text that still has its quotes on; tokens from a script line have lost theirs and go
    // through literalOf(). The length test stops a lone quote mark, which is both front and back,
    // from making size() - 2 wrap around. Backslashes inside are kept.
    if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
        return engine::FieldValue::of<std::string>(std::string(token.substr(1, token.size() - 2)));
    }
    if (token.size() >= 2 && token.front() == '(' && token.back() == ')') {
        return parseVector(token);
    }
    return parseNumber(token);
}

// Stops at the first error. Commands read before it remain in the result, so a caller must look at
// the error before using the script.
ParseResult parseScript(std::string_view text) {
    ParseResult result;
    int lineNumber = 0;
    // A line break at the very end opens no further line: for "wait 1" plus a line break, start
    // becomes 7, the size of the text, and the loop ends. An empty text gives an empty script
    // without an error.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Script files are read in binary, so a CRLF ending leaves its carriage return here, where
        // it would stick to the last word or follow a closing quote.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        std::vector<Token> tokens;
        Command command;
        command.line = lineNumber;
        std::string reason;
        if (!tokenize(line, tokens, command.text, reason)) {
            result.error = ParseError{lineNumber, reason};
            return result;
        }
        // Blank lines and pure comment lines give no command, but they have been counted, so
        // reported line numbers match those of an editor.
        if (tokens.empty()) {
            continue;
        }
        // LineParser looks only at the text of the first token and would accept a verb in quotes,
        // so that is refused here.
        if (tokens.front().quoted) {
            result.error = ParseError{lineNumber, "a line starts with a command, not a string"};
            return result;
        }
        reason = LineParser(tokens, command).parse();
        if (!reason.empty()) {
            result.error = ParseError{lineNumber, reason};
            return result;
        }
        result.script.commands.push_back(std::move(command));
    }
    return result;
}

} // namespace scenario
