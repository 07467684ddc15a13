#pragma once
// A component lookup by exact class for the UI's per-frame walks: a pointer comparison instead of the
// dynamic_cast of GameObject::getComponent, which dominates a walk over hundreds of elements. Unlike
// getComponent it still finds a component whose destruction is pending until the end of the frame.
#include "engine/core/component.hpp"

#include <type_traits>

namespace engine {

template <class T> T* exactComponent(const GameObject& object) {
    static_assert(std::is_final_v<T>, "an exact-class lookup would miss subclasses");
    const ComponentClass& wanted = componentClassOf<T>();
    for (const auto& component : object.components()) {
        if (&component->componentClass() == &wanted) {
            return static_cast<T*>(component.get());
        }
    }
    return nullptr;
}

// The component as a T when it is exactly of class T, else nullptr.
template <class T> T* exactComponentCast(Component* component) {
    static_assert(std::is_final_v<T>, "an exact-class cast would miss subclasses");
    return component && &component->componentClass() == &componentClassOf<T>() ? static_cast<T*>(component)
                                                                               : nullptr;
}

} // namespace engine
