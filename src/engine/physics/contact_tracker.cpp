/*
 * Turns Bullet's contact points into enter, stay and exit callbacks. collect() gathers the
 * touching collider pairs of a step, sorts them by key and merges them with the pairs known
 * before, which gives the new pair lists and a list of events; deliver() then plays those events.
 * The pair lists stay sorted, as the merges and findLive() need. Callbacks may remove colliders
 * during delivery, so pairs are marked instead of erased and the exits this causes wait until the
 * current event is done.
 */
#include "engine/physics/contact_tracker.hpp"

#include "engine/physics/bullet_math.hpp"
#include "engine/physics/event_receivers.hpp"
#include "engine/physics/object_tag.hpp"

#include <algorithm>
#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

// Events refer to samples_ by index, so the samples have to stay as they are until deliver() has
// finished.
void ContactTracker::collect(btCollisionDispatcher& dispatcher) {
    triggerHits_.clear();
    samples_.clear();
    events_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const ObjectTag* tagA = tagOf(manifold->getBody0());
        const ObjectTag* tagB = tagOf(manifold->getBody1());
        if (!tagA || !tagB) {
            continue;
        }
        const bool trigger = tagA->isTrigger || tagB->isTrigger;
        // Solid pairs count as touching while up to kContactOffset apart; a pair with a trigger
        // needs a distance of zero or less.
        const float reach = trigger ? 0.0f : kContactOffset;
        for (int c = 0; c < manifold->getNumContacts(); ++c) {
            const btManifoldPoint& point = manifold->getContactPoint(c);
            if (point.getDistance() > reach) {
                continue;
            }
            // One body can carry several colliders, so the contact's index picks the one touched.
            // Pairs are therefore kept per collider, not per body.
            Collider* a = tagA->colliderAt(point.m_index0);
            Collider* b = tagB->colliderAt(point.m_index1);
            if (!a || !b || a == b) {
                continue;
            }
            // The older collider becomes lo whichever way round Bullet lists the two, so a pair
            // keeps one key from step to step: orders 7 and 3 give {3, 7} either way.
            const bool aIsLo = a->creationOrder() < b->creationOrder();
            Collider& lo = aIsLo ? *a : *b;
            Collider& hi = aIsLo ? *b : *a;
            const Hit hit{{lo.creationOrder(), hi.creationOrder()}, Ref<Collider>(lo), Ref<Collider>(hi)};
            if (trigger) {
                triggerHits_.push_back(hit);
                continue;
            }
            // Bullet's normal points from body 1 toward body 0.
            const glm::vec3 normalToA = toGlm(point.m_normalWorldOnB);
            const glm::vec3 onA = toGlm(point.getPositionWorldOnA());
            const glm::vec3 onB = toGlm(point.getPositionWorldOnB());
            Sample sample;
            sample.hit = hit;
            // std::sort does not keep equal keys in order, so this number preserves the order in
            // which a pair's contacts were gathered.
            sample.order = static_cast<std::uint32_t>(samples_.size());
            sample.pointOnLo = aIsLo ? onA : onB;
            sample.pointOnHi = aIsLo ? onB : onA;
            sample.normalToLo = aIsLo ? normalToA : -normalToA;
            sample.impulse = point.getAppliedImpulse();
            sample.separation = point.getDistance();
            samples_.push_back(sample);
        }
    }
    std::sort(triggerHits_.begin(), triggerHits_.end(),
              [](const Hit& a, const Hit& b) { return a.key < b.key; });
    // Several contact points of one pair give equal hits. unique() drops only neighbours, so the
    // sort has to come first.
    triggerHits_.erase(std::unique(triggerHits_.begin(), triggerHits_.end(),
                                   [](const Hit& a, const Hit& b) { return a.key == b.key; }),
                       triggerHits_.end());
    // Puts the samples of a pair side by side, so an event can name them by first index and count.
    std::sort(samples_.begin(), samples_.end(), [](const Sample& a, const Sample& b) {
        return a.hit.key != b.hit.key ? a.hit.key < b.hit.key : a.order < b.order;
    });
    mergeTriggers();
    mergeContacts();
}

// Walks both sorted lists together. Known pairs {1,2} and {3,4} against hits {3,4} and {5,6} give
// an exit for {1,2}, an enter for {5,6} and, if its enter was already delivered, nothing for
// {3,4}.
void ContactTracker::mergeTriggers() {
    nextPairs_.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < triggers_.size() || j < triggerHits_.size()) {
        // removeCollider() has already dealt with the exit of this pair, so it is dropped
        // silently. If the two still touch, the hit counts as a new pair.
        if (i < triggers_.size() && triggers_[i].removed) {
            ++i;
            continue;
        }
        const bool takeOld =
            j == triggerHits_.size() || (i < triggers_.size() && triggers_[i].hit.key < triggerHits_[j].key);
        const bool takeNew =
            i == triggers_.size() || (j < triggerHits_.size() && triggerHits_[j].key < triggers_[i].hit.key);
        if (takeOld) {
            events_.push_back({EventType::TriggerExit, triggers_[i].hit});
            ++i;
        } else if (takeNew) {
            nextPairs_.push_back({triggerHits_[j]});
            events_.push_back({EventType::TriggerEnter, triggerHits_[j]});
            ++j;
        } else {
            nextPairs_.push_back(triggers_[i]);
            // The pair was recorded earlier but its enter was not delivered, so it is queued
            // again.
            if (!triggers_[i].entered) {
                events_.push_back({EventType::TriggerEnter, triggers_[i].hit});
            }
            ++i;
            ++j;
        }
    }
    triggers_.swap(nextPairs_);
}

