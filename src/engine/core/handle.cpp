/*
 * Hands out slots of one table, reusing freed ones, and bumps a slot's generation on both add and
 * remove so that old ids stop matching.
 */
#include "engine/core/handle.hpp"

namespace engine {

HandleId HandleTable::add(Entity* entity) {
    std::uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.entity = entity;
    ++slot.generation;
    // Generation 0 is kept for empty handles, so a wrapped count skips to 1.
    if (slot.generation == 0) {
        slot.generation = 1;
    }
    return {index, slot.generation};
}

void HandleTable::remove(HandleId id) {
    if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) {
        return;
    }
    Slot& slot = slots_[id.index];
    slot.entity = nullptr;
    ++slot.generation;
    free_.push_back(id.index);
}

} // namespace engine
