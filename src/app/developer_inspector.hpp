#pragma once
// The developer inspector (F1 in the window): the live object tree, and the selected object's members,
// components and fields, read through the components' field tables.
#include "engine/core/handle.hpp"

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace app {

class DeveloperInspector {
public:
    bool open() const { return open_; }
    void toggle() { open_ = !open_; }
    // Draws the inspector's ImGui windows; call inside the renderer's developer panels.
    void draw(engine::Engine& engine);

private:
    void drawTree(engine::GameObject& object);

    bool open_ = false;
    engine::Ref<engine::GameObject> selected_;
};

} // namespace app
