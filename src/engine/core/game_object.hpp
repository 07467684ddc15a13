#pragma once
// A scene object: name, tag, physics layer, own active flag, transform, children and components.
// Objects belong to the engine (roots) or to their parent; hold them elsewhere through Ref<GameObject>.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/transform.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Engine;

class GameObject final : public Entity {
public:
    GameObject(Engine& engine, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    Engine& engine() const { return *engine_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    // Physics layer 0..31 (values outside are clamped).
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs onCreate (first time) and onEnable below; deactivation runs onDisable and ends
    // every routine hosted by the subtree's components.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    // Moves the object under `parent` (nullptr: to the roots). With `worldPositionStays` its world pose
    // is kept, else its local values are.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    // Grows whenever an object moves to another parent (or to the roots), in any engine: what is cached
    // about the hierarchy holds while it stays the same.
    static std::uint64_t reparentCount();
    std::size_t childCount() const { return children_.size(); }
    GameObject& child(std::size_t index) const { return *children_[index]; }
    // A descendant by path of names, "Body/Scanner"; nullptr when absent.
    GameObject* findChild(std::string_view path) const;

    template <class T, class... Args> T& addComponent(Args&&... args);
    template <class T> T* getComponent() const;
    // This object's or a descendant's; inactive ones only with `includeInactive`.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void getComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Destroys the object and its subtree at the end of the frame.
    void destroy();
    bool destroyPending() const { return destroyPending_; }
    // Kept across scene loads; moves the object to the roots.
    void setPersistent();
    bool persistent() const { return persistent_; }

private:
    friend class Engine;
    Component& attach(std::unique_ptr<Component> component, const ComponentClass& componentClass);

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool persistent_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args> T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    attach(std::move(component), componentClassOf<T>());
    return added;
}

template <class T> T* GameObject::getComponent() const {
    for (const auto& component : components_) {
        if (!component->destroyPending_) {
            if (auto* typed = componentCast<T>(*component)) {
                return typed;
            }
        }
    }
    return nullptr;
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* own = getComponent<T>()) {
        return own;
    }
    for (const auto& child : children_) {
        if (T* found = child->getComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    for (const auto& component : components_) {
        if (auto* typed = componentCast<T>(*component); typed && !component->destroyPending_) {
            found.push_back(typed);
        }
    }
    for (const auto& child : children_) {
        child->getComponentsInChildren<T>(found, includeInactive);
    }
}

template <class T> T* GameObject::getComponentInParent() const {
    for (const GameObject* object = this; object; object = object->parent_) {
        if (T* own = object->getComponent<T>()) {
            return own;
        }
    }
    return nullptr;
}

template <class T> T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

} // namespace engine
