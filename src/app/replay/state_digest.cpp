/*
 * Folds the whole observable state of a run into one 64-bit number. The visiting order is part of
 * the result: scene and clock first, then objects, then stored preferences, all fed into a single
 * running hash. Recorder and replay must therefore hash the same fields in the same order, and
 * changing either invalidates the digests in existing recordings.
 */
#include "app/replay/state_digest.hpp"

#include "app/replay/recording_format.hpp"

#include <glm/gtc/quaternion.hpp>
#include <variant>

namespace replay {
namespace {

// Hashes the value's raw bytes, so T must be a plain type without padding or pointers; a string
// has to go through addText().
template <class T> void addValue(Fnv1a& hash, const T& value) {
    hash.add(&value, sizeof value);
}

// The length goes in first so that neighbouring texts can't run together: "ab" then "c" differs
// from "a" then "bc".
void addText(Fnv1a& hash, std::string_view text) {
    addValue(hash, text.size());
    hash.add(text);
}

void addObject(Fnv1a& hash, const engine::GameObject& object) {
    addText(hash, object.name());
    addValue(hash, object.activeSelf());
    const engine::Transform& transform = object.transform();
    const glm::vec3 position = transform.localPosition();
    const glm::quat rotation = transform.localRotation();
    const glm::vec3 scale = transform.localScale();
    const float values[] = {position.x, position.y, position.z, rotation.w, rotation.x,
                            rotation.y, rotation.z, scale.x,    scale.y,    scale.z};
    addValue(hash, values);
    addValue(hash, object.components().size());
    for (const auto& component : object.components()) {
        addText(hash, component->componentClass().name());
        addValue(hash, component->enabled());
    }
    // The child count ties the flat sequence of objects to the tree's shape, so moving an object
    // to another parent shows even when the order of visits stays the same.
    addValue(hash, object.childCount());
}

} // namespace

std::uint64_t stateDigest(const engine::Engine& engine, const engine::prefs::Store& store) {
    Fnv1a hash;
    addText(hash, engine.sceneName());
    addValue(hash, engine.time().time);
    addValue(hash, engine.time().timeScale);
    engine.forEachObject([&hash](engine::GameObject& object) { addObject(hash, object); });
    for (const auto& [key, value] : store.entries()) {
        addText(hash, key);
        // The type's index keeps an integer 0 and a float 0, whose bits are equal, from hashing
        // alike.
        addValue(hash, value.index());
        std::visit(
            [&hash](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                    addText(hash, v);
                } else {
                    addValue(hash, v);
                }
            },
            value);
    }
    return hash.value();
}

} // namespace replay
