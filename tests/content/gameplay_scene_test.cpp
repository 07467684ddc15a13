/*
 * Loads the city scene and checks it in two ways: that the references, candidate lists and
 * starting states are in place, and that missions, traffic, input and drones behave once frames
 * run. The tests go through loadCity, which renews the game and ui pointers; loadCityWithKind and
 * startMission build on it for later visits, and scanFromAbove plays a whole scan. Choices kept in
 * Data and in the preferences have to be written before the load that should see them. Indices
 * drawn at random are read from Data after the mission has started.
 */
#include "content/drone_designs.hpp"
#include "content/palette.hpp"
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
#include "drone/action_controls.hpp"
#include "drone/audio_controller.hpp"
#include "drone/camera_movement.hpp"
#include "drone/default_bindings.hpp"
#include "drone/drone_movement.hpp"
#include "drone/fixed_joystick.hpp"
#include "drone/input_manager.hpp"
#include "drone/input_visualizer.hpp"
#include "drone/propeller_movement.hpp"
#include "engine/camera/camera.hpp"
#include "engine/effects/minimap.hpp"
#include "engine/input/input_system.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "game/audio_manager.hpp"
#include "game/data.hpp"
#include "game/game_manager.hpp"
#include "game/mission_starter.hpp"
#include "game/mission_timer.hpp"
#include "game/off_blink.hpp"
#include "game/on_screen_controls.hpp"
#include "game/pause_on_focus_loss.hpp"
#include "game/thief_chase.hpp"
#include "game/ui_manager.hpp"
#include "scene_fixture.hpp"
#include "traffic/car_ai.hpp"
#include "traffic/sensor_manager.hpp"
#include "traffic/traffic_network.hpp"
#include "traffic/traffic_vehicle.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <set>

namespace test {
namespace {

// The two pointers are null until loadCity has run, and each load sets them again. A test that
// reloads the city must not keep references into the earlier scene.
class ContentGameplayTest : public ContentSceneTest {
protected:
    void loadCity() {
        load("Gameplay");
        game = &only<GameManager>();
        ui = &only<UIManager>();
    }

    // The panels and markers that the mission flow shows; each is authored inactive.
    std::vector<std::pair<const char*, engine::Ref<engine::GameObject>>> flowObjects() const {
        // The names serve only to label failures. The references come from the loaded scene's
        // managers, so loadCity has to run before this is called.
        return {
            {"welcomePanel", ui->welcomePanel},
            {"winPanel", ui->winPanel},
            {"failPanel", ui->failPanel},
            {"wrongParkingTicketIssuePanel", ui->wrongParkingTicketIssuePanel},
            {"trafficSignalTicketIssuePanel", ui->trafficSignalTicketIssuePanel},
            {"garbageTicketIssuePanel", ui->garbageTicketIssuePanel},
            {"fakePlateTicketIssuePanel", ui->fakePlateTicketIssuePanel},
            {"thiefChaseTicketIssuePanel", ui->thiefChaseTicketIssuePanel},
            {"pausePanel", ui->pausePanel},
            {"loadingPanel", ui->loadingPanel},
            {"timerBG", ui->timerBG},
            {"startScannerButton", ui->startScannerButton},
            {"wrongParkingScanningText", ui->wrongParkingScanningText},
            {"wrongParkingScanningCompleteText", ui->wrongParkingScanningCompleteText},
            {"wrongParkingMessage", ui->wrongParkingMessage},
            {"trafficSignalMessage", ui->trafficSignalMessage},
            {"garbageMessage", ui->garbageMessage},
            {"fakePlateMessage", ui->fakePlateMessage},
            {"thiefChaseMessage", ui->thiefChaseMessage},
            {"wrongParkingTimerMessage", ui->wrongParkingTimerMessage},
            {"trafficSignalTimerMessage", ui->trafficSignalTimerMessage},
            {"garbageTimerMessage", ui->garbageTimerMessage},
            {"fakePlateTimerMessage", ui->fakePlateTimerMessage},
            {"thiefChaseTimerMessage", ui->thiefChaseTimerMessage},
            {"scanningData", game->scanningData},
        };
    }

    DroneProperties& currentDrone() const {
        // A negative index turns into a very large one in the cast, so at throws for it just as it
        // does for an index past the end.
        return *game->myDronePropertiesScript.at(static_cast<std::size_t>(Data::CurrentDrone()));
    }

    // Loads the city again and again until its mission kind is `kind`.
    void loadCityWithKind(int kind) {
        // The city draws the mission kind on a later visit, so the flag has to be set before the
        // first attempt.
        Data::IsFirstTimeInGame(1);
        // The draw is random, so the number of attempts is bounded: a kind that does not come up
        // ends in a failure and not in an endless loop.
        for (int attempt = 0; attempt < 40; ++attempt) {
            loadCity();
            // The kind is read after a frame has run, because the draw happens while the scene
            // starts.
            runFrames(1);
            if (Data::CurrentLevel() == kind) {
                return;
            }
        }
        FAIL() << "no visit drew mission kind " << kind;
    }

    // The operation is called by name, as a button would do it. A name that is not known returns
    // false and fails with that name as the message.
    void press(const char* operation) { ASSERT_TRUE(ui->callOperation(operation)) << operation; }

    // A later visit with the drawn kind's mission taken on and the HUD back, its blink over.
    void startMission() {
        Data::IsFirstTimeInGame(1);
        loadCity();
        runFrames(2);
        // The order follows the mission kinds 0 to 4, so a drawn kind of 2 presses the garbage
        // button. A new kind needs its button at the same index.
        const char* takeAction[] = {"WrongParkingTakeActionButton", "TrafficSignalTakeActionButton",
                                    "GarbageTakeActionButton", "FakePlateTakeActionButton",
                                    "ThiefChaseTakeActionButton"};
        press(takeAction[Data::CurrentLevel()]);
        // The second of waiting lets the blink finish. The check after it confirms that the HUD is
        // really back before a test starts to fly.
        runSeconds(1.0);
        ASSERT_TRUE(ui->gameplayPanel->activeSelf());
    }
    engine::InputSystem& keys() { return engine.system<engine::InputSystem>(); }

