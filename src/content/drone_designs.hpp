#pragma once
// The five police drones, numbered as in the menu, Data::totalWeapons and the city's drone array. Each
// has a look of its own (colours, frame, number of rotors) and its own tuning: the drones bought later
// fly faster and scan faster. Drone 4 is also the seventh daily reward.
#include "content/palette.hpp"
#include "drone/drone_movement_data.hpp"
#include "engine/core/engine.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace content {

enum class DroneFrame { X, H, Ring };

struct DroneDesign {
    const char* name;
    glm::vec4 body;   // hull colour
    glm::vec4 accent; // arms and light bar
    DroneFrame frame;
    int rotors;
    float span;        // metres from rotor to rotor across the frame
    float topSpeed;    // DroneMovementData::MaximumPitchSpeed, m/s: the limit the speed eases down to
    float thrust;      // DroneMovementData::ForwardMovementForce, N
    float scanSeconds; // Scanner::scannerFillSpeed
};

inline constexpr std::array<DroneDesign, 5> kDroneDesigns{{
    {"Patrol",
     {0.92f, 0.94f, 0.98f, 1.0f},
     {0.15f, 0.35f, 0.85f, 1.0f},
     DroneFrame::X,
     4,
     1.2f,
     12.0f,
     400.0f,
     1.5f},
    {"Falcon",
     {0.80f, 0.15f, 0.15f, 1.0f},
     {0.20f, 0.20f, 0.22f, 1.0f},
     DroneFrame::H,
     4,
     1.3f,
     14.0f,
     470.0f,
     1.4f},
    {"Hornet",
     {0.98f, 0.80f, 0.10f, 1.0f},
     {0.10f, 0.10f, 0.10f, 1.0f},
     DroneFrame::X,
     6,
     1.4f,
     15.0f,
     520.0f,
     1.1f},
    {"Condor",
     {0.20f, 0.55f, 0.30f, 1.0f},
     {0.85f, 0.85f, 0.80f, 1.0f},
     DroneFrame::H,
     6,
     1.5f,
     17.0f,
     600.0f,
     1.0f},
    {"Phantom",
     {0.15f, 0.12f, 0.20f, 1.0f},
     {0.60f, 0.20f, 0.90f, 1.0f},
     DroneFrame::Ring,
     8,
     1.6f,
     20.0f,
     700.0f,
     0.8f},
}};

inline constexpr float kDroneMass = 10.0f; // kg; the hover force is mass x 9.81
inline constexpr float kDroneDrag = 1.0f;  // 1/s, the drone body's Rigidbody drag

// The speed the drone settles at with the forward stick held, m/s (Patrol about 16.7): above
// MaximumPitchSpeed the limiter takes only a share of the excess per physics step, so the thrust holds
// the speed above the limit where the drag, the limiter and the thrust balance. For the menu's cards.
float reachedTopSpeed(const DroneDesign& design);

// The tuning asset of one drone, shared by every scene that flies it.
std::shared_ptr<DroneMovementData> droneTuning(int drone);

struct DroneModel {
    engine::GameObject* root = nullptr;                      // "Model", the part that tilts and banks
    std::vector<engine::Ref<engine::GameObject>> propellers; // each spins about its own up axis
};

// The drone's look under `parent`, centred on it, facing +z.
DroneModel buildDroneModel(engine::Engine& engine, engine::GameObject& parent, const DroneDesign& design,
                           const Palette& palette);

} // namespace content
