#pragma once
// Fields of component classes by name, for tools: the scenario runner reads them through paths and the
// inspector lists them as text. A class lists its fields in its `describe`, next to its operations:
//
//   c.field("totalTime", &MissionTimer::totalTime);                      // a member
//   c.field("isPlaying", [](const AudioSource& s) { return s.isPlaying(); }); // computed, read-only
//   c.field("volume", [](const AudioSource& s) { return s.volume(); },
//           [](AudioSource& s, float v) { s.setVolume(v); });               // computed, writable
//
// A field holds a bool, an integer or an enumeration (read as int), a float, a string, a glm vector of
// 2 to 4 floats, a Ref<T> to an object or a component, or a std::vector / std::array of those. Tools may
// write members, except references to components (T may be only forward-declared where the class is
// described, so a written component could not be checked against it).
#include "engine/core/handle.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Component;
class GameObject;

// A field's value as tools see it. Object and component references may be empty (never set, or their
// target was destroyed).
struct FieldValue {
    using List = std::vector<FieldValue>;
    // In the order of the alternatives of `value`.
    enum class Kind { None, Bool, Int, Float, String, Vec2, Vec3, Vec4, Object, Component, List };
    using Storage = std::variant<std::monostate, bool, int, float, std::string, glm::vec2, glm::vec3,
                                 glm::vec4, Ref<GameObject>, Ref<Component>, List>;

    Storage value;

    // Built in place: Ref alternatives must not be compared for convertibility while their classes are
    // incomplete.
    template <class T, class... Args> static FieldValue of(Args&&... args) {
        return {Storage(std::in_place_type<T>, std::forward<Args>(args)...)};
    }

    Kind kind() const { return static_cast<Kind>(value.index()); }
    template <class T> const T* get() const { return std::get_if<T>(&value); }
    bool isReference() const { return kind() == Kind::Object || kind() == Kind::Component; }
};

// "none", "true", "42", "0.3", "\"text\"", "(1, 2, 3)", "object \"Name\"", "Image on \"Name\"",
// "[a, b]"; an empty reference reads "none". Floats take the shortest form that reads back exactly.
std::string fieldValueText(const FieldValue& value);
// "bool", "int", "float", "string", "vec2", "vec3", "vec4", "object", "component", "list", "none".
std::string_view fieldKindName(FieldValue::Kind kind);

// The value of a reference by its handle: an object or a component as the entity is, else an empty
// reference (an object reference when `object`).
FieldValue referenceValue(HandleId id, bool object);
// The object a reference names (a component reference: its object), or nullptr when empty or no reference.
GameObject* referencedObject(const FieldValue& value);
// The component a component reference names, or nullptr.
Component* referencedComponent(const FieldValue& value);

// One named field of a component class.
struct Field {
    std::string name;
    std::function<FieldValue(const Component&)> read;
    // False when the value does not fit the field; empty for read-only fields.
    std::function<bool(Component&, const FieldValue&)> write;
};