// Same walk as mergeTriggers(), but a pair that goes on touching gives a stay event each time, and
// enter and stay events carry their run of samples.
void ContactTracker::mergeContacts() {
    nextPairs_.clear();
    std::size_t i = 0;
    std::size_t s = 0;
    while (i < contacts_.size() || s < samples_.size()) {
        if (i < contacts_.size() && contacts_[i].removed) {
            ++i;
            continue;
        }
        // Samples s to end - 1 belong to one pair. With no samples left the run is empty and the
        // count is 0.
        std::size_t end = s;
        while (end < samples_.size() && samples_[end].hit.key == samples_[s].hit.key) {
            ++end;
        }
        const auto first = static_cast<std::uint32_t>(s);
        const auto count = static_cast<std::uint32_t>(end - s);
        const bool takeOld =
            s == samples_.size() || (i < contacts_.size() && contacts_[i].hit.key < samples_[s].hit.key);
        const bool takeNew =
            i == contacts_.size() || (s < samples_.size() && samples_[s].hit.key < contacts_[i].hit.key);
        if (takeOld) {
            events_.push_back({EventType::CollisionExit, contacts_[i].hit});
            // s stays where it is: its run belongs to a later key and is measured again on the
            // next pass.
            ++i;
        } else if (takeNew) {
            nextPairs_.push_back({samples_[s].hit});
            events_.push_back({EventType::CollisionEnter, samples_[s].hit, first, count});
            s = end;
        } else {
            nextPairs_.push_back(contacts_[i]);
            const EventType type =
                contacts_[i].entered ? EventType::CollisionStay : EventType::CollisionEnter;
            events_.push_back({type, contacts_[i].hit, first, count});
            ++i;
            s = end;
        }
    }
    contacts_.swap(nextPairs_);
}

// Binary search, so the pairs must be sorted by key. A pair marked as removed counts as missing,
// which stops its queued enter or stay events from being delivered.
ContactTracker::Pair* ContactTracker::findLive(std::vector<Pair>& pairs, const Key& key) {
    const auto found = std::lower_bound(pairs.begin(), pairs.end(), key,
                                        [](const Pair& pair, const Key& k) { return pair.hit.key < k; });
    if (found == pairs.end() || found->hit.key != key || found->removed) {
        return nullptr;
    }
    return &*found;
}

void ContactTracker::deliver() {
    // While this is above zero, a removeCollider() called from a callback queues its exits instead
    // of sending them in the middle of the current event.
    ++delivering_;
    for (const Event& event : events_) {
        deliverEvent(event);
        deliverDeferredExits();
    }
    --delivering_;
}

void ContactTracker::deliverEvent(const Event& event) {
    switch (event.type) {
    case EventType::TriggerEnter:
        deliverTrigger(event, true);
        break;
    case EventType::TriggerExit:
        deliverTrigger(event, false);
        break;
    default:
        // The shared member lets the contact vector reuse its storage from one event to the next.
        deliverContact(event, event.type, collision_);
        break;
    }
}

void ContactTracker::deliverDeferredExits() {
    // Exits caused by a callback follow the event it was handling; they may cause more.
    std::size_t next = 0;
    while (next < deferredExits_.size()) {
        // Taken by value, because a callback may append to the vector and move its elements.
        const Event exit = deferredExits_[next++];
        if (exit.type == EventType::TriggerExit) {
            deliverTrigger(exit, false);
        } else {
            Collision collision;
            deliverContact(exit, exit.type, collision);
        }
    }
    deferredExits_.clear();
}

void ContactTracker::deliverTrigger(const Event& event, bool enter) {
    Pair* pair = nullptr;
    if (enter) {
        pair = findLive(triggers_, event.hit.key);
        if (!pair) {
            return;
        }
        // Set before the callbacks run: if one of them removes a collider of this pair, the flag
        // is what makes its exit due.
        pair->entered = true;
    }
    const CallbackBits bit = enter ? kOnTriggerEnter : kOnTriggerExit;
    for (const bool loSide : {true, false}) {
        Collider* self = (loSide ? event.hit.lo : event.hit.hi).get();
        const Ref<Collider> otherRef = loSide ? event.hit.hi : event.hit.lo;
        // Tested for each side, since callbacks on the first side may have destroyed either
        // collider. The other one is looked up again before each component for the same reason.
        if (!self || !otherRef) {
            return;
        }
        forEachReceiver(*self, bit, [&](Component& component) {
            if (Collider* other = otherRef.get()) {
                if (enter) {
                    component.onTriggerEnter(*other);
                } else {
                    component.onTriggerExit(*other);
                }
            }
        });
    }
}

