#pragma once
// The city scene's manager. At the first frame it activates the chosen drone and its minimap camera and
// picks the mission: the wrong-parking welcome on the first visit, otherwise a kind drawn at random
// that differs from the previous visit's. While the scan button is held it tips the drone's scanner
// down; it also decides which plate car carries the fake plate and holds the scene references that the
// mission flow, the starters and the scanner share.
#include "engine/core/component.hpp"

#include <optional>
#include <vector>

namespace engine {
class Minimap;
class MinimapCamera;
} // namespace engine

class CarAI;
class DroneProperties;
class FakePlate;
class Garbage;
class GarbageProperties;
class MissionTimer;
class PlateProperties;
class SchoolSignal;
class ThiefChase;
class ThiefChaseProperties;
class TrafficSignalProperties;
class WrongParking;
class WrongParkingProperties;

class GameManager : public engine::Component {
public:
    static constexpr float kSweepStepDegrees = 0.3f; // scanner pitch added per physics step
    static constexpr float kSweepLimitDegrees = 90.0f;

    static engine::Ref<GameManager> instance;

    engine::Ref<engine::Minimap> MinimapRendererScript;
    engine::Ref<CarAI> thiefAICar;                // inactive until the thief chase begins
    engine::Ref<engine::GameObject> scanningData; // the HUD's scan read-out
    engine::Ref<ThiefChaseProperties> thiefChasePropertiesScript;
    std::vector<engine::Ref<engine::MinimapCamera>> minimapCamerasScript; // by drone number
    std::vector<engine::Ref<DroneProperties>> myDronePropertiesScript;    // by drone number
    std::vector<engine::Ref<engine::GameObject>> wrongParkedVehicle;      // each inactive until chosen
    std::vector<engine::Ref<WrongParkingProperties>> wrongParkedVehicleProperties; // parallel to the above
    std::vector<engine::Ref<TrafficSignalProperties>> trafficSignals; // each inactive until chosen
    std::vector<engine::Ref<GarbageProperties>> garbages;             // each inactive until chosen
    std::vector<engine::Ref<engine::GameObject>> myAllLevels;         // by mission index, inactive
    engine::Ref<PlateProperties> currentFakePlateCar;                 // set by the fake car itself
    engine::Ref<WrongParking> wrongParkingScript;
    engine::Ref<SchoolSignal> schoolSignalScript;
    engine::Ref<Garbage> garbageScript;
    engine::Ref<FakePlate> fakePlateScript;
    engine::Ref<ThiefChase> thiefChaseScript;
    engine::Ref<MissionTimer> missionTimerScript;
    bool isWrongParkingScannerStarted = false; // the scan button is held (any mission kind)
    int fakePlateChance = 2;                   // percent, 0..100, for every plate car after the first
    bool guaranteedFakeAssigned = false;

    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;

    // Draws a mission kind other than the stored one, stores it, activates its level, shows its briefing.
    void SelectTheRandomLevelOfGame();
    // Activates the stored kind's level and shows its briefing, without a draw.
    void SelectTheSequenceLevelOfGame();
    // Shows the briefing of the stored kind; an index outside 0..4 shows none.
    void SetGameTheMission();
    // The first car to ask is fake; each later one with a chance of fakePlateChance percent.
    bool IsFakePlate();
    void StartScannerButtonDown();
    void StartScannerButtonUp();
    // The angle in degrees mapped into [0, 360).
    static float NormalizeAngle(float angle);

    // The drone flown in this city (Data.CurrentDrone, or drone 0 when that names no drone or a locked
    // one), or nullptr. The number is read once per city: only the menu chooses the drone, and the
    // scanner sweep asks for it on every physics step.
    DroneProperties* currentDrone() const;

    static void describe(engine::ClassBuilder& c);

private:
    void activateStoredLevel();
    // Data.CurrentDrone when it names one of the drones and that drone is unlocked; otherwise 0, with a
    // warning. The store keeps its value: the menu is the one that chooses.
    int flyableDrone() const;
    // flyableDrone(), once per city.
    int flownDrone() const;

    mutable std::optional<int> droneNumber_;
};
