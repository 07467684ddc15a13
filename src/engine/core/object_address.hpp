#pragma once
// Where a component sits in the scene, as a path of child indices from the roots and its place on its
// object. The same scene built the same way gives the same address, in any process, so recordings name
// the components that tools call by their address; handles are process-wide and would not match.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Component;
class Engine;

struct ComponentAddress {
    std::vector<std::uint32_t> objectPath; // root index, then child index per level
    std::uint32_t componentIndex = 0;      // in the object's component list
    std::string className;                 // checked when the address is followed

    friend bool operator==(const ComponentAddress&, const ComponentAddress&) = default;
};

ComponentAddress addressOf(const Engine& engine, const Component& component);
// The component at the address, or nullptr when there is none or it is of another class.
Component* componentAt(const Engine& engine, const ComponentAddress& address);

} // namespace engine
