#pragma once
// Safe references to scene objects and components. Every object and component has a slot in one
// process-wide table with a generation count; a Ref<T> names slot and generation and reads empty once
// its target is destroyed. Generations only grow, so a Ref never aliases a later entity, not even one
// created by a later engine instance.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

struct HandleId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 never names a live entity
    friend bool operator==(HandleId, HandleId) = default;
};

class Entity;

class HandleTable {
public:
    static HandleId add(Entity* entity);
    static void remove(HandleId id);
    static Entity* find(HandleId id) {
        if (id.index >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.entity : nullptr;
    }
    // Number of live entities, for leak checks in tests and tools.
    static std::size_t liveCount() { return slots_.size() - free_.size(); }

private:
    struct Slot {
        Entity* entity = nullptr;
        std::uint32_t generation = 0;
    };
    static inline std::vector<Slot> slots_;
    static inline std::vector<std::uint32_t> free_;
};

// Base of everything a Ref can name. A copy is a new entity with a slot of its own.
class Entity {
public:
    Entity() : id_(HandleTable::add(this)) {}
    Entity(const Entity&) : id_(HandleTable::add(this)) {}
    Entity& operator=(const Entity&) { return *this; }
    virtual ~Entity() { HandleTable::remove(id_); }

    HandleId handleId() const { return id_; }

private:
    HandleId id_;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? target->handleId() : HandleId{}) {}
    Ref(T& target) : id_(target.handleId()) {}
    template <class U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Ref(const Ref<U>& other) : id_(other.id()) {}

    // The target, or nullptr once it is destroyed (or was never set).
    T* get() const { return static_cast<T*>(HandleTable::find(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { id_ = {}; }

    HandleId id() const { return id_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

private:
    HandleId id_;
};

} // namespace engine
