#include "content/build_helpers.hpp"
#include "content/city_sites.hpp"
#include "content/drone_designs.hpp"
#include "content/gameplay_builder.hpp"
#include "content/house_ads.hpp"
#include "content/layers.hpp"
#include "content/sounds.hpp"
#include "detection/drone_properties.hpp"
#include "detection/scanner.hpp"
#include "drone/audio_controller.hpp"
#include "drone/camera_movement.hpp"
#include "drone/drone_movement.hpp"
#include "drone/propeller_movement.hpp"
#include "drone/spark_collision_detection.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/camera/camera_view.hpp"
#include "engine/effects/minimap_camera.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/game_manager.hpp"

#include <memory>
#include <string>

namespace content {
namespace {

// The scanner's volume reaches this far ahead of the drone; tipped down it reaches the ground from
// the usual flying heights.
constexpr float kScannerReach = 36.0f; // metres
constexpr float kScannerWidth = 6.0f;  // metres
constexpr float kBeamStart = 2.5f;     // metres along the scanner before the visible beam begins
constexpr float kBeamDrop = 0.5f;      // metres the beam's axis runs below the scanner's
constexpr float kBeamWidth = 0.3f;     // metres
constexpr float kMinimapHeight = 80.0f;

std::shared_ptr<CameraMovementData> followCameraTuning() {
    static const auto data = [] {
        auto built = std::make_shared<CameraMovementData>();
        built->Offset = {0.0f, 3.0f, -7.0f};
        built->FollowSpeed = 0.15f;
        built->YFollowStrength = 10.0f;
        return built;
    }();
    return data;
}

} // namespace

void GameplayBuilder::drones() {
    const Placement pad = droneStart(map_, glm::vec3(0.0f), kDroneStartHeight);
    std::vector<engine::GameObject*> models;
    for (int i = 0; i < kDroneCount; ++i) {
        const DroneDesign& design = kDroneDesigns[static_cast<std::size_t>(i)];
        const std::string name = "Drone" + std::to_string(i) + "_" + design.name;

        // The game manager shows the chosen drone only.
        engine::GameObject& drone = engine_.createObject(name);
        drone.setActive(false);
        drone.setLayer(layers::kDrone);
        drone.transform().setPositionAndRotation(pad.position, engine::quatFromEuler({0.0f, pad.yaw, 0.0f}));
        auto& body = drone.addComponent<engine::Rigidbody>();
        body.setMass(kDroneMass);
        body.setDrag(kDroneDrag);
        body.setConstraints(engine::kFreezeRotation);
        addBox(drone, {1.2f, 0.35f, 1.2f});
        drone.addComponent<SparkCollisionDetection>();

        const DroneModel model = buildDroneModel(engine_, drone, design, palette_);
        models.push_back(model.root);
        auto& movement = drone.addComponent<DroneMovement>();
        movement._droneMovementData = droneTuning(i);
        movement._droneObject = *model.root;
        auto& propellers = drone.addComponent<PropellerMovement>();
        propellers._propellers = model.propellers;

        auto& motor = drone.addComponent<engine::AudioSource>();
        motor.setClip(gameSounds().motor);
        motor.setOutputGroup(std::string(engine::AudioMixer::kSoundGroup));
        motor.setLoop(true);
        motor.setPlayOnCreate(true);
        motor.setVolume(0.1f);
        drone.addComponent<AudioController>()._audioSource = motor;

        auto& properties = drone.addComponent<DroneProperties>();
        engine::GameObject& eye = makeChild(engine_, drone, "FirstPersonView", {0.0f, 0.05f, 0.45f});
        eye.transform().setLocalRotation(engine::quatFromEuler({12.0f, 0.0f, 0.0f}));
        auto& firstPerson = eye.addComponent<engine::CameraView>();
        firstPerson.fieldOfView = 70.0f;
        properties.firstPersonCamera = firstPerson;

        // The follow camera trails the drone in world space, so it is not the drone's child. It follows
        // from the city's first step on, and the camera switch turns only its view on: its first step
        // measures the rise from height 0 and swings the view up, which settles long before a player
        // can switch to it.
        engine::GameObject& follow = engine_.createObject(name + "_FollowCamera");
        follow.transform().setPositionAndRotation(pad.position + glm::vec3(0.0f, 3.0f, -7.0f),
                                                  engine::quatFromEuler({14.0f, pad.yaw, 0.0f}));
        auto& chase = follow.addComponent<CameraMovement>();
        chase._cameraMovementData = followCameraTuning();
        chase._objecToFollow = drone;
        engine::GameObject& followView = makeChild(engine_, follow, "View", glm::vec3(0.0f), false);
        properties.thirdPersonCamera = followView.addComponent<engine::CameraView>();

        engine::GameObject& scanner = makeChild(engine_, drone, "Scanner", {0.0f, -0.2f, 0.3f}, false);
        scanner.setLayer(layers::kScanner);
        addBox(scanner, {kScannerWidth, kScannerWidth, kScannerReach}, {0.0f, 0.0f, kScannerReach * 0.5f},
               true);
        scanner.addComponent<Scanner>().scannerFillSpeed = design.scanSeconds;
        // The beam starts below the first-person lens and ahead of it at every pitch of the sweep, so
        // that view sees it reach out but never looks out from inside it.
        engine::GameObject& beam =
            makeMesh(engine_, scanner, "Beam", engine::MeshShape::Box, palette_.scannerBeam,
                     {0.0f, -kBeamDrop, kBeamStart + (kScannerReach - kBeamStart) * 0.5f},
                     {kBeamWidth, kBeamWidth, kScannerReach - kBeamStart});
        beam.setActive(false);
        beam.setLayer(layers::kScanner);
        properties.mainScanner = scanner;
        properties.mainScannerModel = beam;

        engine::GameObject& minimapEye =
            makeChild(engine_, drone, "MinimapCamera", {0.0f, kMinimapHeight, 0.0f});
        minimapEye.transform().setLocalRotation(engine::quatFromEuler({90.0f, 0.0f, 0.0f}));
        auto& minimapCamera = minimapEye.addComponent<engine::MinimapCamera>();
        minimapCamera.orthographicSize = 45.0f;
        minimapCamera.farClip = kMinimapHeight + 50.0f;

        game_->myDronePropertiesScript.push_back(properties);
        game_->minimapCamerasScript.push_back(minimapCamera);
    }
    // The advertisements of the city show the shop's drones too.
    requestHouseAdPictures(engine_, models);
}

} // namespace content
