/*
 * Turns recordings into lines of text and back: a first line with the magic and format version,
 * header lines up to begin, then one line per record, with checksum lines in between. Writing goes
 * from headerText and RecordWriter through recordText and eventLine; reading goes from
 * readRecording through readHeaderLine and readRecord, which take words from a Tokens. The two
 * sides mirror each other by hand, so a new kind of line needs a change in both. RecordWriter
 * carries state from line to line, the running hash and the last frame length, and readRecording
 * rebuilds both in order.
 */
#include "app/replay/recording_format.hpp"

#include "app/replay/replayable_clock.hpp"
#include "engine/core/charconv.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <type_traits>

namespace replay {
namespace {

using engine::InputEvent;

// Joins the call operators of several lambdas, so that std::visit picks one by the type the
// variant holds. A type that no lambda accepts is a compile error.
template <class... F> struct Overloaded : F... { using F::operator()...; };
// Spelt out for compilers without aggregate deduction (clang before 17, which builds the fuzzers).
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// --- Writing -------------------------------------------------------------------------------------

template <class T> std::string number(T value) {
    // The longest 64-bit integer takes 20 characters with its sign. The length comes from
    // result.ptr, not from a terminating zero.
    std::array<char, 64> buffer{};
    const auto result = engine::toChars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// The result stays on one line whatever the text holds, because the reader splits at line ends
// before it looks at quotes. Quotes and backslashes are escaped so that Tokens::quotedString finds
// the true end. Bytes from 0x80 up pass unchanged, which keeps UTF-8 as it is.
std::string quotedText(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // Without the cast, a byte such as 0xC3 is negative where char is signed and would
            // count as below 0x20. The control byte 0x1b becomes the four characters \x1b.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// The letter carries the type: the int 1 and the float 1 can have the same digits, and only i or f
// tells readValue which to rebuild.
std::string valueText(const engine::prefs::Value& value) {
    return std::visit(Overloaded{[](int v) { return "i " + number(v); },
                                 [](float v) { return "f " + number(v); },
                                 [](const std::string& v) { return "s " + quotedText(v); }},
                      value);
}

// No argument is written as a dash, so the field is still there for readArgument to find at the
// end of the line.
std::string argumentText(const engine::OperationArgument& argument) {
    return std::visit(Overloaded{[](std::monostate) { return std::string("-"); },
                                 [](int v) { return "i " + number(v); },
                                 [](float v) { return "f " + number(v); },
                                 [](const std::string& v) { return "s " + quotedText(v); }},
                      argument);
}

// The path {2, 0, 5} gives 2/0/5. `out` is empty only before the first index, which is why that
// one gets no slash.
std::string pathText(const std::vector<std::uint32_t>& path) {
    std::string out;
    for (const std::uint32_t index : path) {
        out += (out.empty() ? "" : "/") + number(index);
    }
    return out;
}

// Up leaves the switch for the last return, so every path returns a letter. With no default, a
// compiler can still warn about a phase that has no case.
char phaseLetter(engine::PointerPhase phase) {
    switch (phase) {
    case engine::PointerPhase::Down:
        return 'd';
    case engine::PointerPhase::Move:
        return 'm';
    case engine::PointerPhase::Up:
        break;
    }
    return 'u';
}

// The first word names the kind and selects the branch in readRecord; the fields follow in the
// order that branch reads them. Keys, axes and buttons are written by name, not by their enum
// numbers.
std::string eventLine(const InputEvent& event) {
    return std::visit(
        Overloaded{
            [](const engine::KeyChange& e) {
                return "k " + std::string(engine::keyName(e.key)) + (e.down ? " 1" : " 0");
            },
            [](const engine::MouseMotion& e) { return "m " + number(e.pixels.x) + " " + number(e.pixels.y); },
            [](const engine::PointerInput& e) {
                return std::string("p ") + phaseLetter(e.phase) + " " + number(e.pointer) + " " +
                       number(e.position.x) + " " + number(e.position.y);
            },
            [](const engine::ControllerAxisChange& e) {
                return "a " + std::string(engine::controllerAxisName(e.axis)) + " " + number(e.value);
            },
            [](const engine::ControllerButtonChange& e) {
                return "b " + std::string(engine::controllerButtonName(e.button)) + (e.down ? " 1" : " 0");
            },
            [](const engine::FocusChange& e) { return std::string(e.focused ? "o 1" : "o 0"); },
            [](const engine::ScreenResize& e) { return "s " + number(e.width) + " " + number(e.height); },
            [](const engine::QuitRequest&) { return std::string("q"); },
            [](const engine::SceneLoad& e) { return "scene " + quotedText(e.scene); },
            [](const engine::OperationCall& e) {
                return "call " + pathText(e.target.objectPath) + " " + number(e.target.componentIndex) + " " +
                       quotedText(e.target.className) + " " + quotedText(e.operation) + " " +
                       argumentText(e.argument);
            },
            [](const engine::PreferenceWrite& e) {
                return "set " + quotedText(e.key) + " " + valueText(e.value);
            },
        },
        event);
}

// Frame lengths are written only when they change: 0.5, 0.5, 0.25 become "f 0.5", "f", "f 0.25". A
// bare f has a meaning only after the lines before it, so `lastFrameSeconds` must follow one
// recording from its start, in order.
std::string recordText(const Record& record, double& lastFrameSeconds) {
    return std::visit(
        Overloaded{
            [](const InputEvent& e) { return eventLine(e); },
            [&lastFrameSeconds](const FrameRecord& r) {
                // Exact equality is meant here. The reader repeats the previous length, so one
                // that is merely close has to be written out.
                const bool same = r.realSeconds == lastFrameSeconds;
                lastFrameSeconds = r.realSeconds;
                return same ? std::string("f") : "f " + number(r.realSeconds);
            },
            [](const ClockRecord& r) { return "c " + number(r.microseconds); },
            [](const WindowRecord&) { return std::string("w"); },
            [](const DigestRecord& r) { return "d " + number(r.frame) + " " + hexText(r.digest); },
            [](const MarkRecord& r) { return "mark " + number(r.frame); },
            [](const EndRecord& r) { return "end " + number(r.frame) + " " + hexText(r.digest); },
        },
        record);
}

// --- Reading -------------------------------------------------------------------------------------

// The words of a line: bare words split at spaces, quoted strings with their escapes undone.
class Tokens {
public:
    // Holds only a view, so the line's text must outlive this object. A copy has its own position,
    // which readArgument uses to look ahead.
    explicit Tokens(std::string_view line) : line_(line) {}

    bool atEnd() {
        skipSpaces();
        return at_ >= line_.size();
    }

    // Nothing left gives nullopt, while a pair of quotes gives an empty string, so a missing field
    // and an empty text stay apart. After the call the caller can't tell a bare word from a quoted
    // one.
    std::optional<std::string> word() {
        skipSpaces();
        if (at_ >= line_.size()) {
            return std::nullopt;
        }
        if (line_[at_] == '"') {
            return quotedString();
        }
        const std::size_t start = at_;
        while (at_ < line_.size() && line_[at_] != ' ') {
            ++at_;
        }
        return std::string(line_.substr(start, at_ - start));
    }

    // The whole word has to be the number: 12x stops the conversion before `end` and gives
    // nullopt. The word is used up even when it does not convert.
    template <class T> std::optional<T> number() {
        const std::optional<std::string> text = word();
        if (!text) {
            return std::nullopt;
        }
        T value{};
        const char* end = text->data() + text->size();
        const auto [rest, code] = engine::fromChars(text->data(), end, value);
        if (code != std::errc() || rest != end) {
            return std::nullopt;
        }
        // The game never writes an infinity or a NaN, and either would spread through its arithmetic.
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value)) {
                return std::nullopt;
            }
        }
        return value;
    }

