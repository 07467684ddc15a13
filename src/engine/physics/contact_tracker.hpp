#pragma once
// Trigger and collision events from Bullet's contact manifolds: after each step it gathers the touching
// pairs of colliders, compares them with the previous step's and delivers enter, stay and exit callbacks.
// Gathering comes first and delivery after, so callbacks run outside Bullet and may change anything.
#include "engine/core/handle.hpp"
#include "engine/physics/collision.hpp"

#include <compare>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

class btCollisionDispatcher;

namespace engine {
class Collider;
}

namespace engine::physics_detail {

// Largest separation at which two solid colliders still count as touching, metres.
inline constexpr float kContactOffset = 0.01f;

class ContactTracker {
public:
    // After a step: the pairs that touch now, and the events against the last step's pairs.
    void collect(btCollisionDispatcher& dispatcher);
    // Delivers the events of the last collect.
    void deliver();
    // `collider` leaves the world: its pairs end now and, with `notify`, both sides hear of it at once, or
    // right after the event being delivered when it happens inside a callback.
    void removeCollider(const Collider& collider, bool notify);
    // Forgets every pair without telling anyone (scene unloading).
    void clear();

private:
    struct Key {
        std::uint64_t lo = 0; // creation order of the older collider
        std::uint64_t hi = 0;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    struct Hit {
        Key key;
        Ref<Collider> lo;
        Ref<Collider> hi;
    };
    struct Sample {
        Hit hit;
        std::uint32_t order = 0;
        glm::vec3 pointOnLo{0.0f};
        glm::vec3 pointOnHi{0.0f};
        glm::vec3 normalToLo{0.0f};
        float impulse = 0.0f;
        float separation = 0.0f;
    };
    struct Pair {
        Hit hit;
        bool entered = false; // its enter has been delivered
        bool removed = false; // ended early by removeCollider
    };
    enum class EventType { TriggerEnter, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };
    struct Event {
        EventType type;
        Hit hit;
        std::uint32_t firstSample = 0;
        std::uint32_t sampleCount = 0;
    };

    void mergeTriggers();
    void mergeContacts();
    static Pair* findLive(std::vector<Pair>& pairs, const Key& key);
    void deliverEvent(const Event& event);
    void deliverTrigger(const Event& event, bool enter);
    void deliverContact(const Event& event, EventType type, Collision& collision);
    void deliverDeferredExits();
    void fillCollision(Collision& collision, const Event& event, bool forLo) const;

    std::vector<Hit> triggerHits_;
    std::vector<Sample> samples_;
    std::vector<Pair> triggers_;
    std::vector<Pair> contacts_;
    std::vector<Pair> nextPairs_;
    std::vector<Event> events_;
    std::vector<Event> deferredExits_;
    int delivering_ = 0;
    Collision collision_;
};

} // namespace engine::physics_detail