// Both colliders must be alive. An event without samples gives no contacts and a zero impulse.
void ContactTracker::fillCollision(Collision& collision, const Event& event, bool forLo) const {
    const Ref<Collider>& selfRef = forLo ? event.hit.lo : event.hit.hi;
    const Ref<Collider>& otherRef = forLo ? event.hit.hi : event.hit.lo;
    Collider& other = *otherRef.get();
    Rigidbody* otherBody = other.attachedRigidbody();
    collision.collider = otherRef;
    collision.rigidbody = Ref<Rigidbody>(otherBody);
    collision.gameObject = Ref<GameObject>(otherBody ? otherBody->gameObject() : other.gameObject());
    collision.contacts.clear();
    collision.impulse = glm::vec3(0.0f);
    for (std::uint32_t i = 0; i < event.sampleCount; ++i) {
        const Sample& sample = samples_[event.firstSample + i];
        ContactPoint contact;
        // Normals are stored toward lo and negated for hi. An impulse of 2 with a stored normal of
        // (0, 1, 0) becomes (0, 2, 0) for lo and (0, -2, 0) for hi.
        contact.normal = forLo ? sample.normalToLo : -sample.normalToLo;
        contact.point = forLo ? sample.pointOnHi : sample.pointOnLo;
        contact.impulse = contact.normal * sample.impulse;
        contact.separation = sample.separation;
        contact.thisCollider = selfRef;
        contact.otherCollider = otherRef;
        collision.impulse += contact.impulse;
        collision.contacts.push_back(contact);
    }
}

// Tells lo's components first, then hi's. Enter and stay need a live pair; exits skip that check,
// because their pair is already gone or marked as removed.
void ContactTracker::deliverContact(const Event& event, EventType type, Collision& collision) {
    Pair* pair = nullptr;
    if (type != EventType::CollisionExit) {
        pair = findLive(contacts_, event.hit.key);
        if (!pair) {
            return;
        }
        pair->entered = true;
    }
    const CallbackBits bit = type == EventType::CollisionEnter  ? kOnCollisionEnter
                             : type == EventType::CollisionStay ? kOnCollisionStay
                                                                : kOnCollisionExit;
    for (const bool loSide : {true, false}) {
        Collider* self = (loSide ? event.hit.lo : event.hit.hi).get();
        if (!self || !event.hit.lo || !event.hit.hi) {
            return;
        }
        // Filled for the first receiver only: most colliders have none.
        bool filled = false;
        forEachReceiver(*self, bit, [&](Component& component) {
            if (!filled) {
                fillCollision(collision, event, loSide);
                filled = true;
            }
            // An earlier receiver may have destroyed the other collider after the data was filled
            // in.
            if (!collision.collider) {
                return;
            }
            switch (type) {
            case EventType::CollisionEnter:
                component.onCollisionEnter(collision);
                break;
            case EventType::CollisionStay:
                component.onCollisionStay(collision);
                break;
            default:
                component.onCollisionExit(collision);
                break;
            }
        });
    }
}

// Ends the pairs this collider is part of. They are only marked here, and the next merge drops
// them. An exit is sent only if notify is set and the pair's enter was delivered, so components
// get no exit for a touch they never heard of.
void ContactTracker::removeCollider(const Collider& collider, bool notify) {
    const std::uint64_t order = collider.creationOrder();
    std::vector<Event> ended;
    auto end = [&](std::vector<Pair>& pairs, EventType type) {
        for (Pair& pair : pairs) {
            if (!pair.removed && (pair.hit.key.lo == order || pair.hit.key.hi == order)) {
                pair.removed = true;
                if (pair.entered && notify) {
                    ended.push_back({type, pair.hit});
                }
            }
        }
    };
    end(triggers_, EventType::TriggerExit);
    end(contacts_, EventType::CollisionExit);
    if (delivering_ > 0) {
        // deliver() sends these right after the event being handled.
        deferredExits_.insert(deferredExits_.end(), ended.begin(), ended.end());
        return;
    }
    // Raised here too, so that removals made by these exit callbacks are queued and sent by the
    // call below.
    ++delivering_;
    for (const Event& event : ended) {
        deliverEvent(event);
    }
    --delivering_;
    deliverDeferredExits();
}

// Forgets pairs and pending events without sending exits; colliders that still touch at the next
// collect() enter anew.
void ContactTracker::clear() {
    triggers_.clear();
    contacts_.clear();
    events_.clear();
    samples_.clear();
    triggerHits_.clear();
}

} // namespace engine::physics_detail
