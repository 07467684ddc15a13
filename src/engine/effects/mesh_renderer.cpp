#include "engine/effects/mesh_renderer.hpp"

namespace engine {

glm::vec4 MeshRenderer::color() const {
    return material ? material->mainColor : kDefaultColor;
}

bool MeshRenderer::drawn() const {
    return visible && isActiveAndEnabled();
}

} // namespace engine
