/*
 * Finds the offender in the live scene: sense() follows the UI manager's indicator to the marked
 * object, takes a point on it and works out a velocity. The last point and its time carry over
 * between calls, so a target without a rigidbody gets its velocity from its motion, and status()
 * can report the last place seen.
 */
#include "app/scenario/target_sense.hpp"

#include "detection/dynamic_ui.hpp"
#include "detection/scannable_item.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/ui_manager.hpp"

#include <cstdio>

namespace scenario {

std::string vectorText(glm::vec3 v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    return buffer;
}

bool OffenderSense::sense(engine::Engine& engine, SensedTarget& sensed, std::string& problem) {
    UIManager* ui = UIManager::instance.get();
    DynamicUI* indicator = ui ? ui->onScreenIndicator.get() : nullptr;
    engine::GameObject* target = indicator ? indicator->targetTransform.get() : nullptr;
    if (!target) {
        problem = "no offender is marked: UIManager.onScreenIndicator.targetTransform is empty";
        return false;
    }
    // The scanner reacts to the collider next to the ScannableItem, which may sit below the marked object.
    const ScannableItem* item = target->getComponentInChildren<ScannableItem>();
    const glm::vec3 point = (item ? item->gameObject() : *target).transform().position();
    const double now = engine.time().time;
    if (const engine::Rigidbody* body = target->getComponentInParent<engine::Rigidbody>()) {
        velocity_ = body->velocity();
    } else if (lastPoint_ && now > lastTime_) {
        // Moves a fifth of the way to the measured velocity: from 0 with a steady 10 m/s it gives
        // 2, then 3.6, which damps a single jerky frame.
        constexpr float kSmoothing = 0.2f;
        const glm::vec3 measured = (point - *lastPoint_) / static_cast<float>(now - lastTime_);
        velocity_ += (measured - velocity_) * kSmoothing;
    }
    // While game time stands still the old sample stays, so the next measurement spans a matching
    // distance and time.
    if (now > lastTime_ || !lastPoint_) {
        lastPoint_ = point;
        lastTime_ = now;
    }
    sensed.point = point;
    sensed.velocity = velocity_;
    return true;
}

std::string OffenderSense::status() const {
    return lastPoint_ ? "target at " + vectorText(*lastPoint_) : std::string("no target yet");
}

} // namespace scenario
