#pragma once
// Small helpers that keep the scene builders reading like the authored scene: an object under a parent,
// a visible primitive, a collider, a kinematic body.
#include "content/palette.hpp"
#include "engine/core/engine.hpp"
#include "engine/effects/mesh_renderer.hpp"

#include <glm/glm.hpp>
#include <string>

namespace engine {
class BoxCollider;
class Rigidbody;
} // namespace engine

namespace content {

// A new object under `parent` at a local position, inactive when `active` is false.
engine::GameObject& makeChild(engine::Engine& engine, engine::GameObject& parent, std::string name,
                              glm::vec3 localPosition = glm::vec3(0.0f), bool active = true);

// A visible primitive under `parent`: the shape sized by `scale` (a unit box at scale 1, a plane 10 m
// across), turned by local Euler angles in degrees.
engine::GameObject& makeMesh(engine::Engine& engine, engine::GameObject& parent, std::string name,
                             engine::MeshShape shape, const MaterialPtr& material, glm::vec3 localPosition,
                             glm::vec3 scale, glm::vec3 eulerDegrees = glm::vec3(0.0f));

// A box collider of `size` metres (in the object's unscaled local space) centred at `center`.
engine::BoxCollider& addBox(engine::GameObject& object, glm::vec3 size, glm::vec3 center = glm::vec3(0.0f),
                            bool trigger = false);

// A body moved only from code (tweens, the traffic network); it pushes dynamic bodies and lets
// triggers and contacts see its colliders.
engine::Rigidbody& addKinematicBody(engine::GameObject& object);

// Sets the layer of an object and of everything below it.
void setLayerRecursively(engine::GameObject& object, int layer);

} // namespace content