    // Puts the drone right over `target` and holds the scan button until `panel` opens (at most 10 s).
    void scanFromAbove(const engine::GameObject& target, const engine::Ref<engine::GameObject>& panel) {
        // The drone is placed ten units straight above the target, so the result does not depend
        // on where the mission started or on flying there.
        currentDrone().transform().setPosition(target.transform().position() + glm::vec3(0.0f, 10.0f, 0.0f));
        game->StartScannerButtonDown();
        // Six hundred frames are the ten seconds at sixty frames a second. Running out of them
        // raises no failure here, so callers check the panel themselves.
        for (int frame = 0; frame < 600 && !panel->activeSelf(); ++frame) {
            runFrames(1);
        }
    }

    GameManager* game = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(ContentGameplayTest, TheGameManagerHoldsEveryReference) {
    loadCity();
    EXPECT_TRUE(game->MinimapRendererScript);
    EXPECT_TRUE(game->thiefAICar);
    EXPECT_TRUE(game->scanningData);
    EXPECT_TRUE(game->thiefChasePropertiesScript);
    EXPECT_TRUE(game->missionTimerScript);
    EXPECT_TRUE(game->missionTimerScript->timerText);
    EXPECT_TRUE(game->wrongParkingScript);
    EXPECT_TRUE(game->schoolSignalScript);
    EXPECT_TRUE(game->garbageScript);
    EXPECT_TRUE(game->fakePlateScript);
    EXPECT_TRUE(game->thiefChaseScript);
    EXPECT_FALSE(game->currentFakePlateCar); // set by the fake car itself at run time
    // The sizes are asserted before the loop, because the code below indexes all three lists with
    // the same numbers.
    ASSERT_EQ(game->myAllLevels.size(), 5u);
    ASSERT_EQ(game->myDronePropertiesScript.size(), 5u);
    ASSERT_EQ(game->minimapCamerasScript.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(game->myAllLevels[i]) << i;
        EXPECT_TRUE(game->minimapCamerasScript[i]) << i;
        ASSERT_TRUE(game->myDronePropertiesScript[i]) << i;
        // Each drone's minimap camera is its own.
        EXPECT_EQ(game->minimapCamerasScript[i]->gameObject().parent(),
                  &game->myDronePropertiesScript[i]->gameObject());
    }
    // The level at mission index k carries kind k's starter.
    EXPECT_EQ(&game->wrongParkingScript->gameObject(), game->myAllLevels[0].get());
    // The link between an index and its starter is checked by object identity, so two levels that
    // swapped places fail even though both references are set.
    EXPECT_EQ(&game->schoolSignalScript->gameObject(), game->myAllLevels[1].get());
    EXPECT_EQ(&game->garbageScript->gameObject(), game->myAllLevels[2].get());
    EXPECT_EQ(&game->fakePlateScript->gameObject(), game->myAllLevels[3].get());
    EXPECT_EQ(&game->thiefChaseScript->gameObject(), game->myAllLevels[4].get());
}

TEST_F(ContentGameplayTest, EveryCandidateListHoldsAtLeastThreeWiredEntries) {
    loadCity();
    ASSERT_GE(game->wrongParkedVehicle.size(), 3u);
    // The three lists are read with one index: entry i of the vehicles, of their properties and of
    // the ticket pictures belong to the same car. A car added to one list has to be added to the
    // others at the same place.
    ASSERT_EQ(game->wrongParkedVehicleProperties.size(), game->wrongParkedVehicle.size());
    ASSERT_EQ(ui->carRenders.size(), game->wrongParkedVehicle.size());
    for (std::size_t i = 0; i < game->wrongParkedVehicle.size(); ++i) {
        const WrongParkingProperties* car = game->wrongParkedVehicleProperties[i].get();
        ASSERT_NE(car, nullptr) << i;
        EXPECT_EQ(&car->gameObject(), game->wrongParkedVehicle[i].get()) << i;
        EXPECT_TRUE(car->scanningCamera && car->highlightEffectScript && car->matrixEffectScript) << i;
        // This is asserted so that the type check on the next line does not go through a null
        // pointer.
        ASSERT_NE(car->getComponent<ScannableItem>(), nullptr);
        EXPECT_EQ(car->getComponent<ScannableItem>()->scannableItemType, ScannableItemType::wrongParked);
        EXPECT_NE(car->getComponent<engine::BoxCollider>(), nullptr);
    }
    ASSERT_GE(game->trafficSignals.size(), 3u);
    for (const auto& crossing : game->trafficSignals) {
        ASSERT_TRUE(crossing);
        EXPECT_TRUE(crossing->highlightEffectScript && crossing->crossingCamera);
        // The lamps are addressed by position, for example through kRedLamp, so the list must hold
        // exactly three.
        ASSERT_EQ(crossing->trafficSignals.size(), 3u);
        for (const auto& lamp : crossing->trafficSignals) {
            EXPECT_TRUE(lamp);
        }
        ASSERT_GE(crossing->civillian.size(), 2u);
        // Pedestrian p walks to destination p, so a shorter destination list would leave someone
        // without a place to go.
        ASSERT_EQ(crossing->civillianDestination.size(), crossing->civillian.size());
        for (std::size_t p = 0; p < crossing->civillian.size(); ++p) {
            ASSERT_TRUE(crossing->civillian[p] && crossing->civillianDestination[p]);
            const engine::Animator& walker = *crossing->civillian[p];
            // The animator is driven through parameters named by these strings, so a misspelt name
            // in the scene's animator shows up here.
            EXPECT_TRUE(walker.hasParameter("walking") && walker.hasParameter("sitting") &&
                        walker.hasParameter("injured"));
            // Each pedestrian faces the point it walks to, across the road.
            const glm::vec3 start = walker.transform().position();
            const glm::vec3 end = crossing->civillianDestination[p]->transform().position();
            // A dot product above 0.99 allows about eight degrees between the facing and the
            // direction of the walk. If start and end coincided, the normalized direction would
            // not be a number and the comparison would fail as well.
            EXPECT_GT(glm::dot(walker.transform().forward(), glm::normalize(end - start)), 0.99f);
            EXPECT_GT(glm::distance(start, end), 5.0f);
        }
        EXPECT_EQ(crossing->getComponent<ScannableItem>()->scannableItemType,
                  ScannableItemType::trafficSignal);
    }
    ASSERT_GE(game->garbages.size(), 3u);
    for (const auto& site : game->garbages) {
        ASSERT_TRUE(site);
        EXPECT_TRUE(site->highlightEffectScript && site->crossingCamera);
        EXPECT_EQ(site->getComponent<ScannableItem>()->scannableItemType, ScannableItemType::garbage);
    }
    // The plates are collected from the whole scene, since each one sits on a car of its own and
    // no list of the game manager is used to reach them here.
    const std::vector<PlateProperties*> plates = all<PlateProperties>();
    ASSERT_GE(plates.size(), 6u);
    for (const PlateProperties* plate : plates) {
        EXPECT_TRUE(plate->noPlateAlphabetText && plate->noPlateNumberText && plate->fakePlateIcon &&
                    plate->fakePlateLocation && plate->fakePlateCamera);
        EXPECT_NE(plate->getComponent<ScannableItem>(), nullptr);
    }
}

TEST_F(ContentGameplayTest, TheUIManagerHoldsEveryPanel) {
    loadCity();
    EXPECT_TRUE(ui->gameplayPanel);
    // This goes through the same list as the check for inactive objects, so a panel added to
    // flowObjects is covered by both tests.
    for (const auto& [name, object] : flowObjects()) {
        EXPECT_TRUE(object) << name;
    }
    EXPECT_TRUE(ui->wrongParkingTakeActionButton);
    EXPECT_TRUE(ui->onScreenIndicator && ui->onScreenIndicator->uiImage);
    EXPECT_TRUE(ui->carTicketImage);
    EXPECT_TRUE(ui->wrongParkingScanningBar);
    // The bar has to start empty, or the first scan would appear to be partly done.
    EXPECT_FLOAT_EQ(ui->wrongParkingScanningBar->fillAmount, 0.0f);
    EXPECT_TRUE(ui->trafficSignalTurnRedButton && ui->trafficSignalTurnGreenButton);
    ASSERT_TRUE(ui->minimapRendererScript);
    // Both managers hold a reference to the minimap, and it has to be the same object, or one
    // would switch cameras on a minimap that the other does not show.
    EXPECT_EQ(ui->minimapRendererScript.get(), game->MinimapRendererScript.get());
    ASSERT_TRUE(ui->blinkAnim);
    EXPECT_NE(ui->blinkAnim->getComponent<engine::Image>(), nullptr);
    EXPECT_NE(ui->blinkAnim->getComponent<OffBlink>(), nullptr);
    // The default clip is named by a string, so the animation has to contain a clip of exactly
    // that name.
    EXPECT_TRUE(ui->blinkAnim->hasClip(ui->blinkAnim->defaultClip));
}

TEST_F(ContentGameplayTest, TheDronesAreComplete) {
    loadCity();
    for (const auto& drone : game->myDronePropertiesScript) {
        const engine::GameObject& object = drone->gameObject();
        ASSERT_TRUE(drone->firstPersonCamera && drone->thirdPersonCamera && drone->mainScanner &&
                    drone->mainScannerModel)
            << object.name();
        const auto* scanner = drone->mainScanner->getComponent<Scanner>();
        ASSERT_NE(scanner, nullptr) << object.name();
        ASSERT_NE(drone->mainScanner->getComponent<engine::BoxCollider>(), nullptr);
        // As a trigger the scanner's box reports what it overlaps without pushing it, so the beam
        // can pass through a car.
        EXPECT_TRUE(drone->mainScanner->getComponent<engine::BoxCollider>()->isTrigger());
        const auto* movement = object.getComponent<DroneMovement>();
        ASSERT_NE(movement, nullptr);
        EXPECT_TRUE(movement->_droneMovementData && movement->_droneObject);
        EXPECT_FALSE(object.getComponent<PropellerMovement>()->_propellers.empty());
        EXPECT_TRUE(object.getComponent<AudioController>()->_audioSource);
        // The follow script sits on the parent of the third-person camera, not on the camera or
        // the drone, so the search starts one level up.
        const auto* follow = drone->thirdPersonCamera->gameObject().parent()->getComponent<CameraMovement>();
        ASSERT_NE(follow, nullptr);
        EXPECT_TRUE(follow->_cameraMovementData);
        // Each rig has to follow its own drone. A reference to another drone would pass the null
        // check but show the wrong machine.
        EXPECT_EQ(follow->_objecToFollow.get(), &object);
    }
    // Drones bought later fly faster and scan faster.
    for (std::size_t i = 1; i < game->myDronePropertiesScript.size(); ++i) {
        const auto& slower = *game->myDronePropertiesScript[i - 1];
        const auto& faster = *game->myDronePropertiesScript[i];
        EXPECT_GT(faster.getComponent<DroneMovement>()->_droneMovementData->MaximumPitchSpeed,
                  slower.getComponent<DroneMovement>()->_droneMovementData->MaximumPitchSpeed);
        // The sign is turned round compared with the flying speed: a smaller scannerFillSpeed
        // means a quicker scan.
        EXPECT_LT(faster.mainScanner->getComponent<Scanner>()->scannerFillSpeed,
                  slower.mainScanner->getComponent<Scanner>()->scannerFillSpeed);
    }
    const InputManager& input = only<InputManager>();
    EXPECT_TRUE(input._inputActionAsset && input._inputPitch && input._inputRoll && input._inputYaw &&
                input._inputThrottle && input.movementJoystick && input.rotationJoystick);
}

TEST_F(ContentGameplayTest, TheThiefCarIsReadyToDrive) {
    loadCity();
    const CarAI& car = *game->thiefAICar;
    EXPECT_TRUE(car.frontLeft && car.frontRight && car.backLeft && car.backRight);
    EXPECT_TRUE(car.wheelFL && car.wheelFR && car.wheelBL && car.wheelBR && car.carFront);
    EXPECT_FALSE(car.NavMeshLayers.empty());
    EXPECT_EQ(car.getComponent<ScannableItem>()->scannableItemType, ScannableItemType::thiefCar);
    const ThiefChaseProperties& thief = *game->thiefChasePropertiesScript;
    // The car and its chase properties have to sit on one object, since the mission reaches that
    // object through either reference.
    EXPECT_EQ(&thief.gameObject(), &car.gameObject());
    EXPECT_TRUE(thief.targetMaterial && thief.thiefLocation && thief.thiefCamera);
    EXPECT_NE(car.gameObject().getComponentInChildren<SensorManager>(true), nullptr);
}

// The thief's paint stands out in traffic (far from every ordinary car's body, and vivid), yet is a paint
// a car could wear: never a full-strength primary mix such as magenta, which reads as a missing material.
TEST_F(ContentGameplayTest, TheThiefsCarWearsAVividCarPaint) {
    loadCity();
    const ThiefChaseProperties& thief = *game->thiefChasePropertiesScript;
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(thief.colors.empty());
    const content::Palette palette;
    for (std::size_t i = 0; i < thief.colors.size(); ++i) {
        const glm::vec3 rgb(thief.colors[i]);
        // The measure is the gap between the strongest and weakest channel. A paint of (0.9, 0.3,
        // 0.1) gives 0.8 and passes, while any grey gives 0 and fails.
        const float saturation = std::max({rgb.r, rgb.g, rgb.b}) - std::min({rgb.r, rgb.g, rgb.b});
        EXPECT_GE(saturation, 0.5f) << "paint " << i;
        // A paint counts as a primary mix when all three channels lie within 0.02 of 0 or 1.
        // Magenta (1, 0, 1) is caught, while (0.9, 0.3, 0.1) is not, because 0.9 is 0.1 away from
        // 1.
        const bool primaryMix = glm::all(glm::lessThan(glm::abs(rgb - glm::round(rgb)), glm::vec3(0.02f)));
        EXPECT_FALSE(primaryMix) << "paint " << i;
        for (const content::MaterialPtr& body : palette.carBodies) {
            // The distance is taken across all three channels. A body of (0.8, 0.1, 0.1) is about
            // 0.22 from a paint of (0.9, 0.3, 0.1), which is too close.
            EXPECT_GE(glm::distance(rgb, glm::vec3(body->mainColor)), 0.3f)
                << "paint " << i << " near " << body->name;
        }
    }
}

TEST_F(ContentGameplayTest, AuthoredObjectsStartInactive) {
    loadCity();
    // No frame is run after loadCity, so this sees the state before the mission flow opens
    // anything. The in-flight panel is the exception that starts visible.
    EXPECT_TRUE(ui->gameplayPanel->activeSelf());
    for (const auto& [name, object] : flowObjects()) {
        EXPECT_FALSE(object->activeSelf()) << name;
    }
    EXPECT_FALSE(ui->onScreenIndicator->gameObject().activeSelf());
    for (const auto& level : game->myAllLevels) {
        EXPECT_FALSE(level->activeSelf()) << level->name();
    }
    for (const auto& car : game->wrongParkedVehicle) {
        EXPECT_FALSE(car->activeSelf()) << car->name();
    }
    for (const auto& car : game->wrongParkedVehicleProperties) {
        EXPECT_FALSE(car->scanningCamera->activeSelf());
    }
    for (const auto& crossing : game->trafficSignals) {
        EXPECT_FALSE(crossing->gameObject().activeSelf()) << crossing->gameObject().name();
        EXPECT_FALSE(crossing->crossingCamera->activeSelf());
    }
    for (const auto& site : game->garbages) {
        EXPECT_FALSE(site->gameObject().activeSelf()) << site->gameObject().name();
        EXPECT_FALSE(site->crossingCamera->activeSelf());
    }
    EXPECT_FALSE(game->thiefAICar->gameObject().activeSelf());
    EXPECT_FALSE(game->thiefChasePropertiesScript->thiefCamera->activeSelf());
    for (const PlateProperties* plate : all<PlateProperties>()) {
        // The plate's own object stays active, while the icon, marker and camera that belong to a
        // fake plate wait hidden. Any of these cars can therefore be in the scene without giving
        // the fake away.
        EXPECT_TRUE(plate->gameObject().activeSelf());
        EXPECT_FALSE(plate->fakePlateIcon->activeSelf());
        EXPECT_FALSE(plate->fakePlateLocation->gameObject().activeSelf());
        EXPECT_FALSE(plate->fakePlateCamera->activeSelf());
    }
    for (const auto& drone : game->myDronePropertiesScript) {
        EXPECT_FALSE(drone->mainScanner->activeSelf());
        EXPECT_FALSE(drone->mainScannerModel->activeSelf());
        // The follow camera is off at the start, so the first-person view is the one the player
        // begins with.
        EXPECT_FALSE(drone->thirdPersonCamera->gameObject().activeSelf());
    }
}

TEST_F(ContentGameplayTest, AmbientTrafficDrivesUnderOneParent) {
    loadCity();
    // The school crossings' stop lines are vehicles too, inactive until a signal turns green.
    const std::vector<TrafficVehicle*> cars = engine.findComponents<TrafficVehicle>();
    ASSERT_GE(cars.size(), 30u);
    std::set<const engine::GameObject*> parents;
    std::vector<glm::vec3> before;
    for (const TrafficVehicle* car : cars) {
        // The parents go into a set, so cars that share one parent leave a single entry, however
        // many cars there are.
        parents.insert(car->gameObject().parent());
        EXPECT_TRUE(car->gameObject().compareTag("TrafficCar"));
        before.push_back(car->transform().position());
    }
    // This is asserted because the next line reads the first entry, which an empty set does not
    // have.
    ASSERT_EQ(parents.size(), 1u);
    EXPECT_TRUE((*parents.begin())->getComponent<TrafficNetwork>()->ready());
    runSeconds(3.0);
    int moved = 0;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        // A car counts as moving after more than 3 units in the 3 seconds. Cars that crawl or wait
        // do not count.
        moved += glm::distance(before[i], cars[i]->transform().position()) > 3.0f ? 1 : 0;
    }
    // More than half is enough, because some cars may be standing in a queue. The division rounds
    // down, so 31 cars need at least 16 that moved.
    EXPECT_GT(moved, static_cast<int>(cars.size()) / 2);
}

TEST_F(ContentGameplayTest, MissionsLastOneToTwoMinutesOfPlay) {
    loadCity();
    // The starters are handled through their shared base, so one loop covers all five kinds of
    // mission.
    const MissionStarter* starters[] = {game->wrongParkingScript.get(), game->schoolSignalScript.get(),
                                        game->garbageScript.get(), game->fakePlateScript.get(),
                                        game->thiefChaseScript.get()};
    for (const MissionStarter* starter : starters) {
        ASSERT_NE(starter, nullptr);
        EXPECT_TRUE(starter->initDroneLocation);
        // The authored hours, minutes and seconds are units of the on-screen clock, and
        // kUnitSeconds turns them into seconds of play. An entry of 0:01:30 is 90 units, which
        // passes when one unit lasts between about 0.67 and 1.33 seconds.
        const int units =
            starter->missionHours * 3600 + starter->missionMinutes * 60 + starter->missionSeconds;
        const float seconds = static_cast<float>(units) * MissionTimer::kUnitSeconds;
        EXPECT_GE(seconds, 60.0f) << starter->gameObject().name();
        EXPECT_LE(seconds, 120.0f) << starter->gameObject().name();
    }
}

TEST_F(ContentGameplayTest, TheFirstVisitWelcomesThePlayerOverTheChosenDrone) {
    // The key ends in the drone's index, just as ContentDroneSpeedTest builds it. Both the key and
    // the choice are saved before the load, so the city starts with drone 2.
    engine::prefs::active().setInt("totalWeapons2", 1);
    Data::CurrentDrone(2);
    loadCity();
    runFrames(2);
    EXPECT_TRUE(ui->welcomePanel->activeSelf());
    EXPECT_TRUE(game->myAllLevels[0]->activeSelf());
    for (std::size_t i = 0; i < game->myDronePropertiesScript.size(); ++i) {
        // The comparison with i == 2 checks both sides: the chosen drone is active and the other
        // four are not.
        EXPECT_EQ(game->myDronePropertiesScript[i]->gameObject().activeSelf(), i == 2) << i;
    }
    // The minimap has to switch to the chosen drone's camera, which sits at the same index in its
    // own list.
    EXPECT_EQ(ui->minimapRendererScript->shownCamera(), game->minimapCamerasScript[2].get());
    // The starter put the drone at its starting point, and the drone keeps its heading.
    runFrames(10);
    // The wrong parking starter is the right one to ask, because the first visit runs level 0, as
    // checked above.
    const engine::GameObject& start = *game->wrongParkingScript->initDroneLocation;
    const engine::Transform& drone = currentDrone().transform();
    EXPECT_LT(glm::distance(drone.position(), start.transform().position()), 0.5f);
    // A dot product above 0.999 allows less than three degrees of turn, so a drone that starts to
    // spin in the ten frames fails.
    EXPECT_GT(glm::dot(drone.forward(), start.transform().forward()), 0.999f);
    // The main camera shows the drone's first-person view.
    const engine::Camera* camera = engine::Camera::findMain(engine);
    ASSERT_NE(camera, nullptr);
    EXPECT_LT(glm::distance(camera->transform().position(),
                            currentDrone().firstPersonCamera->transform().position()),
              0.01f);
}

TEST_F(ContentGameplayTest, AWrongParkingMissionRunsFromWelcomeToTicket) {
    loadCity();
    runFrames(2);
    // This button belongs to the wrong parking starter and not to the UI manager, so press cannot
    // be used for it.
    ASSERT_TRUE(game->wrongParkingScript->callOperation("ObjectiveParkingOkayButton"));
    // The message does not have to appear at once, so half a second passes between closing the
    // welcome and looking for it.
    runSeconds(0.5);
    ASSERT_TRUE(ui->wrongParkingMessage->activeSelf());
    press("WrongParkingTakeActionButton");
    runFrames(1);
    // The mission has picked its car by now. Its index is read from Data here, since a value read
    // before the start would belong to no pick of this mission.
    engine::GameObject& car =
        *game->wrongParkedVehicle.at(static_cast<std::size_t>(Data::randomlySelectWrongCar));
    ASSERT_TRUE(car.activeSelf());
    ASSERT_TRUE(ui->onScreenIndicator->gameObject().activeSelf());
    EXPECT_EQ(ui->onScreenIndicator->targetTransform.get(), &car);
    // The indicator found the main camera when it was first shown.
    EXPECT_EQ(ui->onScreenIndicator->mainCam.get(), engine::Camera::findMain(engine));

    // Fly right over the car and hold the scan button until the beam, tipping down, finds it.
    const int coins = Data::Coins();
    scanFromAbove(car, ui->wrongParkingTicketIssuePanel);
    EXPECT_TRUE(ui->wrongParkingTicketIssuePanel->activeSelf());
    EXPECT_EQ(Data::Coins(), coins + 50);
    press("WrongParkingIssueTicketButton");
    // The win panel follows the ticket with a delay, so checking right after the press would be
    // too early.
    runSeconds(1.2);
    EXPECT_TRUE(ui->winPanel->activeSelf());
}

TEST_F(ContentGameplayTest, TheFakePlateCarIsScannable) {
    loadCityWithKind(3);
    // The reference is empty after loading and is filled by the car itself at run time, so it has
    // to be asserted before it is used.
    ASSERT_TRUE(game->currentFakePlateCar);
    engine::GameObject& car = game->currentFakePlateCar->gameObject();
    EXPECT_EQ(car.layer(), 0);
    // The indicator already points at the car while the briefing is open, before the action button
    // is pressed.
    EXPECT_EQ(ui->onScreenIndicator->targetTransform.get(), &car);
    press("FakePlateTakeActionButton");
    scanFromAbove(car, ui->fakePlateTicketIssuePanel);
    EXPECT_TRUE(ui->fakePlateTicketIssuePanel->activeSelf());
    // The close-up camera of the plate is authored inactive and has to come on together with the
    // ticket panel.
    EXPECT_TRUE(game->currentFakePlateCar->fakePlateCamera->activeSelf());
}

TEST_F(ContentGameplayTest, TheLitterIsScannable) {
    loadCityWithKind(2);
    // The mission is taken on before the site is looked up. The check below that the site is
    // active then shows that the start really switched on the one that was drawn.
    press("GarbageTakeActionButton");
    engine::GameObject& site =
        game->garbages.at(static_cast<std::size_t>(Data::randomlySelectGarbage))->gameObject();
    ASSERT_TRUE(site.activeSelf());
    // The scan is aimed at the site's own position, so its scannable part has to lie within reach
    // of a beam from straight above it.
    scanFromAbove(site, ui->garbageTicketIssuePanel);
    EXPECT_TRUE(ui->garbageTicketIssuePanel->activeSelf());
}

TEST_F(ContentGameplayTest, TheChildrenCrossOnGreen) {
    loadCityWithKind(1);
    press("TrafficSignalTakeActionButton");
    TrafficSignalProperties& crossing =
        *game->trafficSignals.at(static_cast<std::size_t>(Data::randomlySelectTrafficSignal));
    ASSERT_TRUE(crossing.gameObject().activeSelf());
    scanFromAbove(crossing.gameObject(), ui->trafficSignalTicketIssuePanel);
    ASSERT_TRUE(ui->trafficSignalTicketIssuePanel->activeSelf());
    press("TrafficSignalTurnGreenButton");
    // civillianSpeed is used here as the number of seconds a crossing takes, so a larger value
    // means a slower walk. The extra 1.5 seconds leave time for the win panel.
    runSeconds(crossing.civillianSpeed + 1.5);
    // The count has to equal the whole group, so one child that is still walking keeps the test
    // from passing.
    EXPECT_EQ(crossing.civiliansFinished, static_cast<int>(crossing.civillian.size()));
    EXPECT_TRUE(ui->winPanel->activeSelf());
    // Both panels are checked, because a car that hits a child during the crossing would open the
    // fail panel.
    EXPECT_FALSE(ui->failPanel->activeSelf());
}

TEST_F(ContentGameplayTest, TrafficWaitsAtTheSchoolCrossingUntilTheSignalTurnsRed) {
    loadCityWithKind(1);
    press("TrafficSignalTakeActionButton");
    const TrafficSignalProperties& crossing =
        *game->trafficSignals.at(static_cast<std::size_t>(Data::randomlySelectTrafficSignal));
    // The same pedestrian's start and destination lie on opposite sides of the road, so the point
    // halfway between them is the middle of the zebra.
    const glm::vec3 zebra = crossing.civillianDestination.at(1)->transform().position();
    const glm::vec3 waiting = crossing.civillian.at(1)->transform().position();
    const glm::vec3 middle = (zebra + waiting) * 0.5f;
    auto carsOnTheZebra = [&] {
        int count = 0;
        for (const TrafficVehicle* car : engine.findComponents<TrafficVehicle>()) {
            const glm::vec3 at = car->transform().position();
            // The tag keeps the stop lines out of the count, since they are vehicles too. The
            // condition groups as tag and distance together, and then adds 1 or 0.
            count += car->gameObject().compareTag("TrafficCar") && glm::distance(at, middle) < 3.5f ? 1 : 0;
        }
        return count;
    };
    // The cars already on the zebra drive off it; then it stays clear.
    runSeconds(10.0);
    int seen = 0;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        runFrames(1);
        // The sum counts a car once for each frame it spends on the zebra, so one car there for
        // half a second adds 30. A single frame is enough to break the expected zero.
        seen += carsOnTheZebra();
    }
    EXPECT_EQ(seen, 0);
    // Red for the children: the cars drive on.
    crossing.trafficSignals[TrafficSignalProperties::kRedLamp]->setActive(true);
    // Thirty seconds give the waiting cars time to start and reach the zebra. The sum was zero
    // before this loop, so whatever it holds afterwards came with the red lamp.
    for (int frame = 0; frame < 30 * 60; ++frame) {
        runFrames(1);
        seen += carsOnTheZebra();
    }
    EXPECT_GT(seen, 0);
}

TEST_F(ContentGameplayTest, ATrafficCarHittingAPedestrianFailsTheMission) {
    loadCityWithKind(1);
    press("TrafficSignalTakeActionButton");
    // One frame lets the mission's start take effect before the pedestrian is moved.
    runFrames(1);
    TrafficSignalProperties& crossing =
        *game->trafficSignals.at(static_cast<std::size_t>(Data::randomlySelectTrafficSignal));
    // The pedestrian steps in front of a driving car.
    engine::GameObject& pedestrian = crossing.civillian.front()->gameObject();
    const TrafficVehicle& car = *all<TrafficVehicle>().front();
    // The pedestrian is put 2.5 units ahead along the car's own heading, so the car meets it
    // whichever way its street runs.
    pedestrian.transform().setPosition(car.transform().position() + car.transform().forward() * 2.5f);
    runSeconds(1.5);
    // The text is matched letter by letter, including its spelling, so changing the message in the
    // game breaks this check.
    EXPECT_TRUE(log.contains("Civillian Died!"));
    EXPECT_TRUE(ui->failPanel->activeSelf());
}

TEST_F(ContentGameplayTest, TheThiefDrivesAwayAndTheTrafficLeaves) {
    loadCityWithKind(4);
    // The briefing has to be open at this point, since its button is what starts the chase.
    ASSERT_TRUE(ui->thiefChaseMessage->activeSelf());
    press("ThiefChaseTakeActionButton");
    engine::GameObject& thief = game->thiefAICar->gameObject();
    ASSERT_TRUE(thief.activeSelf());
    // The position is taken after the car has been activated, so the distance below measures
    // driving and not its placement.
    const glm::vec3 start = thief.transform().position();
    runSeconds(8.0);
    EXPECT_GT(glm::distance(start, thief.transform().position()), 15.0f);
    // activeInHierarchy is also false when a parent is switched off, so this holds whether the
    // traffic is hidden car by car or through its shared parent.
    EXPECT_FALSE(all<TrafficVehicle>().front()->gameObject().activeInHierarchy());
    // The car keeps to the streets: it is still close to the road surface.
    EXPECT_LT(thief.transform().position().y, 1.5f);
}

TEST_F(ContentGameplayTest, AnotherVisitBriefsAnotherKind) {
    Data::IsFirstTimeInGame(1);
    // The previous kind is set to 0, and the visit has to draw a different one.
    Data::CurrentLevel(0);
    loadCity();
    runFrames(2);
    const int kind = Data::CurrentLevel();
    EXPECT_NE(kind, 0);
    const engine::Ref<engine::GameObject> briefings[] = {ui->wrongParkingMessage, ui->trafficSignalMessage,
                                                         ui->garbageMessage, ui->fakePlateMessage,
                                                         ui->thiefChaseMessage};
    for (int i = 0; i < 5; ++i) {
        // The index doubles as the mission kind, so exactly one briefing and the level of the same
        // kind may be active. A message that goes with another level fails on two lines.
        EXPECT_EQ(briefings[i]->activeSelf(), i == kind) << i;
        EXPECT_EQ(game->myAllLevels[static_cast<std::size_t>(i)]->activeSelf(), i == kind) << i;
    }
}

TEST_F(ContentGameplayTest, TheCityStartedDirectlyBringsItsAudioAndAdManagers) {
    loadCity();
    runFrames(1);
    ASSERT_TRUE(AudioManager::Instance);
    const AudioManager& audio = *AudioManager::Instance;
    EXPECT_TRUE(audio.mainMenuMusic && audio.buttonSound && audio.violationSound && audio.droneScannerSound &&
                audio.detectedSound);
    // The groups decide which volume setting reaches a source, so music and button sounds have to
    // be in different ones.
    EXPECT_EQ(audio.mainMenuMusic->outputGroup(), "Music");
    EXPECT_EQ(audio.buttonSound->outputGroup(), "Sound");
    EXPECT_TRUE(audio.mainMenuMusic->isPlaying());
    // Restarting the city keeps the first managers; the new scene's copies go.
    const engine::Ref<AudioManager> first = AudioManager::Instance;
    // The reference was taken before this load, so the comparison below shows whether the same
    // object survived it and not merely that some manager exists.
    loadCity();
    runFrames(1);
    EXPECT_EQ(AudioManager::Instance.get(), first.get());
    // The frame before this gives the new scene's duplicate time to be removed before the managers
    // are counted.
    EXPECT_EQ(all<AudioManager>().size(), 1u);
}

TEST_F(ContentGameplayTest, TheSavedKeysFlyTheDroneWhileTheSticksRest) {
    // The key is saved before the mission loads the city, because the drone's bindings are built
    // from the saved keys.
    saveControlKey(1, engine::Key::I); // pitch up
    // Keys hide the on-screen sticks in Auto; this player keeps them.
    engine::prefs::active().setInt(OnScreenControls::kSettingKey, 1);
    startMission();
    const InputManager& input = only<InputManager>();
    keys().setKey(engine::Key::I, true);
    // Thirty frames are held on purpose: the resting joysticks are polled in that time, and their
    // zero must not overwrite the key.
    runFrames(30);
    EXPECT_FLOAT_EQ(input.PitchInput(), 1.0f) << "a held key lasts past the joystick poll";
    keys().setKey(engine::Key::I, false);
    // W is the default key for the same axis. After the rebinding it must do nothing, and the old
    // key is released first so that it cannot hide a response.
    keys().setKey(engine::Key::W, true);
    runFrames(2);
    EXPECT_FLOAT_EQ(input.PitchInput(), 0.0f) << "W no longer pitches";
    keys().setKey(engine::Key::W, false);
    // A stick in use wins over a key on its axis.
    keys().setKey(engine::Key::S, true);
    // The touch has to start on the stick, so its centre is read from the screen after layout
    // instead of being written as a fixed position.
    const glm::vec2 stick =
        input.movementJoystick->getComponent<engine::RectTransform>()->screenRect().center();
    engine::UiSystem& pointer = engine.system<engine::UiSystem>();
    pointer.pointerDown(1, stick);
    pointer.pointerMove(1, stick + glm::vec2(0.0f, 120.0f));
    runFrames(2);
    // The stick is pushed upwards for a positive pitch while S asks for -1, so a positive reading
    // can only come from the stick.
    EXPECT_GT(input.PitchInput(), 0.5f);
    pointer.pointerUp(1, stick + glm::vec2(0.0f, 120.0f));
    runFrames(2);
    // S has been held throughout, so its value returns as soon as the finger lifts, without a new
    // key press.
    EXPECT_FLOAT_EQ(input.PitchInput(), -1.0f);
    // The HUD's hint names the keys the drone flies with, and those of scan, pause and camera.
    const auto* hint = ui->gameplayPanel->findChild("ControlsHint")->getComponent<engine::Text>();
    EXPECT_NE(hint->text.find("I/S pitch"), std::string::npos) << hint->text;
    EXPECT_NE(hint->text.find("UpArrow/DownArrow throttle"), std::string::npos) << hint->text;
    // The expected text is built from the saved action keys, so this check needs no change when
    // their defaults do.
    EXPECT_NE(hint->text.find(actionHint(savedActionControls())), std::string::npos) << hint->text;
}

TEST_F(ContentGameplayTest, TheControlsDisplayFollowsTheAxes) {
    // The picture of the sticks goes with the sticks, which keys hide in Auto; this player keeps them.
    engine::prefs::active().setInt(OnScreenControls::kSettingKey, 1);
    startMission();
    const InputVisualizer& display = only<InputVisualizer>();
    ASSERT_TRUE(display._leftAnalogStickBox && display._leftAnalogStick && display._rightAnalogStickBox &&
                display._rightAnalogStick);
    for (const KeyboardControlMap* pair : {&display._keyboardPitch, &display._keyboardRoll,
                                           &display._keyboardYaw, &display._keyboardThrottle}) {
        // Each axis has a picture for either direction, and the colour checks below read both, so
        // missing ones stop the test here.
        ASSERT_TRUE(pair->ImagePositive && pair->ImageNegative);
    }
    keys().setKey(engine::Key::W, true);          // pitch +1
    keys().setKey(engine::Key::RightArrow, true); // yaw +1
    // Two axes are pushed and two are left alone, so the same frames show lit pictures and
    // pictures that must stay dark.
    runFrames(10);
    EXPECT_EQ(display._keyboardPitch.ImagePositive->color, display._activeButtonColor);
    EXPECT_EQ(display._keyboardPitch.ImageNegative->color, display._inactiveButtonColor);
    EXPECT_EQ(display._keyboardYaw.ImagePositive->color, display._activeButtonColor);
    EXPECT_EQ(display._keyboardRoll.ImagePositive->color, display._inactiveButtonColor);
    EXPECT_EQ(display._keyboardThrottle.ImagePositive->color, display._inactiveButtonColor);
    // If the two colours were equal, the checks above would pass whatever was pressed.
    EXPECT_NE(display._activeButtonColor, display._inactiveButtonColor);
    // Each knob sits in its box: pushed to the top, pushed to the right.
    const glm::vec2 box = display._leftAnalogStickBox->sizeDelta();
    const glm::vec2 knob = display._leftAnalogStick->sizeDelta();
    // The position places the knob's lower left corner relative to the middle of the box. With a
    // box 200 high and a knob of 50 it is (-25, 75), so the knob's centre lies at (0, 100), on the
    // middle of the top edge.
    EXPECT_EQ(display._leftAnalogStick->anchoredPosition(), glm::vec2(-knob.x, box.y - knob.y) * 0.5f);
    const glm::vec2 knobCentre = display._leftAnalogStick->screenRect().center();
    const engine::UiRect frame = display._leftAnalogStickBox->screenRect();
    // The same placement is checked in screen coordinates, which also covers the anchors and the
    // scale of the canvas. Half a pixel is left for rounding.
    EXPECT_NEAR(knobCentre.x, frame.center().x, 0.5f);
    EXPECT_NEAR(knobCentre.y, frame.max.y, 0.5f);
    EXPECT_NEAR(display._rightAnalogStick->screenRect().center().x,
                display._rightAnalogStickBox->screenRect().max.x, 0.5f);
}

TEST_F(ContentGameplayTest, TheControlsDisplayKeepsClearOfTheControlsAndTheMinimap) {
    startMission();
    const engine::GameObject& display = only<InputVisualizer>().gameObject();
    const engine::GameObject& hint = *ui->gameplayPanel->findChild("ControlsHint");
    // Every other piece of the HUD, shown now or later: each top-level piece of the in-flight panel,
    // and the minimap.
    std::vector<const engine::GameObject*> pieces{&ui->minimapRendererScript->gameObject()};
    // Only the direct children are taken, so each control counts as one rectangle and its inner
    // parts are not compared one by one.
    for (std::size_t i = 0; i < ui->gameplayPanel->childCount(); ++i) {
        const engine::GameObject& child = ui->gameplayPanel->child(i);
        // The display and the hint are the two pieces under test. Leaving them out keeps each from
        // being compared with itself, which would overlap.
        if (&child != &display && &child != &hint) {
            pieces.push_back(&child);
        }
    }
    // A short list would mean that the panel was not filled, and the comparison below would then
    // pass with little to compare.
    ASSERT_GT(pieces.size(), 10u);
    for (const engine::GameObject* own : {&display, &hint}) {
        const engine::UiRect rect = own->getComponent<engine::RectTransform>()->screenRect();
        for (const engine::GameObject* piece : pieces) {
            const engine::UiRect other = piece->getComponent<engine::RectTransform>()->screenRect();
            // Two rectangles are apart when one ends before the other begins on at least one axis.
            // Touching edges count as apart: one that ends at x 300 does not cover one that starts
            // at 300.
            const bool apart = rect.max.x <= other.min.x || other.max.x <= rect.min.x ||
                               rect.max.y <= other.min.y || other.max.y <= rect.min.y;
            EXPECT_TRUE(apart) << own->name() << " covers " << piece->name();
        }
        // Neither takes a touch.
        EXPECT_EQ(engine.system<engine::UiSystem>().raycast(rect.center()), nullptr) << own->name();
    }
}

// The follow camera's first step measures the rise from height 0; it runs from the city's start, so by
// the first switch that swing has long settled and the view looks down its fixed 14 degrees.
TEST_F(ContentGameplayTest, TheFirstSwitchToTheFollowViewShowsNoSwing) {
    startMission();
    press("SwitchCameraButton");
    const engine::GameObject& view = currentDrone().thirdPersonCamera->gameObject();
    // The view is authored inactive, so this confirms that the switch took place before its angle
    // is measured.
    ASSERT_TRUE(view.activeInHierarchy());
    float steepest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        runFrames(1);
        const float pitch = engine::eulerFromQuat(view.transform().rotation()).x;
        // Angles above 180 are turned into negative ones, so a view tilted up by 10 degrees reads
        // as -10 and not as 350. A look down of 14 stays 14.
        const float signedPitch = pitch > 180.0f ? pitch - 360.0f : pitch;
        // The largest difference over the whole second is kept, so a swing that has settled by the
        // last frame still shows.
        steepest = std::max(steepest, std::abs(signedPitch - CameraMovement::kLookDownDegrees));
    }
    EXPECT_LT(steepest, 2.0f) << "degrees away from the fixed look down";
}

