#pragma once
// A compact city for mission tests: the managers (created first), a HUD with every panel, two drones,
// the five levels with their starters, two candidates of every offender list, three plate cars, the
// thief's car, two ambient traffic cars under one parent and a main camera. Headless, fixed 1/60 s
// frames, a fixed seed, an in-memory preference store and a log capture.
#include "detection/civillian.hpp"
#include "detection/drone_properties.hpp"
#include "detection/dynamic_ui.hpp"
#include "detection/garbage_properties.hpp"
#include "detection/matrix_effect.hpp"
#include "detection/plate_properties.hpp"
#include "detection/scannable_item.hpp"
#include "detection/scanner.hpp"
#include "detection/thief_chase_properties.hpp"
#include "detection/traffic_signal_properties.hpp"
#include "detection/wrong_parking_properties.hpp"
#include "engine/anim/animation.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/camera/camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/effects/minimap.hpp"
#include "engine/effects/outline.hpp"
#include "engine/log/log.hpp"
#include "engine/prefs/active_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/audio_manager.hpp"
#include "game/data.hpp"
#include "game/game_manager.hpp"
#include "game/mission_starter.hpp"
#include "game/mission_timer.hpp"
#include "game/thief_chase.hpp"
#include "game/ui_manager.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test {

inline constexpr double kFrame = 1.0 / 60.0;

struct CityOptions {
    bool audioManager = true; // every scene of the game authors one; tests may leave it out
    int levels = 5;           // how many of the five level objects the city has
    int wrongParkedCars = 2;
    int crossings = 2;
    int garbages = 2;
    int fakePlateChance = 2; // percent, the game manager's authored value
};

// References into the city the fixture built last.
struct City {
    engine::Ref<GameManager> game;
    engine::Ref<UIManager> ui;
    engine::Ref<MissionTimer> timer;
    engine::Ref<engine::Text> clock;
    engine::Ref<AudioManager> audio;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Minimap> minimap;
    std::vector<engine::Ref<engine::MinimapCamera>> minimapCameras;
    std::vector<engine::Ref<DroneProperties>> drones;
    std::vector<engine::Ref<Scanner>> scanners;
    std::vector<engine::Ref<engine::GameObject>> levels;
    std::vector<engine::Ref<MissionStarter>> starters; // by mission index
    std::vector<engine::Ref<WrongParkingProperties>> wrongParkedCars;
    std::vector<engine::Ref<TrafficSignalProperties>> crossings;
    std::vector<engine::Ref<GarbageProperties>> garbages;
    std::vector<engine::Ref<PlateProperties>> plateCars;
    engine::Ref<ThiefChaseProperties> thief;
    engine::Ref<engine::GameObject> trafficParent;
    std::vector<engine::Ref<engine::GameObject>> trafficCars;
    engine::Ref<engine::GameObject> stray;    // a collider without a ScannableItem
    engine::Ref<engine::GameObject> noneItem; // a ScannableItem of kind none
    engine::Ref<engine::Animation> blink;
    engine::Ref<engine::Button> pauseButton; // on the HUD, behind the blink overlay
};

class CityTest : public ::testing::Test {
protected:
    CityTest();
    ~CityTest() override;

    // Loads "Gameplay" now and runs its first frame (every start-up callback).
    void loadCity();
    // Sets the stored state of a player who has visited the city before, with `previousKind` last.
    void setReturningPlayer(int previousKind);
    // Loads the city again and again until its mission kind is `kind` (at most 40 loads).
    void loadCityWithKind(int kind);

    void runFrames(int frames);
    void runSeconds(double seconds);
    // Calls an operation of the UIManager by name, as its button would.
    void press(std::string_view operation);

    // The current drone's scanner.
    Scanner& scanner();
    // Holds the scan button and moves `item` into the scanner's volume; runs one frame.
    void scan(engine::GameObject& item);
    // Moves `item` far from the scanner; runs one frame.
    void moveAway(engine::GameObject& item);
    // The object that the running mission's scan is about.
    engine::GameObject& offenderOf(int kind);
    bool panelShown(const engine::Ref<engine::GameObject>& panel) const;

    CityOptions options;
    City city;
    engine::log::CaptureSink log;
    engine::prefs::Store store = engine::prefs::Store::inMemory();
    engine::prefs::ActiveStoreScope storeScope{store};
    engine::Engine engine{engine::EngineOptions{.seed = 11}};

private:
    void buildCity(engine::Engine& e);
};

} // namespace test
