/*
 * Turns trigger events into writes to the `move` flag of the parent car's CarAI; onStart finds
 * that component, and while carAI is empty both handlers do nothing.
 */
#include "traffic/sensor_manager.hpp"

#include "engine/log/log.hpp"
#include "engine/physics/collider.hpp"
#include "traffic/car_ai.hpp"

void SensorManager::onStart() {
    engine::GameObject* car = gameObject().parent();
    // This replaces whatever carAI held before, with null when there is no parent.
    carAI = car ? car->getComponent<CarAI>() : nullptr;
    if (!carAI) {
        engine::log::warning("SensorManager on \"" + gameObject().name() + "\" has no CarAI on its parent");
    }
}

void SensorManager::onTriggerEnter(engine::Collider& other) {
    if (carAI && other.gameObject().compareTag(tagName)) {
        carAI->move = false;
    }
}

void SensorManager::onTriggerExit(engine::Collider& other) {
    if (carAI && other.gameObject().compareTag(tagName)) {
        carAI->move = true;
    }
}

void SensorManager::describe(engine::ClassBuilder& c) {
    c.field("carAI", &SensorManager::carAI);
    c.field("tagName", &SensorManager::tagName);
}
