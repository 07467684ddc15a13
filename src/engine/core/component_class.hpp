#pragma once
// What the engine knows of a component class: its name, which callbacks it overrides (so components
// without callbacks are never visited), how to copy it, its operations by name and, for tools, its fields
// by name (engine/core/fields.hpp).
#include "engine/core/fields.hpp"
#include "engine/core/operation.hpp"

#include <concepts>
#include <cstdint>
#include <cxxabi.h>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Collider;
struct Collision;

enum CallbackBits : std::uint32_t {
    kOnCreate = 1u << 0,
    kOnEnable = 1u << 1,
    kOnDisable = 1u << 2,
    kOnStart = 1u << 3,
    kOnPhysicsStep = 1u << 4,
    kOnFrame = 1u << 5,
    kOnAfterFrame = 1u << 6,
    kOnTriggerEnter = 1u << 7,
    kOnTriggerExit = 1u << 8,
    kOnCollisionEnter = 1u << 9,
    kOnCollisionStay = 1u << 10,
    kOnCollisionExit = 1u << 11,
    kOnApplicationPause = 1u << 12,
    kOnDestroy = 1u << 13,
};

class ComponentClass;

// Filled by a component class's optional `static void describe(ClassBuilder&)`.
class ClassBuilder {
public:
    explicit ClassBuilder(ComponentClass& target) : target_(target) {}

    // Registers `function` (a member of the class or of one of its bases) under `name`.
    template <class C> void operation(std::string name, void (C::*function)());
    template <class C> void operation(std::string name, void (C::*function)(int));
    template <class C> void operation(std::string name, void (C::*function)(float));
    template <class C> void operation(std::string name, void (C::*function)(bool));
    // Anything else, e.g. starting a routine: `[](UIManager& m) { m.startRoutine(m.OnMissionWin()); }`.
    template <class C, class F>
    requires std::invocable<F, C&>
    void operation(std::string name, F function);

    // Registers a member (of the class or of one of its bases) as a field: `c.field("totalTime",
    // &MissionTimer::totalTime)`. Tools may read it, and write it unless it is const or refers to components.
    template <class C, class M>
    requires std::is_member_object_pointer_v<M C::*>
    void field(std::string name, M C::*member);
    // A computed field: `getter(const C&)` gives the value; read-only.
    template <class G>
    requires(!std::is_member_object_pointer_v<G>) void field(std::string name, G getter);
    // A computed field that tools may also write through `setter(C&, T)`.
    template <class G, class S> void field(std::string name, G getter, S setter);

    ComponentClass& target() { return target_; }

private:
    void add(std::string name, Operation operation);
    void addField(Field field);
    ComponentClass& target_;
};

class ComponentClass {
public:
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    ComponentClass(std::string name, std::uint32_t callbacks, Cloner cloner)
        : name_(std::move(name)), callbacks_(callbacks), cloner_(cloner) {}

    const std::string& name() const { return name_; }
    bool overrides(CallbackBits bit) const { return (callbacks_ & bit) != 0; }
    std::uint32_t callbacks() const { return callbacks_; }
    // nullptr when the class cannot be copied.
    Cloner cloner() const { return cloner_; }
    // nullptr for an unknown name.
    const Operation* findOperation(std::string_view name) const;
    const std::map<std::string, Operation, std::less<>>& operations() const { return operations_; }
    // nullptr for an unknown name.
    const Field* findField(std::string_view name) const;
    // In the order they were registered.
    const std::vector<Field>& fields() const { return fields_; }

    // Every class that has been used so far, by name (for tools).
    static const ComponentClass* findByName(std::string_view name);

private:
    friend class ClassBuilder;
    friend void registerComponentClass(ComponentClass&);
    std::string name_;
    std::uint32_t callbacks_;
    Cloner cloner_;
    std::map<std::string, Operation, std::less<>> operations_;
    std::vector<Field> fields_;
};

void registerComponentClass(ComponentClass& componentClass);

// The class's name without namespaces: its `static constexpr std::string_view typeName` if it has one.
std::string demangledClassName(const std::type_info& type);

template <class T>
concept HasTypeName = requires {
    std::string_view(T::typeName);
};
template <class T>
concept Describable = requires(ClassBuilder& builder) {
    T::describe(builder);
};