    std::optional<std::uint64_t> hex() {
        const std::optional<std::string> text = word();
        std::uint64_t value = 0;
        // hexText pads to 16 digits, so a shorter or longer word can't be one of its values.
        if (!text || text->size() != 16) {
            return std::nullopt;
        }
        const char* end = text->data() + text->size();
        const auto [rest, code] = engine::fromChars(text->data(), end, value, 16);
        if (code != std::errc() || rest != end) {
            return std::nullopt;
        }
        return value;
    }

    std::optional<bool> flag() {
        const std::optional<std::string> text = word();
        // A missing word compares unequal to both texts, so it ends in nullopt without a test of
        // its own.
        if (text == "0" || text == "1") {
            return *text == "1";
        }
        return std::nullopt;
    }

private:
    void skipSpaces() {
        while (at_ < line_.size() && line_[at_] == ' ') {
            ++at_;
        }
    }

    // Expects at_ on the opening quote and leaves it just after the closing one. A line that ends
    // before the closing quote gives nullopt.
    std::optional<std::string> quotedString() {
        std::string out;
        ++at_;
        while (at_ < line_.size()) {
            const char c = line_[at_++];
            if (c == '"') {
                // A closing quote must be followed by a space or the end of the line; otherwise
                // "a"b would read as two words.
                if (at_ < line_.size() && line_[at_] != ' ') {
                    return std::nullopt;
                }
                return out;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= line_.size()) {
                return std::nullopt;
            }
            const char escaped = line_[at_++];
            switch (escaped) {
            case '"':
            case '\\':
                out += escaped;
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'x': {
                unsigned value = 0;
                // The length is tested first, so the conversion stays inside the line. Comparing
                // the end pointer demands both digits: \x4g stops after the 4 and is refused.
                if (at_ + 2 > line_.size() ||
                    engine::fromChars(line_.data() + at_, line_.data() + at_ + 2, value, 16).ptr !=
                        line_.data() + at_ + 2) {
                    return std::nullopt;
                }
                out += static_cast<char>(value);
                at_ += 2;
                break;
            }
            default:
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::string_view line_;
    std::size_t at_ = 0;
};

// An unknown or missing type letter, or a value that does not convert, falls through to the last
// return. The value after s may also be a bare word, since word() accepts both.
std::optional<engine::prefs::Value> readValue(Tokens& tokens) {
    const std::optional<std::string> type = tokens.word();
    if (type == "i") {
        if (const auto v = tokens.number<int>()) {
            return *v;
        }
    } else if (type == "f") {
        if (const auto v = tokens.number<float>()) {
            return *v;
        }
    } else if (type == "s") {
        if (auto v = tokens.word()) {
            return std::move(*v);
        }
    }
    return std::nullopt;
}

std::optional<engine::OperationArgument> readArgument(Tokens& tokens) {
    // word() moves the position, so the dash is looked for on a copy, which is taken over only
    // when it matches. The string "-" can't be mistaken for it, as its field starts with the
    // letter s.
    Tokens copy = tokens;
    if (copy.word() == "-") {
        tokens = copy;
        return engine::OperationArgument{};
    }
    const std::optional<engine::prefs::Value> value = readValue(tokens);
    if (!value) {
        return std::nullopt;
    }
    // The two variants are different types, so the held int, float or string is moved across by
    // its own type.
    return std::visit([](const auto& v) { return engine::OperationArgument(v); }, *value);
}

std::optional<std::vector<std::uint32_t>> readPath(Tokens& tokens) {
    const std::optional<std::string> text = tokens.word();
    if (!text || text->empty()) {
        return std::nullopt;
    }
    std::vector<std::uint32_t> path;
    std::size_t start = 0;
    // The last index sets `start` one past the size, which ends the loop: in 2/0 it goes 0, 2, 4.
    // Using <= gives a trailing slash one more round: in 2/ the part at 2 is empty and is refused
    // below, as is an empty part between two slashes.
    while (start <= text->size()) {
        const std::size_t slash = std::min(text->find('/', start), text->size());
        std::uint32_t index = 0;
        const char* first = text->data() + start;
        const char* last = text->data() + slash;
        const auto [rest, code] = engine::fromChars(first, last, index);
        if (first == last || code != std::errc() || rest != last) {
            return std::nullopt;
        }
        path.push_back(index);
        start = slash + 1;
    }
    return path;
}

// Unlike phaseLetter, which turns whatever is left into u, this refuses a word it does not know.
std::optional<engine::PointerPhase> readPhase(Tokens& tokens) {
    const std::optional<std::string> text = tokens.word();
    if (text == "d") {
        return engine::PointerPhase::Down;
    }
    if (text == "m") {
        return engine::PointerPhase::Move;
    }
    if (text == "u") {
        return engine::PointerPhase::Up;
    }
    return std::nullopt;
}

// The record of a body line, or nullopt when the line does not read.
std::optional<Record> readRecord(std::string_view line) {
    // Each branch reads its fields in the order they were written and sets `record` only when they
    // all read. An unknown kind therefore leaves it empty, just as a bad field does.
    Tokens tokens(line);
    const std::optional<std::string> kind = tokens.word();
    if (!kind) {
        return std::nullopt;
    }
    std::optional<Record> record;
    if (*kind == "k") {
        const auto name = tokens.word();
        const auto key = name ? engine::keyFromName(*name) : std::nullopt;
        const auto down = tokens.flag();
        if (key && down) {
            record = InputEvent(engine::KeyChange{*key, *down});
        }
    } else if (*kind == "m") {
        const auto x = tokens.number<float>();
        const auto y = tokens.number<float>();
        if (x && y) {
            record = InputEvent(engine::MouseMotion{{*x, *y}});
        }
    } else if (*kind == "p") {
        const auto phase = readPhase(tokens);
        const auto pointer = tokens.number<int>();
        const auto x = tokens.number<float>();
        const auto y = tokens.number<float>();
        if (phase && pointer && x && y) {
            record = InputEvent(engine::PointerInput{*phase, *pointer, {*x, *y}});
        }
    } else if (*kind == "a") {
        const auto name = tokens.word();
        const auto axis = name ? engine::controllerAxisFromName(*name) : std::nullopt;
        const auto value = tokens.number<float>();
        if (axis && value) {
            record = InputEvent(engine::ControllerAxisChange{*axis, *value});
        }
    } else if (*kind == "b") {
        const auto name = tokens.word();
        const auto button = name ? engine::controllerButtonFromName(*name) : std::nullopt;
        const auto down = tokens.flag();
        if (button && down) {
            record = InputEvent(engine::ControllerButtonChange{*button, *down});
        }
    } else if (*kind == "o") {
        if (const auto focused = tokens.flag()) {
            record = InputEvent(engine::FocusChange{*focused});
        }
    } else if (*kind == "s") {
        const auto width = tokens.number<int>();
        const auto height = tokens.number<int>();
        if (width && height) {
            record = InputEvent(engine::ScreenResize{*width, *height});
        }
    } else if (*kind == "q") {
        record = InputEvent(engine::QuitRequest{});
    } else if (*kind == "scene") {
        if (auto scene = tokens.word()) {
            record = InputEvent(engine::SceneLoad{std::move(*scene)});
        }
    } else if (*kind == "call") {
        // Each field has its own statement because the calls consume the line in turn. After a
        // field that fails, the later ones may read the wrong words, but then the record is not
        // built.
        auto path = readPath(tokens);
        const auto index = tokens.number<std::uint32_t>();
        auto className = tokens.word();
        auto operation = tokens.word();
        auto argument = readArgument(tokens);
        if (path && index && className && operation && argument) {
            record = InputEvent(engine::OperationCall{{std::move(*path), *index, std::move(*className)},
                                                      std::move(*operation),
                                                      std::move(*argument)});
        }
    } else if (*kind == "set") {
        auto key = tokens.word();
        auto value = readValue(tokens);
        if (key && value) {
            record = InputEvent(engine::PreferenceWrite{std::move(*key), std::move(*value)});
        }
    } else if (*kind == "f") {
        // The -1 can't be confused with a length from the line, because the other branch refuses
        // numbers below 0.
        if (tokens.atEnd()) {
            record = FrameRecord{-1.0}; // as long as the last frame; the reader fills it in
        } else if (const auto seconds = tokens.number<double>(); seconds && *seconds >= 0.0) {
            record = FrameRecord{*seconds};
        }
    } else if (*kind == "c") {
        if (const auto microseconds = tokens.number<std::int64_t>()) {
            record = ClockRecord{*microseconds};
        }
    } else if (*kind == "w") {
        record = WindowRecord{};
    } else if (*kind == "d" || *kind == "end") {
        const auto frame = tokens.number<std::uint64_t>();
        const auto digest = tokens.hex();
        if (frame && digest) {
            record =
                *kind == "d" ? Record(DigestRecord{*frame, *digest}) : Record(EndRecord{*frame, *digest});
        }
    } else if (*kind == "mark") {
        if (const auto frame = tokens.number<std::uint64_t>()) {
            record = MarkRecord{*frame};
        }
    }
    // Words left over make the line bad even if the record was built, so "q 1" is refused.
    return record && tokens.atEnd() ? record : std::nullopt;
}

// `text` is a view into the text given to readRecording and leaves out the line end. `start` lets
// the checksum be taken over the raw bytes, and `number` counts from 1 for the messages.
struct Line {
    std::string_view text;
    std::size_t start = 0; // byte offset in the file
    int number = 0;
};

// Reads one header line into `header`; false when it does not read.
bool readHeaderLine(std::string_view line, RecordingHeader& header) {
    // The lines may come in another order, and a repeated one replaces the value before it. A
    // field can already be stored when leftover words make the result false, as with "dev 1 2", so
    // after false the header is not to be used.
    Tokens tokens(line);
    const std::optional<std::string> kind = tokens.word();
    bool read = false;
    if (kind == "game") {
        if (auto version = tokens.word()) {
            header.gameVersion = std::move(*version);
            read = true;
        }
    } else if (kind == "seed") {
        if (const auto seed = tokens.number<std::uint32_t>()) {
            header.seed = *seed;
            read = true;
        }
    } else if (kind == "window") {
        const auto width = tokens.number<int>();
        const auto height = tokens.number<int>();
        if (width && height && *width > 0 && *height > 0) {
            header.windowed = true;
            header.windowWidth = *width;
            header.windowHeight = *height;
            read = true;
        }
    } else if (kind == "headless") {
        header.windowed = false;
        read = true;
    } else if (kind == "dev") {
        if (const auto dev = tokens.flag()) {
            header.developerTools = *dev;
            read = true;
        }
    } else if (kind == "ads") {
        const auto fill = tokens.number<float>();
        const auto delay = tokens.number<float>();
        const auto rewarded = tokens.number<float>();
        if (fill && delay && rewarded) {
            header.ads.localNetwork = {*fill, *delay, *rewarded};
            read = true;
        }
    } else if (kind == "adunit") {
        const auto format = tokens.word();
        auto id = tokens.word();
        AdUnitIds& units = header.ads.adUnits;
        // Points at the field that belongs to the format's name. An unknown name gives nullptr,
        // and the line then does not read.
        std::string* slot = format == "interstitial" ? &units.interstitial
                            : format == "rewarded"   ? &units.rewarded
                            : format == "banner"     ? &units.banner
                            : format == "mrec"       ? &units.mrec
                            : format == "appOpen"    ? &units.appOpen
                                                     : nullptr;
        if (slot && id) {
            *slot = std::move(*id);
            read = true;
        }
    } else if (kind == "pref") {
        auto key = tokens.word();
        auto value = readValue(tokens);
        if (key && value) {
            header.preferences.insert_or_assign(std::move(*key), std::move(*value));
            read = true;
        }
    }
    return read && tokens.atEnd();
}

std::string lineError(int number, const std::string& reason) {
    return "line " + std::to_string(number) + ": " + reason;
}

} // namespace

// --- Public --------------------------------------------------------------------------------------

void Fnv1a::add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        // The XOR comes before the multiplication; swapping them would change the checksums and no
        // longer match existing recordings. The product wraps modulo 2^64. As the state carries
        // over, adding text in pieces gives the same hash as adding it whole, and that lets the
        // writer's line by line hash equal the reader's.
        hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
    }
}

void Fnv1a::add(std::string_view bytes) {
    add(bytes.data(), bytes.size());
}

std::string hexText(std::uint64_t value) {
    char buffer[24];
    // Padded with zeros to the 16 digits Tokens::hex demands: 255 becomes 00000000000000ff.
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
    return buffer;
}

// Writes no checksum itself. The caller passes the text to RecordWriter::count and then writes the
// checksum, or the first one would not cover the header.
std::string headerText(const RecordingHeader& header) {
    std::string out = std::string(kMagic) + " " + number(kFormatVersion) + "\n";
    out += "game " + quotedText(header.gameVersion) + "\n";
    out += "seed " + number(header.seed) + "\n";
    out += header.windowed ? "window " + number(header.windowWidth) + " " + number(header.windowHeight) + "\n"
                           : std::string("headless\n");
    out += std::string("dev ") + (header.developerTools ? "1" : "0") + "\n";
    const LocalAdNetworkSettings& network = header.ads.localNetwork;
    out += "ads " + number(network.fillRate) + " " + number(network.loadDelaySeconds) + " " +
           number(network.rewardedSeconds) + "\n";
    const AdUnitIds& units = header.ads.adUnits;
    // These names must equal those readHeaderLine compares with. A line is written for an empty id
    // too.
    const std::pair<const char*, const std::string*> formats[] = {{"interstitial", &units.interstitial},
                                                                  {"rewarded", &units.rewarded},
                                                                  {"banner", &units.banner},
                                                                  {"mrec", &units.mrec},
                                                                  {"appOpen", &units.appOpen}};
    for (const auto& [format, id] : formats) {
        out += std::string("adunit ") + format + " " + quotedText(*id) + "\n";
    }
    for (const auto& [key, value] : header.preferences) {
        out += "pref " + quotedText(key) + " " + valueText(value) + "\n";
    }
    // Marks where the settings end. Without it the reader could not tell a header that was cut
    // short from a whole one.
    return out + "begin\n";
}

void RecordWriter::count(std::string_view text) {
    chunk_.add(text);
}

void RecordWriter::write(const Record& record, std::string& out) {
    // `out` may already hold earlier records that were counted, so only the part added here is
    // hashed. An offset is kept because appending can move the string's storage. The line end is
    // counted too, as the reader hashes it.
    const std::size_t start = out.size();
    out += recordText(record, lastFrameSeconds_);
    out += '\n';
    count(std::string_view(out).substr(start));
}

void RecordWriter::writeChecksum(std::string& out) {
    out += "x " + hexText(chunk_.value()) + "\n";
    // The checksum line itself belongs to no chunk; the next one starts after it, as chunkStart
    // does in readRecording.
    chunk_ = Fnv1a();
}

// Writes one checksum after the header and one at the end, so a recording that had more between
// its records does not come back byte for byte. No end record is added to one that lacks it.
std::string recordingText(const ParsedRecording& recording) {
    RecordWriter writer;
    std::string text = headerText(recording.header);
    writer.count(text);
    writer.writeChecksum(text);
    for (const ParsedRecord& parsed : recording.records) {
        writer.write(parsed.record, text);
    }
    writer.writeChecksum(text);
    return text;
}

// Works in three steps: split into lines, read the header up to begin, then check and read the
// body. A recording that was cut after its first checksum is no error; `complete` stays false and
// the records up to the cut are returned. On an error, the result still holds what was read before
// it.
ReadResult readRecording(std::string_view text) {
    ReadResult result;
    ParsedRecording& recording = result.recording;
    std::vector<Line> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            break; // a last line without its end: the file was cut while it was written
        }
        lines.push_back({text.substr(at, end - at), at, static_cast<int>(lines.size()) + 1});
        at = end + 1;
    }
    // A magic line without its line end leaves `lines` empty as well, so lines[0] exists below.
    if (lines.empty() || !text.starts_with(std::string(kMagic) + " ")) {
        result.error =
            "not a Drone Patrol recording (it does not begin with \"" + std::string(kMagic) + "\")";
        return result;
    }
    Tokens first(lines[0].text);
    first.word();
    const std::optional<int> version = first.number<int>();
    if (!version || !first.atEnd()) {
        result.error = lineError(1, "the format version does not read");
        return result;
    }
    // Only the exact version is accepted, so both older and newer recordings are refused here.
    if (*version != kFormatVersion) {
        result.error = "recording format " + std::to_string(*version) + "; this game reads format " +
                       std::to_string(kFormatVersion);
        return result;
    }
    std::size_t index = 1;
    bool begun = false;
    // The increment still runs after begin is found, so `index` ends on the first line of the
    // body.
    for (; index < lines.size() && !begun; ++index) {
        if (lines[index].text == "begin") {
            begun = true;
        } else if (!readHeaderLine(lines[index].text, recording.header)) {
            result.error = lineError(lines[index].number, "the header line does not read: " +
                                                              std::string(lines[index].text.substr(0, 80)));
            return result;
        }
    }
    // The game line is the one setting that must be there; the others keep their defaults when
    // their line is missing.
    if (!begun || recording.header.gameVersion.empty()) {
        result.error = "the header is incomplete (the file was cut before its input began)";
        return result;
    }
    // The first chunk starts at byte 0 and so covers the header. The value stays 0 until a
    // checksum has matched, which the test after the loop relies on.
    std::size_t chunkStart = 0;
    double lastFrame = -1.0;
    for (; index < lines.size(); ++index) {
        const Line& line = lines[index];
        if (line.text.starts_with("x ")) {
            Tokens tokens(line.text);
            tokens.word();
            const std::optional<std::uint64_t> checksum = tokens.hex();
            Fnv1a hash;
            // Hashes the raw text from the chunk's start up to this line, line ends included, just
            // as the writer counted it.
            hash.add(text.substr(chunkStart, line.start - chunkStart));
            if (!checksum || !tokens.atEnd() || *checksum != hash.value()) {
                result.error =
                    lineError(line.number, "the recording is damaged (its checksum does not match the "
                                           "lines before it)");
                return result;
            }
            // The 1 skips the line end: a checksum line of 18 characters that starts at byte 100
            // puts the next chunk at 119.
            chunkStart = line.start + line.text.size() + 1;
            // Records after this line are still returned when the text ends before another
            // checksum, so this number tells how far the text was verified.
            recording.verifiedLines = line.number;
            continue;
        }
        // Checksum lines were handled above, so the one that follows the end record is accepted,
        // while another record is not.
        if (recording.complete) {
            result.error = lineError(line.number, "the recording is damaged (lines after its end)");
            return result;
        }
        std::optional<Record> record = readRecord(line.text);
        if (!record) {
            result.error = lineError(line.number, "the recording is damaged (the line does not read: " +
                                                      std::string(line.text.substr(0, 80)) + ")");
            return result;
        }
        // A number can fit 64 bits and still lie outside what the clock accepts, so reading it is
        // not enough.
        if (const auto* reading = std::get_if<ClockRecord>(&*record);
            reading && !wallMicrosecondsInRange(reading->microseconds)) {
            result.error = lineError(line.number, "the recording is damaged (a clock reading outside the "
                                                  "clock's range: " +
                                                      std::to_string(reading->microseconds) + ")");
            return result;
        }
        if (auto* frame = std::get_if<FrameRecord>(&*record)) {
            // readRecord sees a single line, so a bare f gets its length here: after "f 0.5" it
            // becomes 0.5. As the first frame it has nothing to repeat.
            if (frame->realSeconds < 0.0) {
                if (lastFrame < 0.0) {
                    result.error = lineError(line.number, "the recording is damaged (a repeated frame time "
                                                          "before any frame time)");
                    return result;
                }
                frame->realSeconds = lastFrame;
            }
            lastFrame = frame->realSeconds;
        }
        // Set before the record is moved away. It can't fall back to false, since a record after
        // the end is refused above.
        recording.complete = std::holds_alternative<EndRecord>(*record);
        recording.records.push_back({line.number, std::move(*record)});
    }
    // No checksum was reached, so not even the header is verified, although its lines and perhaps
    // some records did read.
    if (chunkStart == 0) {
        result.error = "the header is incomplete (the file was cut before its checksum)";
    }
    return result;
}

} // namespace replay
