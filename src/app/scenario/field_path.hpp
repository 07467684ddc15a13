#pragma once
// Paths to values in a running scene, as scripts and tools write them:
//
//   GameManager.myAllLevels[2]
//   UIManager.blinkAnim.image.raycastTarget
//   GameManager.myDronePropertiesScript[0].mainScanner.localEulerAngles.x
//
// A path starts at a component class and names the single live component of that class (see
// findSingleComponent). Each step then goes into what the value so far holds:
// - on a component: a field of its class's table; else `gameObject` / `transform` (its object),
//   `enabled`; else a member of its object (below);
// - on an object: `name`, `tag`, `layer`, `active` (its own flag), `activeInHierarchy`, `position`,
//   `localPosition`, `eulerAngles`, `localEulerAngles`, `localScale`, `parent`, `childCount`,
//   `gameObject` and `transform` (itself); else a component on it named by its class, the first letter
//   in either case (`image` finds the Image);
// - `["Child/Path"]` on an object or component: a descendant of the object by names;
// - `[i]` on a list: its entry i; `length` on a list: its number of entries;
// - `x`, `y`, `z`, `w` (or `r`, `g`, `b`, `a`) on a vector: one component.
// Transforms are not components: a field that holds a transform holds its object, and the transform's
// values are members of that object.
#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

struct PathStep {
    enum class Kind { Member, Index, Child };
    Kind kind = Kind::Member;
    std::string name; // Member: the member; Child: the descendant's path of names
    int index = 0;    // Index
};

struct FieldPath {
    std::string className; // "GameManager"
    std::vector<PathStep> steps;
    std::string text; // as written

    friend bool operator==(const FieldPath&, const FieldPath&) = default;
};

// Parses a path; nullopt with `error` set when it is malformed.
std::optional<FieldPath> parseFieldPath(std::string_view text, std::string& error);

// A value found by a path, or the reason none was.
struct Resolved {
    engine::FieldValue value;
    std::string error; // empty on success

    bool ok() const { return error.empty(); }
};

// The live component of a class by its name: the only one; or, among several, the only one on an
// active object and enabled. Nullptr with `error` set when there is none or no single one.
engine::Component* findSingleComponent(const engine::Engine& engine, std::string_view className,
                                       std::string& error);

Resolved resolveFieldPath(const engine::Engine& engine, const FieldPath& path);

// "an int", "a vec3", "an object", ... for messages.
std::string kindPhrase(engine::FieldValue::Kind kind);

// One step from `from`; `where` names `from` in error messages.
Resolved stepInto(const engine::FieldValue& from, const PathStep& step, std::string_view where);

} // namespace scenario
