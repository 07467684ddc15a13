#pragma once
// Text views of a running scene for the developer inspector and for tools: the object tree, an
// object's members and components, a component's fields, and writing a field from a literal. Values
// read as fieldValueText prints them (engine/core/fields.hpp); literals as scripts write them.
#include "engine/core/engine.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace scenario {

// One line per object, depth first, indented two spaces per level:
//   Drone0_Patrol [inactive] (tag "Player", layer 8): Rigidbody, DroneMovement, DroneProperties
// The tag and layer show only when they are not "Untagged" and 0. A negative depth shows every level.
std::string objectTreeText(const engine::Engine& engine, int maxDepth = -1);
std::string objectTreeText(const engine::GameObject& root, int maxDepth = -1);

struct FieldLine {
    std::string name;
    std::string value; // fieldValueText
    bool writable = false;
};

// The fields of the component's class table, in their order.
std::vector<FieldLine> componentFields(const engine::Component& component);
// "ClassName" then "  name = value" per field (read-only ones marked "(read-only)").
std::string componentText(const engine::Component& component);
// The object's own members (name, tag, layer, active, activeInHierarchy, position, localPosition,
// localEulerAngles, localScale, children) and then componentText of each of its components.
std::string objectText(const engine::GameObject& object);

// Writes a literal ("true", "3", "0.5", "\"text\"", "(1, 2, 3)", "none") into a field. False with
// `error` set for an unknown or read-only field, a malformed literal, or a value that does not fit.
bool setFieldFromText(engine::Component& component, std::string_view field, std::string_view literal,
                      std::string& error);

} // namespace scenario
