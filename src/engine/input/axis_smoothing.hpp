#pragma once
// The smoothing of the keyboard axes "Horizontal" and "Vertical": the smoothed value moves toward the
// raw one at a fixed rate, and jumps to 0 first when the raw value points the other way.
namespace engine {

// Units per second of the smoothed axes, both toward a pressed direction and back to rest: from rest to
// full deflection takes 1/3 s.
inline constexpr float kAxisUnitsPerSecond = 3.0f;

// One step of `current` toward `target`, never passing it.
float smoothAxisStep(float current, float target, float unitsPerSecond, float deltaSeconds);

} // namespace engine
