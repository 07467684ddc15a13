/*
 * Answers drawing questions from current state: the colour is read from the shared material at
 * each call, so recolouring that material needs no notice to its renderers.
 */
#include "engine/effects/mesh_renderer.hpp"

namespace engine {

void MeshRenderer::describe(ClassBuilder& c) {
    c.field("shape", &MeshRenderer::shape);
    c.field("visible", &MeshRenderer::visible);
    c.field("smallProp", &MeshRenderer::smallProp);
    c.field("color", [](const MeshRenderer& r) { return r.color(); });
    c.field("drawn", [](const MeshRenderer& r) { return r.drawn(); });
}

glm::vec4 MeshRenderer::color() const {
    return material ? material->mainColor : kDefaultColor;
}

bool MeshRenderer::drawn() const {
    return visible && isActiveAndEnabled();
}

} // namespace engine
