/*
 * Creates child objects and attaches components to them, returning references so that the caller
 * can go on adjusting what was made. makeMesh builds on makeChild, while the other helpers work on
 * an object that exists already.
 */
#include "content/build_helpers.hpp"

#include "engine/math/math.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace content {

engine::GameObject& makeChild(engine::Engine& engine, engine::GameObject& parent, std::string name,
                              glm::vec3 localPosition, bool active) {
    engine::GameObject& object = engine.createObject(std::move(name), &parent);
    object.transform().setLocalPosition(localPosition);
    object.setActive(active);
    return object;
}

// Adds only the visible part; an object that should collide needs addBox as well. The scale set
// here also stretches that box: size (1, 1, 1) under scale (2, 3, 4) covers 2 by 3 by 4 metres.
engine::GameObject& makeMesh(engine::Engine& engine, engine::GameObject& parent, std::string name,
                             engine::MeshShape shape, const MaterialPtr& material, glm::vec3 localPosition,
                             glm::vec3 scale, glm::vec3 eulerDegrees) {
    engine::GameObject& object = makeChild(engine, parent, std::move(name), localPosition);
    object.transform().setLocalRotation(engine::quatFromEuler(eulerDegrees));
    object.transform().setLocalScale(scale);
    auto& renderer = object.addComponent<engine::MeshRenderer>();
    renderer.shape = shape;
    renderer.material = material;
    return object;
}

engine::BoxCollider& addBox(engine::GameObject& object, glm::vec3 size, glm::vec3 center, bool trigger) {
    auto& box = object.addComponent<engine::BoxCollider>();
    box.setSize(size);
    box.setCenter(center);
    box.setIsTrigger(trigger);
    return box;
}

engine::Rigidbody& addKinematicBody(engine::GameObject& object) {
    auto& body = object.addComponent<engine::Rigidbody>();
    body.setIsKinematic(true);
    body.setUseGravity(false);
    return body;
}

// Reaches only the children present at the time of the call, so call it once the whole subtree is
// built.
void setLayerRecursively(engine::GameObject& object, int layer) {
    object.setLayer(layer);
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        setLayerRecursively(object.child(i), layer);
    }
}

} // namespace content
