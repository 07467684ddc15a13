#include "game/thief_car.hpp"

#include "engine/core/engine.hpp"

namespace {

// The car as a plain component: the handle table gives the entity without the car's own class.
engine::Component* carComponent(const engine::Ref<CarAI>& car) {
    return dynamic_cast<engine::Component*>(engine::HandleTable::find(car.id()));
}

} // namespace

engine::GameObject* thiefCarObject(const engine::Ref<CarAI>& car) {
    engine::Component* component = carComponent(car);
    return component ? &component->gameObject() : nullptr;
}

void stopThiefCar(const engine::Ref<CarAI>& car) {
    if (engine::Component* component = carComponent(car)) {
        component->callOperation("StopTheCar");
    }
}
