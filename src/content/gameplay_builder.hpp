#pragma once
// The pieces of the "Gameplay" scene, built in the order of the authored scene (gameplay_scene.cpp):
// managers, main camera, city, mission levels, drones, offenders, traffic, HUD, developer tools. Each
// part lives in a gameplay_*.cpp file of its own; this class carries the references the parts hand to
// each other.
#include "content/city_map.hpp"
#include "content/content_options.hpp"
#include "content/palette.hpp"
#include "content/view_placement.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"

#include <array>
#include <optional>
#include <vector>

class GameManager;
class InputManager;
class MissionTimer;
class OnScreenControls;
class TrafficNetwork;
class UIManager;
class WrongParking;

namespace content {

inline constexpr int kDroneCount = 5;
inline constexpr int kMissionKinds = 5;

// Game seconds of the missions' countdowns are ten times their units (MissionTimer), so these are
// 72 to 108 seconds of play.
struct MissionDuration {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};
inline constexpr std::array<MissionDuration, kMissionKinds> kMissionDurations{{
    {0, 12, 0}, // wrong parking
    {0, 15, 0}, // traffic signal: the pedestrians still have to cross after the decision
    {0, 12, 0}, // garbage
    {0, 15, 0}, // fake plate: the marked car may be any parked car
    {0, 18, 0}, // thief chase: the car keeps driving
}};

inline constexpr float kDroneStartHeight = 18.0f; // metres above the police station's roof
inline constexpr int kAmbientCars = 36;

class GameplayBuilder {
public:
    GameplayBuilder(engine::Engine& engine, const CityMap& map, const ContentOptions& options);

    void managers();
    void mainCamera();
    void city();
    void levels();
    void drones();
    void offenders();
    void traffic();
    void hud();
    // Only with options.developerTools (gameplay_dev_tools.cpp).
    void developerTools();

private:
    // gameplay_offenders.cpp
    void wrongParkedCars();
    void schoolCrossings();
    void litterSites();
    void plateCars();
    void thiefCar();
    // gameplay_scene.cpp
    void stopLines(engine::GameObject& trafficParent);
    // gameplay_hud.cpp
    void gameplayPanel(engine::GameObject& canvas);
    void flightControls(engine::GameObject& panel);
    void controlsDisplay(engine::GameObject& panel);
    void briefings(engine::GameObject& canvas);
    void ticketPanels(engine::GameObject& canvas);
    void outcomePanels(engine::GameObject& canvas);
    void minimapAndIndicator(engine::GameObject& canvas);
    void blink(engine::GameObject& canvas);
    void navigation();

    // Where a kind's offenders stand, for the drone's starting heading.
    glm::vec3 missionFocus(int kind) const;

    engine::Engine& engine_;
    const CityMap& map_;
    const ContentOptions& options_;
    Palette palette_;

    engine::Ref<GameManager> game_;
    engine::Ref<UIManager> ui_;
    engine::Ref<MissionTimer> timer_;
    engine::Ref<InputManager> input_;
    engine::Ref<engine::GameObject> hudCanvas_;
    engine::Ref<engine::Button> pauseButton_;
    engine::Ref<engine::Button> cameraButton_;
    engine::Ref<OnScreenControls> touchControls_; // the HUD's, which the flight controls join
    engine::Ref<WrongParking> wrongParking_;
    engine::Ref<TrafficNetwork> traffic_;
    // What may hide a scan view's subject, gathered once per stage of the offenders' build: the offenders
    // themselves add nothing to it, the parked cars do.
    std::optional<SightObstacles> sight_;
};

} // namespace content
