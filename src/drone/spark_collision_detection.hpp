#pragma once
// Reports the drone's scrapes: on every physics step in which its collider touches another collider
// (the first step of the contact included, once per touching collider) it passes the contact's first
// point to every handler of the static event CollisionDetected. Without handlers it does nothing.
#include "engine/core/component.hpp"
#include "engine/physics/collision.hpp"

#include <cstdint>
#include <functional>
#include <vector>

using SparkCollisionDetectionEventHandler = std::function<void(const engine::ContactPoint&)>;

// Handlers called in the order added. A handler added with an owner is dropped once the owner is
// destroyed, so a component that never unsubscribed is never called after its end.
class SparkCollisionEvent {
public:
    using HandlerId = std::uint64_t; // 0 names none

    HandlerId add(engine::Component& owner, SparkCollisionDetectionEventHandler handler);
    // Unknown or already removed ids are ignored.
    void remove(HandlerId id);
    bool empty() const;
    // Handlers may add or remove handlers while they are called.
    void invoke(const engine::ContactPoint& contact);

private:
    struct Entry {
        HandlerId id = 0;
        engine::Ref<engine::Component> owner;
        SparkCollisionDetectionEventHandler handler;
    };
    void dropOrphans();

    std::vector<Entry> entries_;
    HandlerId nextId_ = 0;
};

class SparkCollisionDetection : public engine::Component {
public:
    static SparkCollisionEvent CollisionDetected;

    void onCollisionEnter(const engine::Collision& collision) override;
    void onCollisionStay(const engine::Collision& collision) override;

private:
    static void report(const engine::Collision& collision);
};
