#pragma once
// A component lookup by exact class for the UI's per-frame walks. Unlike getComponent it still finds a
// component whose destruction is pending until the end of the frame.
#include "engine/core/component.hpp"

#include <type_traits>

namespace engine {

template <class T> T* exactComponent(const GameObject& object) {
    static_assert(std::is_final_v<T>, "an exact-class lookup would miss subclasses");
    for (const auto& component : object.components()) {
        if (T* found = componentCast<T>(*component)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine
