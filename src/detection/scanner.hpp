#pragma once
// The drone's detector, on the scanner object with its trigger volume. When an object marked with a
// ScannableItem enters, it fills the HUD's scan bar over scannerFillSpeed seconds and then reports the
// detection to the mission flow, if the item's kind is the running mission's. One scan per lifetime:
// after the first scan has begun every further entry is ignored.
#include "engine/core/component.hpp"
#include "engine/physics/collider.hpp"

class Scanner : public engine::Component {
public:
    static constexpr float kScanCompleteFill = 0.3f; // the bar's fill that reads as a completed scan
    static constexpr float kEmptySeconds = 0.1f;     // the bar empties this fast when an item leaves

    float scannerFillSpeed = 1.5f;    // seconds a scan takes; authored
    bool IsViolationDetected = false; // set when the first scan begins, never cleared

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // The end of a scan: switches the texts and reports the entering object's kind.
    engine::Routine ScanningCompletedMainWork(engine::Ref<engine::GameObject> scannedObject);

    static void describe(engine::ClassBuilder& c);

private:
    // Switches on the scan view of the mission's chosen target of that kind.
    static void showTargetScanView(int kind);
};
