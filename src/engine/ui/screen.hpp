#pragma once
// The size in pixels of the screen the UI is laid out on. The window sets it at start and on every
// resize; tests set it freely; a headless run keeps 1920x1080. Reached through engine.system<Screen>().
#include "engine/core/engine_system.hpp"

#include <cstdint>

namespace engine {

class Engine;

class Screen final : public EngineSystem {
public:
    explicit Screen(Engine& engine);

    int width() const { return width_; }   // pixels, typically 1920
    int height() const { return height_; } // pixels, typically 1080
    // A size below 1 pixel on either side is refused with a warning.
    void setSize(int width, int height);
    // Grows on every change of the size; layouts compare it to notice a resize.
    std::uint64_t generation() const { return generation_; }

private:
    int width_ = 1920;
    int height_ = 1080;
    std::uint64_t generation_ = 1;
};

} // namespace engine