// Callbacks must be overridden in the public section of a component class.
template <class T> constexpr std::uint32_t overriddenCallbacks() {
    std::uint32_t bits = 0;
    auto test = [&bits](bool overridden, CallbackBits bit) {
        if (overridden) {
            bits |= bit;
        }
    };
    test(!std::is_same_v<decltype(&T::onCreate), void (Component::*)()>, kOnCreate);
    test(!std::is_same_v<decltype(&T::onEnable), void (Component::*)()>, kOnEnable);
    test(!std::is_same_v<decltype(&T::onDisable), void (Component::*)()>, kOnDisable);
    test(!std::is_same_v<decltype(&T::onStart), void (Component::*)()>, kOnStart);
    test(!std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>, kOnPhysicsStep);
    test(!std::is_same_v<decltype(&T::onFrame), void (Component::*)()>, kOnFrame);
    test(!std::is_same_v<decltype(&T::onAfterFrame), void (Component::*)()>, kOnAfterFrame);
    test(!std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(Collider&)>, kOnTriggerEnter);
    test(!std::is_same_v<decltype(&T::onTriggerExit), void (Component::*)(Collider&)>, kOnTriggerExit);
    test(!std::is_same_v<decltype(&T::onCollisionEnter), void (Component::*)(const Collision&)>,
         kOnCollisionEnter);
    test(!std::is_same_v<decltype(&T::onCollisionStay), void (Component::*)(const Collision&)>,
         kOnCollisionStay);
    test(!std::is_same_v<decltype(&T::onCollisionExit), void (Component::*)(const Collision&)>,
         kOnCollisionExit);
    test(!std::is_same_v<decltype(&T::onApplicationPause), void (Component::*)(bool)>, kOnApplicationPause);
    test(!std::is_same_v<decltype(&T::onDestroy), void (Component::*)()>, kOnDestroy);
    return bits;
}

namespace component_class_detail {

// Builds T's class and registers it; componentClassOf calls it once.
template <class T> const ComponentClass& buildComponentClass() {
    static ComponentClass instance = [] {
        std::string name;
        if constexpr (HasTypeName<T>) {
            name = std::string(T::typeName);
        } else {
            name = demangledClassName(typeid(T));
        }
        ComponentClass::Cloner cloner = nullptr;
        if constexpr (std::is_copy_constructible_v<T>) {
            cloner = [](const Component& original) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(original));
            };
        }
        ComponentClass built(std::move(name), overriddenCallbacks<T>(), cloner);
        if constexpr (Describable<T>) {
            ClassBuilder builder(built);
            T::describe(builder);
        }
        return built;
    }();
    registerComponentClass(instance);
    return instance;
}

} // namespace component_class_detail

// The one ComponentClass of T, built on first use. Small enough to inline to one guard check: the
// scene's and the UI's walks ask for classes on every object they pass, every frame.
template <class T> const ComponentClass& componentClassOf() {
    static const ComponentClass& instance = component_class_detail::buildComponentClass<T>();
    return instance;
}

template <class C> void ClassBuilder::operation(std::string name, void (C::*function)()) {
    add(std::move(name),
        [function](Component& c, const OperationArgument&) { (static_cast<C&>(c).*function)(); });
}

template <class C> void ClassBuilder::operation(std::string name, void (C::*function)(int)) {
    add(std::move(name), [function](Component& c, const OperationArgument& argument) {
        (static_cast<C&>(c).*function)(argumentAsInt(argument));
    });
}

template <class C> void ClassBuilder::operation(std::string name, void (C::*function)(float)) {
    add(std::move(name), [function](Component& c, const OperationArgument& argument) {
        (static_cast<C&>(c).*function)(argumentAsFloat(argument));
    });
}

template <class C> void ClassBuilder::operation(std::string name, void (C::*function)(bool)) {
    add(std::move(name), [function](Component& c, const OperationArgument& argument) {
        (static_cast<C&>(c).*function)(argumentAsInt(argument) != 0);
    });
}

template <class C, class F>
requires std::invocable<F, C&>
void ClassBuilder::operation(std::string name, F function) {
    add(std::move(name),
        [function](Component& c, const OperationArgument&) { function(static_cast<C&>(c)); });
}

template <class C, class M>
requires std::is_member_object_pointer_v<M C::*>
void ClassBuilder::field(std::string name, M C::*member) {
    Field added{std::move(name),
                [member](const Component& c) { return toFieldValue(static_cast<const C&>(c).*member); },
                nullptr};
    if constexpr (!std::is_const_v<M> && field_detail::writable<M>()) {
        added.write = [member](Component& c, const FieldValue& value) {
            return fromFieldValue(value, static_cast<C&>(c).*member);
        };
    }
    addField(std::move(added));
}

template <class G>
requires(!std::is_member_object_pointer_v<G>) void ClassBuilder::field(std::string name, G getter) {
    using C = std::remove_cvref_t<typename field_detail::Callable<G>::First>;
    addField({std::move(name),
              [getter](const Component& c) { return toFieldValue(getter(static_cast<const C&>(c))); },
              nullptr});
}

template <class G, class S> void ClassBuilder::field(std::string name, G getter, S setter) {
    using C = std::remove_cvref_t<typename field_detail::Callable<G>::First>;
    using Value = std::remove_cvref_t<typename field_detail::Callable<S>::Second>;
    addField({std::move(name),
              [getter](const Component& c) { return toFieldValue(getter(static_cast<const C&>(c))); },
              [setter](Component& c, const FieldValue& value) {
                  Value converted{};
                  if (!fromFieldValue(value, converted)) {
                      return false;
                  }
                  setter(static_cast<C&>(c), std::move(converted));
                  return true;
              }});
}

} // namespace engine
