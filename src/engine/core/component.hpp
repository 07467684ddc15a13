#pragma once
// Base of every component. Override only the callbacks you need, in the public section: the engine
// visits a component only for the callbacks its class overrides.
//
// Order within a frame: pending onStart (creation order); zero or more physics steps (every
// onPhysicsStep, then the physics world, then trigger and collision callbacks); every onFrame;
// routines, delayed calls, tweens and animations; every onAfterFrame; end-of-frame destruction and
// scene load. onCreate runs once, when the component first exists on an object that is active in the
// hierarchy; onEnable/onDisable follow activation; onDestroy runs for created components only.
#include "engine/core/component_class.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/operation.hpp"
#include "engine/core/routine.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Entity {
public:
    Component() = default;
    // A copy takes the original's fields, not its place: it belongs to no object and has run nothing.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onPhysicsStep() {}
    virtual void onFrame() {}
    virtual void onAfterFrame() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onApplicationPause(bool) {}
    virtual void onDestroy() {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    const ComponentClass& componentClass() const { return *class_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and past onEnable.
    bool isActiveAndEnabled() const { return live_; }
    // Destroyed at the end of this frame.
    bool destroyPending() const { return destroyPending_; }

    template <class T> T* getComponent() const;

    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle routine);
    void stopAllRoutines();

    // Calls the operation `name` of this component after `delaySeconds` of game time.
    void invoke(std::string name, float delaySeconds);
    // Calls an operation now; an unknown name logs an error and gives false.
    bool callOperation(std::string_view name, const OperationArgument& argument = {});

    // Removes this component at the end of the frame.
    void destroy();

private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;

    GameObject* owner_ = nullptr;
    const ComponentClass* class_ = nullptr;
    std::uint64_t sequence_ = 0;
    int frameSlots_[3] = {-1, -1, -1};
    int routineCount_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool awakeQueued_ = false;
    bool destroyPending_ = false;
};

// `component` as a T, or null. A final T is told by its class alone, without the walk of the type tree
// a dynamic_cast makes: the scene and UI walks of every frame pay that on every object.
template <class T> T* componentCast(Component& component) {
    if constexpr (std::is_final_v<T>) {
        return &component.componentClass() == &componentClassOf<T>() ? static_cast<T*>(&component) : nullptr;
    } else {
        return dynamic_cast<T*>(&component);
    }
}

} // namespace engine

// Components and objects are used together; one include brings both.
#include "engine/core/game_object.hpp"
