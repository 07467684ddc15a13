/*
 * Turns a component into a path of indices and follows such a path back. addressOf climbs from the
 * component's object to its root and componentAt walks down from the root, so both rely on the
 * same order of roots, children and components. When that order changes, an old address may lead
 * to another component, which the class name check notices only if the class differs.
 */
#include "engine/core/object_address.hpp"

#include "engine/core/engine.hpp"

#include <algorithm>

namespace engine {

ComponentAddress addressOf(const Engine& engine, const Component& component) {
    ComponentAddress address;
    const GameObject& object = component.gameObject();
    const auto& components = object.components();
    const auto own = std::find_if(components.begin(), components.end(),
                                  [&component](const auto& c) { return c.get() == &component; });
    address.componentIndex = static_cast<std::uint32_t>(own - components.begin());
    address.className = component.componentClass().name();
    // Indices are collected from the object upwards and reversed at the end: the second child of
    // the third root gives 1, 2 and then {2, 1}.
    for (const GameObject* step = &object; step; step = step->parent()) {
        std::uint32_t index = 0;
        if (const GameObject* parent = step->parent()) {
            while (&parent->child(index) != step) {
                ++index;
            }
        } else {
            std::uint32_t root = 0;
            engine.forEachRoot([&](GameObject& candidate) {
                if (&candidate == step) {
                    index = root;
                }
                ++root;
            });
        }
        address.objectPath.push_back(index);
    }
    std::reverse(address.objectPath.begin(), address.objectPath.end());
    return address;
}

Component* componentAt(const Engine& engine, const ComponentAddress& address) {
    if (address.objectPath.empty()) {
        return nullptr;
    }
    GameObject* object = nullptr;
    std::uint32_t root = 0;
    engine.forEachRoot([&](GameObject& candidate) {
        if (root++ == address.objectPath.front()) {
            object = &candidate;
        }
    });
    // An index past the last child sets object to null, which ends the loop and leads to the null
    // return below.
    for (std::size_t level = 1; object && level < address.objectPath.size(); ++level) {
        const std::uint32_t index = address.objectPath[level];
        object = index < object->childCount() ? &object->child(index) : nullptr;
    }
    if (!object || address.componentIndex >= object->components().size()) {
        return nullptr;
    }
    Component& component = *object->components()[address.componentIndex];
    return component.componentClass().name() == address.className ? &component : nullptr;
}

} // namespace engine
