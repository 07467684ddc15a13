/*
 * Turns field values into text for tools and moves between handles, references and their targets.
 * fieldValueText picks the format by kind and calls itself for list elements, while the reference
 * functions resolve a target at the moment of the call, so one that has been destroyed reads as
 * empty.
 */
#include "engine/core/fields.hpp"

#include "engine/core/charconv.hpp"
#include "engine/core/component.hpp"

#include <charconv>

namespace engine {
namespace {

std::string floatText(float value) {
    if (value == 0.0f) {
        value = 0.0f; // -0 reads as 0
    }
    char buffer[32];
    const auto [end, code] = engine::toChars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, code == std::errc() ? end : buffer);
    // Keeps floats recognisable as floats: 1 prints as 1.0.
    if (text.find_first_of(".eEn") == std::string::npos) {
        // Exponent forms hold an e, and words such as inf and nan hold an n, so they get no
        // suffix.
        text += ".0";
    }
    return text;
}

// Escapes only quotes and backslashes: a"b becomes "a\"b". Line breaks pass through unchanged.
std::string quoted(std::string_view text) {
    std::string result = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            result += '\\';
        }
        result += c;
    }
    result += '"';
    return result;
}

template <int N> std::string vectorText(const glm::vec<N, float>& vector) {
    std::string text = "(";
    for (int i = 0; i < N; ++i) {
        text += (i ? ", " : "") + floatText(vector[i]);
    }
    return text + ")";
}

} // namespace

// kind() is the index of the variant, so within a case get() of the matching type is not null and
// can be dereferenced. References are the exception: they are resolved first, and their target may
// be null.
std::string fieldValueText(const FieldValue& value) {
    switch (value.kind()) {
    case FieldValue::Kind::None:
        return "none";
    case FieldValue::Kind::Bool:
        return *value.get<bool>() ? "true" : "false";
    case FieldValue::Kind::Int:
        return std::to_string(*value.get<int>());
    case FieldValue::Kind::Float:
        return floatText(*value.get<float>());
    case FieldValue::Kind::String:
        return quoted(*value.get<std::string>());
    case FieldValue::Kind::Vec2:
        return vectorText(*value.get<glm::vec2>());
    case FieldValue::Kind::Vec3:
        return vectorText(*value.get<glm::vec3>());
    case FieldValue::Kind::Vec4:
        return vectorText(*value.get<glm::vec4>());
    case FieldValue::Kind::Object: {
        const GameObject* object = referencedObject(value);
        return object ? "object " + quoted(object->name()) : "none";
    }
    case FieldValue::Kind::Component: {
        const Component* component = referencedComponent(value);
        return component
                   ? component->componentClass().name() + " on " + quoted(component->gameObject().name())
                   : "none";
    }
    case FieldValue::Kind::List: {
        std::string text = "[";
        const FieldValue::List& list = *value.get<FieldValue::List>();
        for (std::size_t i = 0; i < list.size(); ++i) {
            text += (i ? ", " : "") + fieldValueText(list[i]);
        }
        return text + "]";
    }
    }
    // Reached only by a kind outside the enumerators.
    return "none";
}

std::string_view fieldKindName(FieldValue::Kind kind) {
    switch (kind) {
    case FieldValue::Kind::None:
        return "none";
    case FieldValue::Kind::Bool:
        return "bool";
    case FieldValue::Kind::Int:
        return "int";
    case FieldValue::Kind::Float:
        return "float";
    case FieldValue::Kind::String:
        return "string";
    case FieldValue::Kind::Vec2:
        return "vec2";
    case FieldValue::Kind::Vec3:
        return "vec3";
    case FieldValue::Kind::Vec4:
        return "vec4";
    case FieldValue::Kind::Object:
        return "object";
    case FieldValue::Kind::Component:
        return "component";
    case FieldValue::Kind::List:
        return "list";
    }
    return "none";
}

// The type of the entity decides, not the flag: the id of a live component gives a component
// reference even when object is true. The flag only picks the kind of the empty reference.
FieldValue referenceValue(HandleId id, bool object) {
    Entity* entity = HandleTable::find(id);
    // A dynamic_cast of null gives null, so an id without an entity falls through to the empty
    // reference.
    if (auto* target = dynamic_cast<GameObject*>(entity)) {
        return FieldValue::of<Ref<GameObject>>(target);
    }
    if (auto* target = dynamic_cast<Component*>(entity)) {
        return FieldValue::of<Ref<Component>>(target);
    }
    return object ? FieldValue::of<Ref<GameObject>>() : FieldValue::of<Ref<Component>>();
}

GameObject* referencedObject(const FieldValue& value) {
    if (const Ref<GameObject>* object = value.get<Ref<GameObject>>()) {
        return object->get();
    }
    if (const Ref<Component>* component = value.get<Ref<Component>>()) {
        // The component may be gone although the reference was once set, so it is checked before
        // its object is asked for.
        Component* target = component->get();
        return target ? &target->gameObject() : nullptr;
    }
    return nullptr;
}

// An object reference gives nullptr; the object's components are not searched.
Component* referencedComponent(const FieldValue& value) {
    const Ref<Component>* component = value.get<Ref<Component>>();
    return component ? component->get() : nullptr;
}

} // namespace engine
