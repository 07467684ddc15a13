/*
 * Includes the full CarAI type, so that callers of these null-checked helpers manage with its
 * forward declaration.
 */
#include "game/thief_car.hpp"

#include "traffic/car_ai.hpp"

engine::GameObject* thiefCarObject(const engine::Ref<CarAI>& car) {
    return car ? &car->gameObject() : nullptr;
}

void stopThiefCar(const engine::Ref<CarAI>& car) {
    if (car) {
        car->StopTheCar();
    }
}