TEST_F(ContentGameplayTest, LosingTheWindowsFocusPausesTheMission) {
    startMission();
    const PauseOnFocusLoss& focus = only<PauseOnFocusLoss>();
    // The city's pause object is used without a label, so the reaction to losing focus must not
    // depend on one.
    EXPECT_FALSE(focus.label);
    engine.setApplicationPaused(true);
    EXPECT_TRUE(ui->pausePanel->activeSelf());
    // A time scale of zero stops the mission's clock along with the traffic, so the pause panel
    // alone would not be enough.
    EXPECT_EQ(engine.timeScale(), 0.0f);
}

} // namespace
} // namespace test

namespace test {
namespace {

// The menu's cards state the speed each drone settles at with the forward key held; in the city every
// drone reaches that speed and no other.
class ContentDroneSpeedTest : public ContentGameplayTest, public ::testing::WithParamInterface<int> {};

TEST_P(ContentDroneSpeedTest, TheDroneReachesTheTopSpeedItsCardStates) {
    // One index picks the design, the saved key and the drone in the city, so the three lists have
    // to keep the same order.
    const content::DroneDesign& design = content::kDroneDesigns[static_cast<std::size_t>(GetParam())];
    // The drone is saved as owned and then chosen, both before startMission loads the city.
    engine::prefs::active().setInt("totalWeapons" + std::to_string(GetParam()), 1);
    Data::CurrentDrone(GetParam());
    startMission();
    // High above the city's centre, where nothing is in the way for the 2.5 s (at most 75 m) the speed
    // takes to settle.
    currentDrone().transform().setPosition({0.0f, 150.0f, 0.0f});
    // The default key for forward pitch stays down until the end, so the speed is read while the
    // drone is still being pushed.
    keys().setKey(engine::Key::W, true);
    runSeconds(2.5);
    // This is the length of the whole velocity, so any climb or drop counts towards the speed as
    // well.
    const float speed = glm::length(currentDrone().getComponent<engine::Rigidbody>()->velocity());
    EXPECT_NEAR(speed, content::reachedTopSpeed(design), 0.05f);
    // The speed reached lies more than 3 above the design's topSpeed, so a card that showed that
    // raw value would state too little. This catches reachedTopSpeed falling back to it.
    EXPECT_GT(speed, design.topSpeed + 3.0f);
}

// The end of the range is left out, so the indices are 0 to 4, one for each of the city's five
// drones.
INSTANTIATE_TEST_SUITE_P(EveryDrone, ContentDroneSpeedTest, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // The design's name becomes part of the test's name, so it may hold
                             // only letters, digits and underscores, and no two designs may share
                             // one.
                             return std::string(
                                 content::kDroneDesigns[static_cast<std::size_t>(info.param)].name);
                         });

} // namespace
} // namespace test
