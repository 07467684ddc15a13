#pragma once
// Slots for a backend's voices with generation counts, so an id of a voice that ended never names a
// later one.
#include "engine/audio/audio_backend.hpp"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

template <class Voice> class VoiceTable {
public:
    VoiceId add(Voice voice) {
        std::uint32_t index = 0;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.voice.emplace(std::move(voice));
        return {index, slot.generation};
    }

    Voice* find(VoiceId id) { return const_cast<Voice*>(std::as_const(*this).find(id)); }
    const Voice* find(VoiceId id) const {
        if (id.index >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation && slot.voice ? &*slot.voice : nullptr;
    }

    // The voice, taken out of its slot; nullopt for a stale id.
    std::optional<Voice> remove(VoiceId id) {
        if (!find(id)) {
            return std::nullopt;
        }
        Slot& slot = slots_[id.index];
        std::optional<Voice> removed = std::move(slot.voice);
        slot.voice.reset();
        ++slot.generation;
        free_.push_back(id.index);
        return removed;
    }

    // Calls visit(id, voice) for every live voice; it may not add or remove voices.
    template <class Visit> void forEach(Visit visit) {
        for (std::uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].voice) {
                visit(VoiceId{i, slots_[i].generation}, *slots_[i].voice);
            }
        }
    }

    std::size_t size() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        std::optional<Voice> voice;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

} // namespace engine
