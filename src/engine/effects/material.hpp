#pragma once
// Surface settings shared by every renderer that references the material: change its colour once and
// all of them draw in the new colour (a car body and its doors, say). Hold it by shared_ptr.
#include <glm/glm.hpp>
#include <string>

namespace engine {

// How the renderer dresses a surface beyond its colour.
enum class SurfacePattern {
    Plain,
    Facade, // a building's walls: rows of windows above a darker base (boxes only)
};

struct Material {
    std::string name;
    glm::vec4 mainColor{1.0f}; // red, green, blue, alpha, each 0..1; alpha below 1 draws see-through
    SurfacePattern pattern = SurfacePattern::Plain;
};

} // namespace engine
