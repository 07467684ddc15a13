/*
 * Turns a written path into a value in two stages. parseFieldPath checks the spelling alone and
 * yields a class name plus a list of steps, without touching the scene. resolveFieldPath then
 * finds the starting component through findSingleComponent and feeds each result into stepInto,
 * which picks the rule by the kind of step and by what the value holds. Failures travel back as
 * text in Resolved or in an error argument, and the first one ends the walk.
 */
#include "app/scenario/field_path.hpp"

#include "engine/core/charconv.hpp"

#include <cctype>
#include <charconv>

namespace scenario {
namespace {

using engine::FieldValue;
using Kind = FieldValue::Kind;

// The cast matters: the cctype functions are undefined for negative values, which a plain char can
// hold for bytes above 127.
bool isIdentifierStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Moves `at` past the identifier it returns. When no identifier starts there, the result is empty
// and `at` stays put, and callers take that emptiness as a syntax error.
std::string_view readIdentifier(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    if (at < text.size() && isIdentifierStart(text[at])) {
        ++at;
        while (at < text.size() && isIdentifierChar(text[at])) {
            ++at;
        }
    }
    return text.substr(start, at - start);
}

// `[12]` or `["Child/Path"]`, with `at` on the opening bracket.
bool readBracket(std::string_view text, std::size_t& at, PathStep& step, std::string& error) {
    ++at;
    if (at < text.size() && text[at] == '"') {
        // Quotes have no escape, so the name ends at the next quote and cannot contain one. A ]
        // inside the quotes is ordinary text, because the bracket is looked for only after the
        // closing quote.
        const std::size_t close = text.find('"', at + 1);
        if (close == std::string_view::npos) {
            error = "unterminated child name in brackets";
            return false;
        }
        step.kind = PathStep::Kind::Child;
        step.name = std::string(text.substr(at + 1, close - at - 1));
        if (step.name.empty()) {
            error = "empty child name in brackets";
            return false;
        }
        // Steps past the quote only; the check after both branches demands the ] that must come
        // right behind it.
        at = close + 1;
    } else {
        const std::size_t close = text.find(']', at);
        if (close == std::string_view::npos) {
            error = "missing ] after an index";
            return false;
        }
        const std::string_view number = text.substr(at, close - at);
        int index = 0;
        const auto [end, code] = engine::fromChars(number.data(), number.data() + number.size(), index);
        // The number has to fill the brackets completely: [12] passes, while [], [2x] and [1.5]
        // fail because nothing is parsed or characters are left over. The sign is tested apart,
        // since -1 parses as an int.
        if (number.empty() || code != std::errc() || end != number.data() + number.size() || index < 0) {
            error = "index \"" + std::string(number) + "\" is not a whole number >= 0";
            return false;
        }
        step.kind = PathStep::Kind::Index;
        step.index = index;
        // Leaves `at` on the ] just found, so the shared check below succeeds and steps over it.
        at = close;
    }
    if (at >= text.size() || text[at] != ']') {
        error = "missing ] after a child name";
        return false;
    }
    ++at;
    return true;
}

// The reason must not be empty, because Resolved::ok() tells failure from success by the error
// text alone.
Resolved failure(std::string reason) {
    return {{}, std::move(reason)};
}

Resolved success(FieldValue value) {
    return {std::move(value), {}};
}

// A null object becomes an empty reference, which is still a successful value. Only a further step
// into it fails, in stepInto.
FieldValue objectValue(engine::GameObject* object) {
    return FieldValue::of<engine::Ref<engine::GameObject>>(object);
}

FieldValue componentValue(engine::Component* component) {
    return FieldValue::of<engine::Ref<engine::Component>>(component);
}

std::string capitalised(std::string_view name) {
    std::string result(name);
    if (!result.empty()) {
        result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
    }
    return result;
}

// Tries the name as written and with its first letter raised, so `image` matches Image but
// `boxcollider` does not match BoxCollider. With several components of one class, the first in the
// object's order wins.
engine::Component* componentByClass(const engine::GameObject& object, std::string_view name) {
    const std::string upper = capitalised(name);
    for (const auto& component : object.components()) {
        const std::string& className = component->componentClass().name();
        if (className == name || className == upper) {
            return component.get();
        }
    }
    return nullptr;
}

// Fixed names are tested before components, so a component whose class matches one of them cannot
// be reached by that name here. Nullopt means no such member; the caller words the error, as only
// it knows the path so far.
std::optional<FieldValue> objectMember(engine::GameObject& object, std::string_view name) {
    const engine::Transform& transform = object.transform();
    if (name == "name") {
        return FieldValue::of<std::string>(object.name());
    }
    if (name == "tag") {
        return FieldValue::of<std::string>(object.tag());
    }
    if (name == "layer") {
        return FieldValue::of<int>(object.layer());
    }
    if (name == "active") {
        return FieldValue::of<bool>(object.activeSelf());
    }
    if (name == "activeInHierarchy") {
        return FieldValue::of<bool>(object.activeInHierarchy());
    }
    if (name == "position") {
        return FieldValue::of<glm::vec3>(transform.position());
    }
    if (name == "localPosition") {
        return FieldValue::of<glm::vec3>(transform.localPosition());
    }
    if (name == "eulerAngles") {
        return FieldValue::of<glm::vec3>(transform.eulerAngles());
    }
    if (name == "localEulerAngles") {
        return FieldValue::of<glm::vec3>(transform.localEulerAngles());
    }
    if (name == "localScale") {
        return FieldValue::of<glm::vec3>(transform.localScale());
    }
    // An object without a parent gives an empty reference, which a script can compare with `none`.
    if (name == "parent") {
        return objectValue(object.parent());
    }
    if (name == "childCount") {
        return FieldValue::of<int>(static_cast<int>(object.childCount()));
    }
    // Both names lead back to the object, which carries the transform's values itself, so
    // `transform.position` and `position` read the same thing.
    if (name == "gameObject" || name == "transform") {
        return objectValue(&object);
    }
    if (engine::Component* component = componentByClass(object, name)) {
        return componentValue(component);
    }
    return std::nullopt;
}

// The order settles name clashes: the class's own field table first, then `enabled`, then the
// members of the object. A class with a field called `name` therefore hides the object's name,
// which stays reachable through `gameObject.name`.
Resolved componentMember(engine::Component& component, std::string_view name, std::string_view where) {
    if (const engine::Field* field = component.componentClass().findField(name)) {
        return success(field->read(component));
    }
    if (name == "enabled") {
        return success(FieldValue::of<bool>(component.enabled()));
    }
    if (std::optional<FieldValue> member = objectMember(component.gameObject(), name)) {
        return success(std::move(*member));
    }
    return failure(std::string(where) + " (" + component.componentClass().name() + ") has no field \"" +
                   std::string(name) + "\"");
}

// Reads the vector's floats through a pointer to x, relying on glm laying the components out one
// after another. For other kinds the size stays 0, so the pointer is never read.
Resolved vectorMember(const FieldValue& from, std::string_view name, std::string_view where) {
    static constexpr std::string_view kNames[2] = {"xyzw", "rgba"};
    int size = 0;
    const float* values = nullptr;
    if (const auto* v2 = from.get<glm::vec2>()) {
        size = 2;
        values = &v2->x;
    } else if (const auto* v3 = from.get<glm::vec3>()) {
        size = 3;
        values = &v3->x;
    } else if (const auto* v4 = from.get<glm::vec4>()) {
        size = 4;
        values = &v4->x;
    }
    if (name.size() == 1) {
        for (const std::string_view letters : kNames) {
            const std::size_t index = letters.find(name[0]);
            // The letter's place in the set is the component's index and must lie within the
            // vector: `b` is index 2, which a vec3 has and a vec2 has not.
            if (index != std::string_view::npos && static_cast<int>(index) < size) {
                return success(FieldValue::of<float>(values[index]));
            }
        }
    }
    return failure(std::string(where) + " is " + kindPhrase(from.kind()) + "; it has no component \"" +
                   std::string(name) + "\"");
}

} // namespace

// Only names starting with i or o get "an", so a new kind starting with another vowel needs adding
// here. The kind's name must not be empty, since its first letter is read.
std::string kindPhrase(FieldValue::Kind kind) {
    const std::string_view name = engine::fieldKindName(kind);
    const bool vowel = name.front() == 'i' || name.front() == 'o';
    return (vowel ? "an " : "a ") + std::string(name);
}

// `GameManager.myAllLevels[2]` gives the class name GameManager, then a Member step myAllLevels
// and an Index step 2. Whether these exist is not asked here, so a well-formed path can still fail
// to resolve.
std::optional<FieldPath> parseFieldPath(std::string_view text, std::string& error) {
    FieldPath path;
    path.text = std::string(text);
    std::size_t at = 0;
    path.className = std::string(readIdentifier(text, at));
    if (path.className.empty()) {
        error = "a path starts with a component class name";
        return std::nullopt;
    }
    // Each round consumes one whole step starting at a dot or a bracket, so `at` moves forward
    // every time and the loop ends. A trailing dot is an error, since no name follows it.
    while (at < text.size()) {
        PathStep step;
        if (text[at] == '.') {
            ++at;
            step.name = std::string(readIdentifier(text, at));
            if (step.name.empty()) {
                error = "a field name must follow \".\"";
                return std::nullopt;
            }
        } else if (text[at] == '[') {
            if (!readBracket(text, at, step, error)) {
                return std::nullopt;
            }
        } else {
            error = "unexpected \"" + std::string(1, text[at]) + "\" in path \"" + std::string(text) + "\"";
            return std::nullopt;
        }
        path.steps.push_back(std::move(step));
    }
    return path;
}

// The class name must match exactly here, unlike in componentByClass, which also accepts a
// lower-case first letter.
engine::Component* findSingleComponent(const engine::Engine& engine, std::string_view className,
                                       std::string& error) {
    std::vector<engine::Component*> found;
    engine.forEachObject([&](engine::GameObject& object) {
        for (const auto& component : object.components()) {
            if (component->componentClass().name() == className) {
                found.push_back(component.get());
            }
        }
    });
    // A sole component is taken even when it is disabled or its object is inactive; activity only
    // breaks ties.
    if (found.size() == 1) {
        return found.front();
    }
    if (found.empty()) {
        error = "no live " + std::string(className) + " in the scene";
        return nullptr;
    }
    // Of three components with one active, that one is chosen. With two active, or none, the
    // choice stays ambiguous and the message reports how many were active.
    std::erase_if(found, [](const engine::Component* c) { return !c->isActiveAndEnabled(); });
    if (found.size() == 1) {
        return found.front();
    }
    error = "several " + std::string(className) + " components (" + std::to_string(found.size()) +
            " active); a path needs a single one";
    return nullptr;
}

// Handles one step for a value of whatever kind, and `where` serves only the messages. Members of
// objects and components are read from the scene at this moment, so resolving a path again gives
// fresh values.
Resolved stepInto(const FieldValue& from, const PathStep& step, std::string_view where) {
    const std::string at(where);
    // Comes before the switch so that each kind of step into an empty reference gives the same
    // message, and the cases below can count on a live object behind a reference.
    if (from.isReference() && !engine::referencedObject(from)) {
        return failure(at + " is empty (never set, or destroyed)");
    }
    switch (step.kind) {
    case PathStep::Kind::Member:
        // Components are asked first because a component reference also yields its object through
        // referencedObject; the other way round, the component's own fields would never be found.
        if (engine::Component* component = engine::referencedComponent(from)) {
            return componentMember(*component, step.name, at);
        }
        if (engine::GameObject* object = engine::referencedObject(from)) {
            if (std::optional<FieldValue> member = objectMember(*object, step.name)) {
                return success(std::move(*member));
            }
            return failure(at + " (object \"" + object->name() + "\") has no member or component \"" +
                           step.name + "\"");
        }
        if (const auto* list = from.get<FieldValue::List>()) {
            if (step.name == "length") {
                return success(FieldValue::of<int>(static_cast<int>(list->size())));
            }
            return failure(at + " is a list; it has only [index] and length");
        }
        if (from.kind() == Kind::Vec2 || from.kind() == Kind::Vec3 || from.kind() == Kind::Vec4) {
            return vectorMember(from, step.name, at);
        }
        return failure(at + " is " + kindPhrase(from.kind()) + "; it has no field \"" + step.name + "\"");
    case PathStep::Kind::Index: {
        const auto* list = from.get<FieldValue::List>();
        if (!list) {
            return failure(at + " is " + kindPhrase(from.kind()) + ", not a list");
        }
        // The parser has already refused negative indexes, so the cast to an unsigned type is
        // harmless and only the upper end needs a test. With 3 entries, index 2 passes and 3
        // fails.
        if (static_cast<std::size_t>(step.index) >= list->size()) {
            return failure(at + "[" + std::to_string(step.index) + "] is out of range (" +
                           std::to_string(list->size()) + " entries)");
        }
        return success((*list)[static_cast<std::size_t>(step.index)]);
    }
    case PathStep::Kind::Child: {
        // Accepts a component as well as an object, searching from the object the component sits
        // on.
        engine::GameObject* object = engine::referencedObject(from);
        if (!object) {
            return failure(at + " is " + kindPhrase(from.kind()) + "; only objects have children");
        }
        engine::GameObject* child = object->findChild(step.name);
        if (!child) {
            return failure(at + " (object \"" + object->name() + "\") has no descendant \"" + step.name +
                           "\"");
        }
        return success(objectValue(child));
    }
    }
    // Reached only by a kind outside the enumeration, as each case above returns.
    return failure("unknown path step");
}

// A path without steps succeeds with a reference to the component itself.
Resolved resolveFieldPath(const engine::Engine& engine, const FieldPath& path) {
    std::string error;
    engine::Component* start = findSingleComponent(engine, path.className, error);
    if (!start) {
        return failure(error);
    }
    Resolved current = success(componentValue(start));
    std::string where = path.className;
    for (const PathStep& step : path.steps) {
        // `where` still names the value being stepped from and grows only after success. For entry
        // 7 of a 3-entry list the message starts with the working part, as in
        // `GameManager.myAllLevels[7] is out of range (3 entries)`.
        current = stepInto(current.value, step, where);
        if (!current.ok()) {
            return current;
        }
        if (step.kind == PathStep::Kind::Member) {
            where += "." + step.name;
        } else if (step.kind == PathStep::Kind::Index) {
            where += "[" + std::to_string(step.index) + "]";
        } else {
            where += "[\"" + step.name + "\"]";
        }
    }
    return current;
}

} // namespace scenario