namespace field_detail {

template <class T> struct RefTarget { static constexpr bool isRef = false; };
template <class T> struct RefTarget<Ref<T>> {
    static constexpr bool isRef = true;
    using Type = T;
};

template <class T> struct Sequence { static constexpr bool isSequence = false; };
template <class T, class A> struct Sequence<std::vector<T, A>> {
    static constexpr bool isSequence = true;
    static constexpr bool resizable = true;
    using Element = T;
};
template <class T, std::size_t N> struct Sequence<std::array<T, N>> {
    static constexpr bool isSequence = true;
    static constexpr bool resizable = false;
    using Element = T;
};

template <class T>
inline constexpr bool isVector =
    std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>;

template <class T> constexpr bool supported() {
    if constexpr (std::is_same_v<T, FieldValue> || std::is_same_v<T, bool> ||
                  std::is_same_v<T, std::string> || isVector<T> || std::is_enum_v<T> ||
                  std::is_arithmetic_v<T>) {
        return true;
    } else if constexpr (RefTarget<T>::isRef) {
        return true;
    } else if constexpr (Sequence<T>::isSequence) {
        return supported<typename Sequence<T>::Element>();
    } else {
        return false;
    }
}

// Tools may write a value of this type: references only to objects, since a component reference cannot be
// checked against a class that a describe function may know only by its forward declaration.
template <class T> constexpr bool writable() {
    if constexpr (RefTarget<T>::isRef) {
        return std::is_same_v<typename RefTarget<T>::Type, GameObject>;
    } else if constexpr (Sequence<T>::isSequence) {
        return writable<typename Sequence<T>::Element>();
    } else {
        return supported<T>();
    }
}

// The argument and result types of a getter or setter (a lambda or a function pointer).
template <class F> struct Callable : Callable<decltype(&F::operator())> {};
template <class L, class R, class A> struct Callable<R (L::*)(A) const> {
    using Result = R;
    using First = A;
};
template <class L, class R, class A, class B> struct Callable<R (L::*)(A, B) const> {
    using First = A;
    using Second = B;
};
template <class R, class A> struct Callable<R (*)(A)> {
    using Result = R;
    using First = A;
};
template <class R, class A, class B> struct Callable<R (*)(A, B)> {
    using First = A;
    using Second = B;
};

} // namespace field_detail

template <class T> FieldValue toFieldValue(const T& value) {
    using namespace field_detail;
    static_assert(supported<T>(),
                  "a field holds bool, numbers, enums, strings, glm vectors, Ref<T> or lists of them");
    if constexpr (std::is_same_v<T, FieldValue>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return FieldValue::of<bool>(value);
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        return FieldValue::of<int>(static_cast<int>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return FieldValue::of<float>(static_cast<float>(value));
    } else if constexpr (std::is_same_v<T, std::string> || isVector<T>) {
        return FieldValue::of<T>(value);
    } else if constexpr (RefTarget<T>::isRef) {
        // By handle, so a class known here only by its forward declaration still reads.
        return referenceValue(value.id(), std::is_same_v<typename RefTarget<T>::Type, GameObject>);
    } else {
        FieldValue::List list;
        list.reserve(value.size());
        for (const auto& element : value) {
            list.push_back(toFieldValue(element));
        }
        return FieldValue::of<FieldValue::List>(std::move(list));
    }
}

// Writes `value` into `out` when it fits: numbers convert between int and float (a float only into an
// integer when it is whole); an object reference takes an object or none.
template <class T> bool fromFieldValue(const FieldValue& value, T& out) {
    using namespace field_detail;
    static_assert(writable<T>(),
                  "tools write bools, numbers, enums, strings, glm vectors, Ref<GameObject> or lists");
    if constexpr (std::is_same_v<T, FieldValue>) {
        out = value;
        return true;
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || isVector<T>) {
        if (const T* typed = value.get<T>()) {
            out = *typed;
            return true;
        }
        return false;
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        if (const int* number = value.get<int>()) {
            out = static_cast<T>(*number);
            return true;
        }
        if (const float* number = value.get<float>();
            number && *number == static_cast<float>(static_cast<int>(*number))) {
            out = static_cast<T>(static_cast<int>(*number));
            return true;
        }
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (const float* number = value.get<float>()) {
            out = static_cast<T>(*number);
            return true;
        }
        if (const int* number = value.get<int>()) {
            out = static_cast<T>(*number);
            return true;
        }
        return false;
    } else if constexpr (RefTarget<T>::isRef) {
        if (value.kind() != FieldValue::Kind::None && value.kind() != FieldValue::Kind::Object) {
            return false;
        }
        out = referencedObject(value);
        return true;
    } else {
        const FieldValue::List* list = value.get<FieldValue::List>();
        if (!list) {
            return false;
        }
        T result{};
        if constexpr (Sequence<T>::resizable) {
            result.resize(list->size());
        } else if (list->size() != result.size()) {
            return false;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            typename Sequence<T>::Element element{};
            if (!fromFieldValue((*list)[i], element)) {
                return false;
            }
            result[i] = std::move(element);
        }
        out = std::move(result);
        return true;
    }
}

} // namespace engine
