#pragma once
// The look of a car, built from boxes and cylinders: body, cabin, windows, lights and four wheels.
// It faces +z and stands on y = 0 of its parent.
#include "content/palette.hpp"
#include "engine/core/engine.hpp"

#include <array>
#include <glm/glm.hpp>

namespace content {

inline constexpr glm::vec3 kCarSize{1.8f, 1.5f, 4.2f}; // width, height, length, metres
inline constexpr float kCarWheelRadius = 0.35f;
// Wheel centres on the car: front left, front right, back left, back right.
inline constexpr std::array<glm::vec3, 4> kCarWheelPositions{{
    {-0.85f, kCarWheelRadius, 1.3f},
    {0.85f, kCarWheelRadius, 1.3f},
    {-0.85f, kCarWheelRadius, -1.3f},
    {0.85f, kCarWheelRadius, -1.3f},
}};

struct CarModel {
    engine::GameObject* root = nullptr;          // "Model"
    engine::GameObject* body = nullptr;          // the painted shell
    std::array<engine::GameObject*, 4> wheels{}; // plain objects holding each wheel's tyre mesh
    engine::GameObject* plate = nullptr;         // the rear number plate
};

CarModel buildCarModel(engine::Engine& engine, engine::GameObject& parent, const MaterialPtr& paint,
                       const Palette& palette);

} // namespace content
