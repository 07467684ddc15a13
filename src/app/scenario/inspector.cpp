/*
 * Turns live engine objects into text, and writes a single field back from text. Both tree
 * overloads feed the same recursive walk, while the detailed view of an object stacks its own
 * members on top of the text of each component, which in turn is built from the rows of its class
 * table. Printing and error messages share fieldValueText, so a value reads the same in both.
 * Nothing is kept between calls: each view reads the objects as they are at that moment.
 */
#include "app/scenario/inspector.hpp"

#include "app/scenario/script.hpp"
#include "engine/core/fields.hpp"

namespace scenario {
namespace {

using engine::FieldValue;

// Appends the object's own line first and then recurses into its children, all into one shared
// string, which gives the parent-before-child order. `depth` serves both as the indentation and as
// the count compared with the limit.
void appendTree(const engine::GameObject& object, int depth, int maxDepth, std::string& text) {
    text.append(static_cast<std::size_t>(depth) * 2, ' ');
    text += object.name();
    if (!object.activeSelf()) {
        text += " [inactive]";
    }
    const bool tagged = object.tag() != "Untagged";
    if (tagged || object.layer() != 0) {
        text += " (";
        if (tagged) {
            // The comma depends on the layer also being shown: tag "Player" on layer 8 gives (tag
            // "Player", layer 8), and on layer 0 just (tag "Player").
            text += "tag \"" + object.tag() + "\"" + (object.layer() != 0 ? ", " : "");
        }
        if (object.layer() != 0) {
            text += "layer " + std::to_string(object.layer());
        }
        text += ")";
    }
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        text += (i == 0 ? ": " : ", ") + components[i]->componentClass().name();
    }
    text += "\n";
    // Tested after the line is written, so a limit of 0 still prints the root alone and 1 adds its
    // direct children.
    if (maxDepth >= 0 && depth >= maxDepth) {
        return;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        appendTree(object.child(i), depth + 1, maxDepth, text);
    }
}

std::string line(const char* name, const FieldValue& value) {
    return "  " + std::string(name) + " = " + engine::fieldValueText(value) + "\n";
}

} // namespace

std::string objectTreeText(const engine::GameObject& root, int maxDepth) {
    std::string text;
    appendTree(root, 0, maxDepth, text);
    return text;
}

std::string objectTreeText(const engine::Engine& engine, int maxDepth) {
    std::string text;
    engine.forEachObject([&](engine::GameObject& object) {
        // Only parentless objects start a walk. Children are reached through their parent, so
        // without this test they would appear a second time at the left margin.
        if (!object.parent()) {
            appendTree(object, 0, maxDepth, text);
        }
    });
    return text;
}

std::vector<FieldLine> componentFields(const engine::Component& component) {
    std::vector<FieldLine> lines;
    for (const engine::Field& field : component.componentClass().fields()) {
        // A field without a write function is read-only; setFieldFromText refuses on the same
        // test.
        lines.push_back(
            {field.name, engine::fieldValueText(field.read(component)), static_cast<bool>(field.write)});
    }
    return lines;
}

std::string componentText(const engine::Component& component) {
    std::string text = component.componentClass().name() + (component.enabled() ? "" : " [disabled]") + "\n";
    for (const FieldLine& field : componentFields(component)) {
        text += "  " + field.name + " = " + field.value + (field.writable ? "" : " (read-only)") + "\n";
    }
    return text;
}

std::string objectText(const engine::GameObject& object) {
    const engine::Transform& transform = object.transform();
    std::string text = "object \"" + object.name() + "\"\n";
    text += line("tag", FieldValue::of<std::string>(object.tag()));
    text += line("layer", FieldValue::of<int>(object.layer()));
    text += line("active", FieldValue::of<bool>(object.activeSelf()));
    text += line("activeInHierarchy", FieldValue::of<bool>(object.activeInHierarchy()));
    text += line("position", FieldValue::of<glm::vec3>(transform.position()));
    text += line("localPosition", FieldValue::of<glm::vec3>(transform.localPosition()));
    text += line("localEulerAngles", FieldValue::of<glm::vec3>(transform.localEulerAngles()));
    text += line("localScale", FieldValue::of<glm::vec3>(transform.localScale()));
    text += line("childCount", FieldValue::of<int>(static_cast<int>(object.childCount())));
    for (const auto& component : object.components()) {
        text += componentText(*component);
    }
    return text;
}

bool setFieldFromText(engine::Component& component, std::string_view field, std::string_view literal,
                      std::string& error) {
    // Lookup, writability and parsing all come before the write, so a failure in any of them
    // leaves the component untouched. `error` is assigned only on failure; after a success it
    // still holds whatever the caller had in it.
    const engine::Field* found = component.componentClass().findField(field);
    if (!found) {
        error = component.componentClass().name() + " has no field \"" + std::string(field) + "\"";
        return false;
    }
    if (!found->write) {
        error = component.componentClass().name() + "." + std::string(field) + " is read-only";
        return false;
    }
    const std::optional<FieldValue> value = parseLiteral(literal);
    if (!value) {
        error = "\"" + std::string(literal) + "\" is not a value (true, 3, 0.5, \"text\", (1, 2, 3), none)";
        return false;
    }
    // The write function itself decides whether the value fits. The message prints the parsed
    // value, not the typed literal, which shows how the text was understood.
    if (!found->write(component, *value)) {
        error = engine::fieldValueText(*value) + " does not fit " + component.componentClass().name() + "." +
                std::string(field);
        return false;
    }
    return true;
}

} // namespace scenario
