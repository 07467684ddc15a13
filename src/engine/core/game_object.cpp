/*
 * Changes a scene object's state and its place in the hierarchy. Moves go through the engine,
 * which releases the object from its old owner and adopts it under the new one. Both setActive and
 * setParent end by handing the engine the object's effective activity, its own flag combined with
 * the parent's.
 */
#include "engine/core/game_object.hpp"

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"

#include <algorithm>

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    const int clamped = std::clamp(layer, 0, 31);
    // The clamped value is compared, so asking for 40 on layer 31 changes nothing and stamps
    // nothing.
    if (clamped != layer_) {
        layer_ = clamped;
        transform_.stampChange();
    }
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    engine_->propagateActivation(*this, active && parentActive);
}

namespace {
std::uint64_t reparents = 0;
} // namespace

std::uint64_t GameObject::reparentCount() {
    return reparents;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // The walk starts at the new parent itself, so making an object its own parent is refused too;
    // a loop in the parent chain would keep walks up it from ending.
    for (const GameObject* ancestor = parent; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == this) {
            log::error("Cannot move \"" + name_ + "\" under its own descendant \"" + parent->name_ + "\"");
            return;
        }
    }
    // Read before the move, while the world pose still comes from the old parent chain.
    const glm::vec3 worldPosition = transform_.position();
    const glm::quat worldRotation = transform_.rotation();
    const glm::vec3 worldScale = transform_.lossyScale();
    engine_->adopt(engine_->release(*this), parent);
    ++reparents;
    transform_.parentChanged();
    if (worldPositionStays) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
        const glm::vec3 parentScale = parent ? parent->transform_.lossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent of scale 4 gives local scale 0.5.
        transform_.setLocalScale(worldScale / parentScale);
    }
    if (parent) {
        persistent_ = false;
    }
    engine_->propagateActivation(*this, activeSelf_ && (parent ? parent->activeInHierarchy_ : true));
}

GameObject* GameObject::findChild(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // Only the first child with a matching name is followed, even if a later namesake holds the
    // rest of the path.
    for (const auto& child : children_) {
        if (child->name_ == first) {
            return slash == std::string_view::npos ? child.get() : child->findChild(path.substr(slash + 1));
        }
    }
    return nullptr;
}

void GameObject::destroy() {
    engine_->destroy(*this);
}

void GameObject::setPersistent() {
    if (parent_) {
        setParent(nullptr);
    }
    persistent_ = true;
}

Component& GameObject::attach(std::unique_ptr<Component> component, const ComponentClass& componentClass) {
    // The reference stays good after the pointer moves into the list, as the component itself
    // stays where it is.
    Component& attached = *component;
    attached.owner_ = this;
    attached.class_ = &componentClass;
    components_.push_back(std::move(component));
    engine_->attachComponent(attached);
    return attached;
}

} // namespace engine
