/*
 * Collects picture requests, one per sprite name, a repeat taking over the earlier one's place in
 * the list.
 */
#include "engine/effects/object_pictures.hpp"

#include <algorithm>

namespace engine {

void ObjectPictures::request(PictureRequest picture) {
    // Even an identical repeat gets a fresh serial, so it counts as new.
    picture.serial = nextSerial_++;
    const auto same = std::find_if(requests_.begin(), requests_.end(),
                                   [&](const PictureRequest& r) { return r.sprite == picture.sprite; });
    if (same != requests_.end()) {
        *same = std::move(picture);
    } else {
        requests_.push_back(std::move(picture));
    }
}

} // namespace engine
