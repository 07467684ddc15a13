#pragma once
// The benchmark's city, as plain data both scenes are built from: a 200 m × 200 m ground mesh of 2 m
// cells, 8 × 8 blocks of box buildings with 8 m streets between them, walls around it, and 60 cars on
// the streets heading along z. The same numbers drive our layer's scene and the raw Bullet one.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace physics_bench {

struct Box {
    glm::vec3 center;
    glm::vec3 size;
};

struct CarPlacement {
    glm::vec3 position;
    float headingDegrees; // 0: +z, 180: -z
};

struct CityLayout {
    std::vector<glm::vec3> groundVertices;
    std::vector<std::uint32_t> groundIndices;
    std::vector<Box> buildings; // walls included
    std::vector<CarPlacement> cars;
};

CityLayout makeCityLayout(int carCount = 60);

// The cars, as the game's car AI sets them up.
inline constexpr float kCarMass = 1200.0f;                   // kg
inline constexpr glm::vec3 kChassisSize{1.8f, 0.5f, 4.0f};   // m
inline constexpr glm::vec3 kChassisCenter{0.0f, 0.3f, 0.0f}; // from the car's origin, its centre of mass
inline constexpr float kWheelX = 0.8f;
inline constexpr float kWheelZ = 1.3f;
inline constexpr float kWheelRadius = 0.35f;
inline constexpr float kSuspensionDistance = 0.3f;
inline constexpr float kSpring = 35000.0f;
inline constexpr float kDamper = 4500.0f;
inline constexpr float kFrictionSlip = 1.0f;
inline constexpr float kCarHeight = 0.7f; // origin above the ground at the start
inline constexpr float kStep = 0.02f;

// The driving rule of every car each step: full torque below the rpm limit, coasting above it.
inline float motorTorqueFor(float meanRpm) {
    return meanRpm < 150.0f ? 400.0f : 0.0f;
}
// Straight ahead: the streets are 8 m wide.
inline constexpr float kSteerDegrees = 0.0f;

} // namespace physics_bench
