/*
 * Makes the palette's materials: each call returns a new one, so renderers share a colour by
 * holding the same pointer, not by asking again.
 */
#include "content/palette.hpp"

namespace content {

MaterialPtr makeMaterial(std::string name, glm::vec4 colour) {
    auto material = std::make_shared<engine::Material>();
    material->name = std::move(name);
    material->mainColor = colour;
    return material;
}

MaterialPtr makeFacade(std::string name, glm::vec4 colour) {
    MaterialPtr material = makeMaterial(std::move(name), colour);
    material->pattern = engine::SurfacePattern::Facade;
    return material;
}

} // namespace content
