#include "content/palette.hpp"

namespace content {

MaterialPtr makeMaterial(std::string name, glm::vec4 colour) {
    auto material = std::make_shared<engine::Material>();
    material->name = std::move(name);
    material->mainColor = colour;
    return material;
}

} // namespace content
