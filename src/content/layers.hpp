#pragma once
// The physics layers of the authored scenes and which of them meet.
namespace engine {
class PhysicsWorld;
}

namespace content::layers {

inline constexpr int kOffender = 0;    // what the scanner can see: offenders, the thief, a fake-plate car
inline constexpr int kCity = 8;        // ground, buildings, trees
inline constexpr int kParkedCar = 9;   // plate cars while their plate is genuine
inline constexpr int kTraffic = 10;    // ambient cars
inline constexpr int kDrone = 11;      // the drones' bodies
inline constexpr int kScanner = 12;    // the drones' scanner volumes
inline constexpr int kPedestrian = 13; // the school crossings' pedestrians
inline constexpr int kCarSensor = 14;  // the thief's front sensor; it looks for traffic only

// The scanner sees only offenders; kinematic traffic and pedestrians touch nothing static, so the world
// reports only the contacts that matter (a car running into a pedestrian, the drone scraping anything).
void configureCollisions(engine::PhysicsWorld& physics);

} // namespace content::layers
