/*
 * Carries contact points from physics callbacks to subscribers through one static event shared by
 * all detectors. Both collision callbacks go through report, which forwards the first contact
 * point. Each subscription is tied to an owner component, and entries whose owner is gone are
 * skipped and later swept out.
 */
#include "drone/spark_collision_detection.hpp"

#include <algorithm>

SparkCollisionEvent SparkCollisionDetection::CollisionDetected;

SparkCollisionEvent::HandlerId SparkCollisionEvent::add(engine::Component& owner,
                                                        SparkCollisionDetectionEventHandler handler) {
    dropOrphans();
    // The id is incremented before use, so the first one is 1 and 0 stays free to mean no
    // subscription.
    entries_.push_back({++nextId_, engine::Ref<engine::Component>(owner), std::move(handler)});
    return entries_.back().id;
}

void SparkCollisionEvent::remove(HandlerId id) {
    std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
}

// Entries with a destroyed owner do not count, even while they are still stored.
bool SparkCollisionEvent::empty() const {
    return std::none_of(entries_.begin(), entries_.end(),
                        [](const Entry& entry) { return bool(entry.owner); });
}

void SparkCollisionEvent::invoke(const engine::ContactPoint& contact) {
    // Ids are collected first and looked up again before each call, since a handler may change
    // entries_ and invalidate iterators. A handler added during the call waits for the next
    // invoke; one removed before its turn is skipped.
    std::vector<HandlerId> due;
    due.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        due.push_back(entry.id);
    }
    for (HandlerId id : due) {
        const auto found = std::find_if(entries_.begin(), entries_.end(),
                                        [id](const Entry& entry) { return entry.id == id; });
        if (found == entries_.end() || !found->owner) {
            continue;
        }
        // A copy: the handler may remove itself, and with it the entry.
        const SparkCollisionDetectionEventHandler handler = found->handler;
        handler(contact);
    }
    dropOrphans();
}

void SparkCollisionEvent::dropOrphans() {
    std::erase_if(entries_, [](const Entry& entry) { return !entry.owner; });
}

void SparkCollisionDetection::onCollisionEnter(const engine::Collision& collision) {
    report(collision);
}

void SparkCollisionDetection::onCollisionStay(const engine::Collision& collision) {
    report(collision);
}

void SparkCollisionDetection::report(const engine::Collision& collision) {
    // The contacts check also guards front(), which must not be called on an empty list.
    if (CollisionDetected.empty() || collision.contacts.empty()) {
        return;
    }
    CollisionDetected.invoke(collision.contacts.front());
}
