#pragma once
// Raises the motor sound's volume and pitch with the drone's speed, every frame. It neither starts nor
// stops playback (the authored source loops); the audio source limits the volume to 0..1.
#include "drone/drone_movement.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"

class AudioController : public engine::Component {
public:
    engine::Ref<engine::AudioSource> _audioSource; // the motor sound; authored
    float _volume = 0.1f;                          // at rest
    float _volumeVelocityMultiplier = 0.005f;      // added per unit of speed
    float _pitch = 1.0f;                           // at rest
    float _pitchVelocityMultiplier = 0.0035f;      // added per unit of speed

    void onFrame() override;

    // The DroneMovement of this object, fetched again whenever absent.
    ::DroneMovement* DroneMovement();

    static void describe(engine::ClassBuilder& c);

private:
    engine::Ref<::DroneMovement> _droneMovement;
};
