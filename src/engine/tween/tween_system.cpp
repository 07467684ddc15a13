/*
 * Builds tween records from getters, setters and end values, keeps them in the order they were
 * made and moves each one on once per pass. A record that ends stays in the list with its finished
 * flag set, and dropFinished takes it out once the pass or the scene-load check is over. New
 * tweens can therefore be appended at any time, even from a callback in the middle of a pass.
 */
#include "engine/tween/tween_system.hpp"

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/tween/tween_record.hpp"

#include <algorithm>
#include <string>

namespace engine {

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {}

TweenSystem::~TweenSystem() = default;

Tween TweenSystem::tweenFloat(const Entity& owner, std::function<float()> get, std::function<void(float)> set,
                              float end, float duration) {
    return add(owner, std::make_unique<detail::ValueTarget<float>>(std::move(get), std::move(set), end),
               duration);
}

Tween TweenSystem::tweenFillAmount(const Entity& image, std::function<float()> get,
                                   std::function<void(float)> set, float end, float duration) {
    // The end alone is not enough to clamp, since the getter may start outside the range: going
    // from 1.4 to 0.5, the raw value at progress 0.25 is 1.175, and 1 is written.
    auto clampedSet = [set = std::move(set)](float value) { set(std::clamp(value, 0.0f, 1.0f)); };
    return add(image,
               std::make_unique<detail::ValueTarget<float>>(std::move(get), std::move(clampedSet),
                                                            std::clamp(end, 0.0f, 1.0f)),
               duration);
}

Tween TweenSystem::tweenPosition(Transform& transform, glm::vec3 end, float duration, PositionSpace space) {
    // Both lambdas outlive this call, so they hold a Ref to the object instead of the transform
    // reference and test it each time they run.
    const Ref<GameObject> object(transform.gameObject());
    const bool world = space == PositionSpace::World;
    auto get = [object, world] {
        if (!object) {
            return glm::vec3(0.0f);
        }
        return world ? object->transform().position() : object->transform().localPosition();
    };
    auto set = [object, world](glm::vec3 position) {
        if (!object) {
            return;
        }
        if (world) {
            object->transform().setPosition(position);
        } else {
            object->transform().setLocalPosition(position);
        }
    };
    return add(transform.gameObject(), std::make_unique<detail::ValueTarget<glm::vec3>>(get, set, end),
               duration);
}

Tween TweenSystem::add(const Entity& owner, std::unique_ptr<detail::TweenTarget> target, float duration) {
    if (duration < 0.0f) {
        log::warning("Tween duration " + std::to_string(duration) + " is negative; ending at once");
        duration = 0.0f;
    }
    auto record = std::make_shared<detail::TweenRecord>();
    record->target = std::move(target);
    record->links.push_back(owner.handleId());
    record->createdAt = engine_.time().time;
    record->duration = duration;
    records_.push_back(record);
    return Tween(record);
}

std::size_t TweenSystem::activeCount() const {
    return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [](const auto& record) {
        return !record->finished && detail::linksAlive(*record);
    }));
}

void TweenSystem::advance(const Time& time) {
    // Tweens made by callbacks during the pass are appended and reached in the same pass.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        // A copy of the pointer, not a reference into records_: a callback that makes a tween can
        // make the vector reallocate.
        const std::shared_ptr<detail::TweenRecord> record = records_[i];
        detail::advanceRecord(*record, time.time);
    }
    // Removal waits for the end of the loop, because erasing inside it would shift the records
    // under the index and skip one.
    dropFinished();
}

void TweenSystem::sceneLoaded(std::string_view) {
    for (const auto& record : records_) {
        if (!detail::linksAlive(*record)) {
            // Only finished is set: the tween ends without its final value and without its
            // completion callbacks.
            record->finished = true;
        }
    }
    dropFinished();
}

void TweenSystem::dropFinished() {
    // erase_if keeps the order of the records that stay, so later tweens still write last.
    std::erase_if(records_, [](const std::shared_ptr<detail::TweenRecord>& record) {
        if (!record->finished) {
            return false;
        }
        // Handles may outlive the tween; what the target and callbacks captured goes now.
        record->target.reset();
        record->onComplete.clear();
        return true;
    });
}

} // namespace engine
