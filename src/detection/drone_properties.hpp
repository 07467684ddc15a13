#pragma once
// The scene references of one drone model: its two camera views and its scanner.
#include "engine/camera/camera_view.hpp"
#include "engine/core/component.hpp"

class DroneProperties : public engine::Component {
public:
    engine::Ref<engine::CameraView> firstPersonCamera; // toggled against the third-person view
    engine::Ref<engine::CameraView> thirdPersonCamera;
    engine::Ref<engine::GameObject> mainScanner;      // carries the Scanner and its trigger volume
    engine::Ref<engine::GameObject> mainScannerModel; // the visible beam, shown only while scanning

    static void describe(engine::ClassBuilder& c) {
        c.field("firstPersonCamera", &DroneProperties::firstPersonCamera);
        c.field("thirdPersonCamera", &DroneProperties::thirdPersonCamera);
        c.field("mainScanner", &DroneProperties::mainScanner);
        c.field("mainScannerModel", &DroneProperties::mainScannerModel);
    }
};
