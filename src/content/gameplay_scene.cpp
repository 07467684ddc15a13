/*
 * Assembles the playable city scene by running the stages of one GameplayBuilder in a fixed order.
 * The early stages create the managers, the main camera, the scenery with its navigation mesh and
 * the mission levels; the traffic stage then fills the lanes with cars and sets stop markers
 * before the school crossings. The stages pass results on through the builder's members and the
 * game manager's fields, so a later stage dereferences what an earlier one stored. A missing city
 * ends the build before anything is created, while a failed navigation mesh or an empty lane
 * network is logged and the other stages still run.
 */
#include "content/gameplay_scene.hpp"

#include "content/authored_city.hpp"
#include "content/build_helpers.hpp"
#include "content/city_lanes.hpp"
#include "content/city_navmesh.hpp"
#include "content/city_scenery.hpp"
#include "content/city_sites.hpp"
#include "content/crossing_stop_line.hpp"
#include "content/gameplay_builder.hpp"
#include "content/keyboard_flight.hpp"
#include "content/layers.hpp"
#include "content/services.hpp"
#include "content/ui_helpers.hpp"
#include "content/vehicle_models.hpp"
#include "detection/traffic_signal_properties.hpp"
#include "drone/default_bindings.hpp"
#include "drone/input_manager.hpp"
#include "drone/spark_manager.hpp"
#include "engine/camera/camera.hpp"
#include "engine/input/input_system.hpp"
#include "engine/log/log.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/game_manager.hpp"
#include "game/mission_starter.hpp"
#include "game/mission_timer.hpp"
#include "game/pause_on_focus_loss.hpp"
#include "game/thief_chase.hpp"
#include "game/ui_manager.hpp"
#include "traffic/navigation_system.hpp"
#include "traffic/traffic_network.hpp"
#include "traffic/traffic_spawn.hpp"
#include "traffic/traffic_vehicle.hpp"

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

namespace content {

// Beyond the reasons given at the calls, offenders() needs the city's colliders to place its
// cameras, and traffic() needs both levels() and offenders(): it writes into the thief chase
// script and reads the list of crossing signals.
void buildGameplayScene(engine::Engine& engine, const ContentOptions& options) {
    const CityMap* map = authoredCity();
    if (!map) {
        engine::log::error("Gameplay: no city to build");
        return;
    }
    GameplayBuilder scene(engine, *map, options);
    // The managers first: their first frame runs before every other component's.
    scene.managers();
    // Before the HUD, whose indicator takes the main camera when it is created.
    scene.mainCamera();
    scene.city();
    // The starters before the drones: in the first frame a starter places the drone before the drone's
    // flight takes its starting heading.
    scene.levels();
    scene.drones();
    scene.offenders();
    scene.traffic();
    scene.hud();
    scene.developerTools();
}

// Creates nothing in the scene. game_, ui_, timer_ and input_ are set by managers() and traffic_
// by traffic(), so a stage called out of turn would use an unset reference.
GameplayBuilder::GameplayBuilder(engine::Engine& engine, const CityMap& map, const ContentOptions& options)
    : engine_(engine), map_(map), options_(options) {}

void GameplayBuilder::managers() {
    engine::GameObject& managerObject = engine_.createObject("GameManager");
    GameManager& game = managerObject.addComponent<GameManager>();
    game.fakePlateChance = 2;
    game_ = game;

    engine::GameObject& timerObject = engine_.createObject("MissionTimer");
    timer_ = timerObject.addComponent<MissionTimer>();
    game.missionTimerScript = timer_;

    engine::GameObject& canvas = ui::makeCanvas(engine_, "HUD", 0);
    ui_ = canvas.addComponent<UIManager>();
    hudCanvas_ = canvas;

    engine::InputSystem& input = engine_.system<engine::InputSystem>();
    // An existing "Drone" map is used again, so building the scene a second time does not add
    // another map of the same name.
    engine::InputActionMap* actions = input.findActionMap("Drone");
    if (!actions) {
        actions = &input.addActionMap("Drone");
    }
    // The player's rebound keys, as the settings' controls panel saved them.
    const DroneActions bindings = droneBindings(*actions, savedControlKeys());
    engine::GameObject& inputObject = engine_.createObject("InputManager");
    InputManager& manager = inputObject.addComponent<InputManager>();
    manager._inputActionAsset = *actions;
    manager._inputPitch = bindings.pitch;
    manager._inputRoll = bindings.roll;
    manager._inputYaw = bindings.yaw;
    manager._inputThrottle = bindings.throttle;
    input_ = manager;
    // After the manager, so the keys fill in after its joystick poll.
    inputObject.addComponent<KeyboardFlight>().inputManager = manager;

    engine::GameObject& sparks = engine_.createObject("SparkManager");
    SparkManager& sparkManager = sparks.addComponent<SparkManager>();
    // Switched off because it is only the template that SparkManager is given; it is not meant to
    // show by itself.
    engine::GameObject& spark = makeChild(engine_, sparks, "CollisionSpark", glm::vec3(0.0f), false);
    makeMesh(engine_, spark, "Flash", engine::MeshShape::Sphere, palette_.spark, glm::vec3(0.0f),
             glm::vec3(0.15f));
    makeMesh(engine_, spark, "Streak", engine::MeshShape::Box, palette_.spark, {0.0f, 0.0f, 0.12f},
             {0.03f, 0.03f, 0.25f});
    sparkManager._collisionSparkTemplate = spark;
    sparkManager._sparkSize = 1.0f;
    sparkManager._keepSparkAliveTime = 0.4f;

    // Opens the pause panel when the window loses focus during a mission, unless the player turned it off.
    engine_.createObject("PauseOnFocusLoss").addComponent<PauseOnFocusLoss>();

    // When the city is the first scene of a run these serve the run; otherwise they destroy themselves.
    buildAudioManager(engine_);
    buildAdManager(engine_, options_.adUnits);
    applyStoredVolumes(engine_);
}

void GameplayBuilder::mainCamera() {
    engine::GameObject& object = engine_.createObject("Main Camera");
    auto& camera = object.addComponent<engine::Camera>();
    camera.isMain = true;
    camera.fieldOfView = 60.0f;
    camera.nearClip = 0.2f;
    camera.farClip = 600.0f;
    // No mission is chosen yet, so the camera looks from a start worked out for the city's origin.
    // levels() calls the same function with each mission's own focus.
    const Placement start = droneStart(map_, glm::vec3(0.0f), kDroneStartHeight);
    object.transform().setPositionAndRotation(start.position,
                                              engine::quatFromEuler({10.0f, start.yaw, 0.0f}));
}

void GameplayBuilder::city() {
    engine::PhysicsWorld& physics = engine_.system<engine::PhysicsWorld>();
    // Gravity and the collision rules between layers are in place before the scenery adds its
    // colliders.
    physics.setGravity({0.0f, -9.81f, 0.0f});
    layers::configureCollisions(physics);
    buildCityScenery(engine_, map_, palette_);
    std::string error;
    std::shared_ptr<const engine::nav::NavMesh> mesh = cityNavMesh(map_, &error);
    // A failed bake does not stop the build: the navigation system is then given a null mesh and
    // the remaining stages run as usual.
    if (!mesh) {
        engine::log::error("Gameplay: the city's navigation mesh did not bake: " + error);
    }
    engine_.system<traffic::NavigationSystem>().setNavMesh(std::move(mesh));
}

// Returns the average centre of a mission's tiles, so centres at (0, 0, 0) and (40, 0, 20) give
// (20, 0, 10). The kinds are numbered as in kNames in levels(); any other number falls to the
// thief's start tile.
glm::vec3 GameplayBuilder::missionFocus(int kind) const {
    std::vector<TileCoord> tiles;
    switch (kind) {
    case 0:
        tiles = map_.wrongParkingSpots;
        break;
    case 1:
        tiles = map_.schoolCrossings;
        break;
    case 2:
        tiles = map_.litterSites;
        break;
    case 3:
        tiles = map_.parkingLots;
        break;
    default:
        tiles = {map_.thiefStart};
        break;
    }
    glm::vec3 sum(0.0f);
    for (const TileCoord tile : tiles) {
        sum += map_.centreOf(tile);
    }
    // A map without tiles for this mission gives the origin, which also avoids dividing by zero.
    return tiles.empty() ? glm::vec3(0.0f) : sum / static_cast<float>(tiles.size());
}

// The mission kind is the index that ties everything together here: the name, the focus, the
// script, the duration and the place in game_->myAllLevels. A new or moved kind has to be changed
// in all of them, and in missionFocus(), at once.
void GameplayBuilder::levels() {
    constexpr const char* kNames[kMissionKinds] = {"WrongParking", "SchoolSignal", "Garbage", "FakePlate",
                                                   "ThiefChase"};
    for (int kind = 0; kind < kMissionKinds; ++kind) {
        engine::GameObject& start = engine_.createObject(std::string("DroneStart_") + kNames[kind]);
        // Each kind starts 2 m higher than the one before, from +0 for the first to +8 for the
        // fifth, so starts that share a spot still differ in height.
        const Placement placement = droneStart(map_, missionFocus(kind), kDroneStartHeight + 2.0f * kind);
        start.transform().setPositionAndRotation(placement.position,
                                                 engine::quatFromEuler({0.0f, placement.yaw, 0.0f}));

        engine::GameObject& level = engine_.createObject(std::string("Level_") + kNames[kind]);
        // Levels are created switched off, before their starter is added.
        level.setActive(false);
        MissionStarter* starter = nullptr;
        switch (kind) {
        case 0: {
            auto& added = level.addComponent<WrongParking>();
            game_->wrongParkingScript = added;
            wrongParking_ = added;
            starter = &added;
            break;
        }
        case 1:
            starter = &level.addComponent<SchoolSignal>();
            // The cast back is sound because `starter` was assigned from a component of exactly
            // this type on the line before. The cases below rely on the same thing.
            game_->schoolSignalScript = static_cast<SchoolSignal*>(starter);
            break;
        case 2:
            starter = &level.addComponent<Garbage>();
            game_->garbageScript = static_cast<Garbage*>(starter);
            break;
        case 3:
            starter = &level.addComponent<FakePlate>();
            game_->fakePlateScript = static_cast<FakePlate*>(starter);
            break;
        default:
            starter = &level.addComponent<ThiefChase>();
            game_->thiefChaseScript = static_cast<ThiefChase*>(starter);
            break;
        }
        const MissionDuration& duration = kMissionDurations[static_cast<std::size_t>(kind)];
        starter->initDroneLocation = start;
        starter->missionHours = duration.hours;
        starter->missionMinutes = duration.minutes;
        starter->missionSeconds = duration.seconds;
        game_->myAllLevels.push_back(level);
    }
}

namespace {

using LanePlace = traffic::LanePlace;

// Where a lane through the zebra at `zebra` should hold its cars: a little before the zebra's slow zone.
std::vector<LanePlace> stopPlaces(const traffic::LaneNetwork& lanes, glm::vec3 zebra, float reach) {
    constexpr float kBeforeZebra = 1.5f; // metres
    std::vector<LanePlace> places;
    for (int lane = 0; lane < lanes.laneCount(); ++lane) {
        for (const traffic::CrossingZone& zone : lanes.crossings(lane)) {
            // The middle of the zone stands for its position. Only x and z are compared, so a
            // difference in height between lane and zebra does not matter.
            const glm::vec3 middle = lanes.pointAt(lane, (zone.start + zone.end) * 0.5f);
            if (glm::distance(glm::vec2(middle.x, middle.z), glm::vec2(zebra.x, zebra.z)) < reach) {
                // A zone from 20 to 26 holds its cars at 18.5. One that starts at 1.0 would give
                // -0.5, so the distance is held at the lane's beginning.
                places.push_back({lane, std::max(0.0f, zone.start - kBeforeZebra)});
            }
        }
    }
    return places;
}

} // namespace

void GameplayBuilder::traffic() {
    std::string error;
    traffic::LaneNetwork lanes = cityLanes(map_, &error);
    engine::GameObject& parent = engine_.createObject("Traffic");
    TrafficNetwork& network = parent.addComponent<TrafficNetwork>();
    // Without lanes the stage ends here: traffic_ stays unset, and there are neither cars nor stop
    // lines.
    if (lanes.laneCount() == 0) {
        engine::log::error("Gameplay: no lanes for the traffic: " + error);
        return;
    }
    // Has to be worked out before setLanes, since `lanes` is moved into the network there and must
    // not be read afterwards.
    const std::vector<traffic::LanePlace> places = traffic::spreadPlaces(lanes, kAmbientCars, 12.0f);
    network.setLanes(std::move(lanes));
    traffic_ = network;
    for (std::size_t i = 0; i < places.size(); ++i) {
        engine::GameObject& car =
            traffic::createTrafficCar(engine_, parent, places[i], "TrafficCar" + std::to_string(i), kCarSize);
        car.setLayer(layers::kTraffic);
        auto& vehicle = *car.getComponent<TrafficVehicle>();
        // Spreads the speeds over five steps, 0.85, 0.90, 0.95, 1.00 and 1.05, and then repeats,
        // so neighbours in the list do not all drive alike.
        vehicle.cruiseFactor = 0.85f + 0.05f * static_cast<float>(i % 5);
        // One car is enough, as the thief chase uses it to get at the parent the cars share. This
        // needs thiefChaseScript, which levels() sets.
        if (i == 0) {
            game_->thiefChaseScript->trafficVehicleScriptForAccessingParent = vehicle;
        }
        buildCarModel(engine_, car, palette_.carBodies[i % palette_.carBodies.size()], palette_);
    }
    // Comes last because it reads the lanes back through traffic_.
    stopLines(parent);
}

void GameplayBuilder::stopLines(engine::GameObject& trafficParent) {
    const traffic::LaneNetwork& lanes = traffic_->lanes();
    // Signal i and map crossing i are the same place, as schoolCrossings() adds them in map order.
    // Checking both sizes keeps the loop inside the shorter list.
    for (std::size_t i = 0; i < game_->trafficSignals.size() && i < map_.schoolCrossings.size(); ++i) {
        TrafficSignalProperties& crossing = *game_->trafficSignals[i];
        auto& stopLine = crossing.gameObject().addComponent<CrossingStopLine>();
        stopLine.redLamp = crossing.trafficSignals.at(TrafficSignalProperties::kRedLamp);
        const glm::vec3 zebra = map_.centreOf(map_.schoolCrossings[i]);
        // Half a tile around the tile's centre keeps out zebras that belong to other tiles further
        // along the same lane.
        for (const LanePlace& place : stopPlaces(lanes, zebra, map_.tileSize * 0.5f)) {
            engine::GameObject& marker = engine_.createObject(
                "StopLine" + std::to_string(i) + "_" + std::to_string(place.lane), &trafficParent);
            marker.setActive(false);
            // A stop marker is a TrafficVehicle that stands still: 0.2 long, with a cruise factor
            // of 0, at the place where cars should wait. It starts inactive, and the crossing's
            // CrossingStopLine gets it together with the red lamp.
            auto& still = marker.addComponent<TrafficVehicle>();
            still.startLane = place.lane;
            still.startDistance = place.distance;
            still.length = 0.2f;
            still.cruiseFactor = 0.0f;
            stopLine.stopMarkers.push_back(marker);
        }
    }
}

} // namespace content
