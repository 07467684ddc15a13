#pragma once
// The few things the mission flow does to the thief's car, kept apart so that the flow needs nothing
// of the car AI but its name: show the car and stop it once the thief is caught.
#include "engine/core/component.hpp"

class CarAI;

// The object of the thief's car, or nullptr when the car is not set or gone.
engine::GameObject* thiefCarObject(const engine::Ref<CarAI>& car);

// Clears the car's movement permissions and applies its brakes.
void stopThiefCar(const engine::Ref<CarAI>& car);
