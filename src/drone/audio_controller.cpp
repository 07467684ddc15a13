/*
 * Sets the motor sound each frame to its rest volume and pitch plus a share of the drone's speed;
 * the movement component is looked up when needed and then cached.
 */
#include "drone/audio_controller.hpp"

void AudioController::onFrame() {
    engine::AudioSource* source = _audioSource.get();
    if (!source) {
        return;
    }
    const ::DroneMovement* drone = DroneMovement();
    // With no drone the speed is 0, which leaves the rest values.
    const float speed = drone ? glm::length(drone->Velocity()) : 0.0f;
    // At speed 20 the default values give volume 0.1 + 0.1 = 0.2 and pitch 1 + 0.07 = 1.07.
    source->setVolume(_volume + speed * _volumeVelocityMultiplier);
    source->setPitch(_pitch + speed * _pitchVelocityMultiplier);
}

DroneMovement* AudioController::DroneMovement() {
    if (!_droneMovement) {
        // The leading :: is needed because this method's name hides the class.
        _droneMovement = getComponent<::DroneMovement>();
    }
    return _droneMovement.get();
}

void AudioController::describe(engine::ClassBuilder& c) {
    c.field("_audioSource", &AudioController::_audioSource);
    c.field("_volume", &AudioController::_volume);
    c.field("_volumeVelocityMultiplier", &AudioController::_volumeVelocityMultiplier);
    c.field("_pitch", &AudioController::_pitch);
    c.field("_pitchVelocityMultiplier", &AudioController::_pitchVelocityMultiplier);
    c.field("_droneMovement", &AudioController::_droneMovement);
}
