/*
 * Sets a pedestrian's sitting pose at the start and handles its being hit by a car. The collision
 * starts the UI's failure routine, stops the walk of the chosen crossing and raises "injured", the
 * flag `WaitCaption` reads for its hit line.
 */
#include "detection/civillian.hpp"

#include "detection/traffic_signal_properties.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "game/data.hpp"
#include "game/game_manager.hpp"
#include "game/scene_lists.hpp"
#include "game/ui_manager.hpp"

void Civillian::onStart() {
    if (!isSitting) {
        return;
    }
    if (auto* animator = getComponent<engine::Animator>()) {
        animator->setBool("sitting", true);
    }
}

void Civillian::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("TrafficCar")) {
        return;
    }
    engine::log::info("Civillian Died!");
    if (UIManager* ui = UIManager::instance.get()) {
        // Without a UI manager the failure routine is skipped, but the walk still stops and the
        // injury still shows.
        startRoutine(ui->OnMissionFail());
    }
    GameManager* manager = GameManager::instance.get();
    if (TrafficSignalProperties* crossing =
            manager ? entryAt(manager->trafficSignals, Data::randomlySelectTrafficSignal) : nullptr) {
        // Every walking tween of the crossing is stopped, not just the one moving this pedestrian.
        for (engine::Tween& walk : crossing->movingTween) {
            if (walk.isActive()) {
                walk.kill();
            }
        }
    }
    if (auto* animator = getComponent<engine::Animator>()) {
        animator->setBool("injured", true);
    } else {
        engine::log::warning("No Animator found on this Civillian!");
    }
}

void Civillian::describe(engine::ClassBuilder& c) {
    c.field("isSitting", &Civillian::isSitting);
}
