#pragma once
// Helpers for the authored lists of the city: a bounds-checked lookup and the draw of an index that
// differs from the previous one.
#include "engine/core/handle.hpp"
#include "engine/math/random.hpp"

#include <string_view>
#include <vector>

// The entry at `index`, or nullptr when the index is outside the list or the entry is gone.
template <class T> T* entryAt(const std::vector<engine::Ref<T>>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return nullptr;
    }
    return list[static_cast<std::size_t>(index)].get();
}

// An index in [0, count) other than `previous`, drawn again until it differs. With a single entry that
// equals `previous` no other index exists: that entry is taken and a warning names `what`. With no
// entries at all the answer is -1 (and a warning).
int drawIndexOtherThan(engine::Random& random, int count, int previous, std::string_view what);
