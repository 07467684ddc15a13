/*
 * Builds a small city scene in code and steps it frame by frame for the mission tests. The
 * constructor registers the build under "Gameplay", so each load runs it again; it starts from a
 * blank City and fills in new references while it hands the same objects to the managers. The
 * options are read during that build, so a test sets them before loading. Loading then runs one
 * frame, and the remaining helpers press operations by name, move objects or advance time, using
 * the selections held in Data to find the current scanner and offender. References taken from the
 * city before a reload belong to the previous scene.
 */
#include "game/city_fixture.hpp"

#include "engine/audio/synthesis.hpp"
#include "engine/camera/camera_view.hpp"
#include "engine/effects/minimap_camera.hpp"
#include "engine/effects/minimap_item.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/physics.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/off_blink.hpp"
#include "traffic/car_ai.hpp"
#include "traffic/traffic_network.hpp"
#include "traffic/traffic_vehicle.hpp"

namespace test {
namespace {

// Length of the blink clip and also the time of its event: 0.5 s is 30 frames at 1/60 s.
constexpr float kBlinkSeconds = 0.5f;
// The drones and level starts are 20 to 30 units above the origin and the scanner's box is 4 units
// wide, so an item put here is well outside it.
const glm::vec3 kFarAway{0.0f, -500.0f, 0.0f};

// The flag sets only the object's own state. A child made active under an inactive parent stays
// hidden until the parent is switched on.
engine::GameObject& child(engine::Engine& e, engine::GameObject& parent, std::string name,
                          bool active = true) {
    engine::GameObject& object = e.createObject(std::move(name), &parent);
    object.setActive(active);
    return object;
}

// Panels begin switched off, so a test that finds one shown knows the game switched it on.
engine::GameObject& panel(engine::Engine& e, engine::GameObject& canvas, std::string name) {
    return child(e, canvas, std::move(name), false);
}

// The scanner's volume is the only box built as a trigger; the offenders, drones and props keep
// the default of false.
engine::BoxCollider& addBox(engine::GameObject& object, glm::vec3 size, bool trigger = false) {
    auto& box = object.addComponent<engine::BoxCollider>();
    box.setSize(size);
    box.setIsTrigger(trigger);
    return box;
}

// The city has no ground collider, so a body under gravity would fall away from where the scene or
// a test placed it. Such objects move only when code moves them.
engine::Rigidbody& addKinematicBody(engine::GameObject& object) {
    auto& body = object.addComponent<engine::Rigidbody>();
    body.setIsKinematic(true);
    body.setUseGravity(false);
    return body;
}

ScannableItem& addItem(engine::GameObject& object, ScannableItemType type) {
    auto& item = object.addComponent<ScannableItem>();
    item.scannableItemType = type;
    return item;
}

// Each source gets the same default tone under a clip name of its own. The tests ask whether a
// source is playing, not what it sounds like.
engine::Ref<engine::AudioSource> addSound(engine::GameObject& object, const char* name) {
    auto& source = object.addComponent<engine::AudioSource>();
    source.setClip(engine::synth::makeClip(name, engine::synth::renderTone({})));
    return source;
}

// The size is relative to the anchors. With anchors 0 to 1 a size of zero fills the parent, while
// with both anchors at 0.5 a size of 100 by 100 is a square of that size at the centre.
engine::RectTransform& addRect(engine::GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax,
                               glm::vec2 size) {
    auto& rect = object.addComponent<engine::RectTransform>();
    rect.setAnchors(anchorMin, anchorMax);
    rect.setSizeDelta(size);
    return rect;
}

// Sets the fields that the five kinds have in common. The result keeps its concrete type, which
// has to derive from MissionStarter because the caller stores its address in a pointer to that
// base.
template <class Starter>
Starter& addStarter(engine::GameObject& level, engine::GameObject& start, int seconds) {
    auto& starter = level.addComponent<Starter>();
    starter.initDroneLocation = start;
    starter.missionSeconds = seconds;
    return starter;
}

} // namespace

CityTest::CityTest() {
    // The lambda reads the options through this only when the scene loads, so a test can still
    // change them in its body before the first load.
    engine.registerScene("Gameplay", [this](engine::Engine& e) { buildCity(e); });
    // An empty scene is enough for a load of the menu to find its name registered.
    engine.registerScene("MainMenu", [](engine::Engine&) {});
    // These selections are statics in Data rather than entries in the preference store. A new
    // in-memory store does not clear them, so without the reset a draw from an earlier test in the
    // same process would carry over.
    Data::randomlySelectWrongCar = 0;
    Data::randomlySelectTrafficSignal = 0;
    Data::randomlySelectGarbage = 0;
}

CityTest::~CityTest() = default;

// Much of the city is wired twice: into the field the game reads and into the City struct, so that
// a test reaches the very object the game works on.
void CityTest::buildCity(engine::Engine& e) {
    // Without this reset a second load would append to the lists of the first, and index 0 would
    // still name a drone or car of the unloaded scene.
    city = City{};

    // The managers come first: their first frame runs before every other component's.
    auto& managers = e.createObject("GameManager");
    GameManager& game = managers.addComponent<GameManager>();
    auto& canvasObject = e.createObject("Canvas");
    canvasObject.addComponent<engine::Canvas>();
    UIManager& ui = canvasObject.addComponent<UIManager>();
    auto& timerObject = e.createObject("MissionTimer");
    MissionTimer& timer = timerObject.addComponent<MissionTimer>();
    // Copied at each load, so a change to the option after a load counts from the next one.
    game.fakePlateChance = options.fakePlateChance;
    city.game = game;
    city.ui = ui;
    city.timer = timer;

    // On a reload the manager built here is a second instance and destroys its own object while
    // the first one survives. For that reason city.audio is not set here but after the first
    // frame, from AudioManager::Instance.
    if (options.audioManager) {
        auto& audioObject = e.createObject("AudioManager");
        AudioManager& audio = audioObject.addComponent<AudioManager>();
        audio.mainMenuMusic = addSound(audioObject, "Music");
        audio.buttonSound = addSound(audioObject, "Click");
        audio.violationSound = addSound(audioObject, "Violation");
        audio.droneScannerSound = addSound(audioObject, "Scanner");
        audio.detectedSound = addSound(audioObject, "Detected");
    }

    auto& cameraObject = e.createObject("Main Camera");
    auto& camera = cameraObject.addComponent<engine::Camera>();
    camera.isMain = true;
    cameraObject.transform().setPosition({0.0f, 0.0f, -50.0f});
    city.camera = camera;

    // --- HUD ---------------------------------------------------------------------------------
    auto& gameplayPanel = child(e, canvasObject, "GameplayPanel");
    addRect(gameplayPanel, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
    auto& pauseObject = child(e, gameplayPanel, "PauseButton");
    addRect(pauseObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {100.0f, 100.0f});
    pauseObject.addComponent<engine::Image>();
    auto& pause = pauseObject.addComponent<engine::Button>();
    // The click is bound by operation name, the same kind of text that press hands to the
    // UIManager directly.
    pause.onClick.bind(ui, "PauseButton");
    city.pauseButton = pause;

    // The HUD panel is the one panel that starts shown. Message, ticket and result panels are its
    // siblings under the canvas, so they can be visible while the HUD is hidden, as the ticket
    // screens need.
    ui.gameplayPanel = gameplayPanel;
    ui.welcomePanel = panel(e, canvasObject, "WelcomePanel");
    ui.winPanel = panel(e, canvasObject, "WinPanel");
    ui.failPanel = panel(e, canvasObject, "FailPanel");
    ui.wrongParkingTicketIssuePanel = panel(e, canvasObject, "WrongParkingTicketIssuePanel");
    ui.trafficSignalTicketIssuePanel = panel(e, canvasObject, "TrafficSignalTicketIssuePanel");
    ui.garbageTicketIssuePanel = panel(e, canvasObject, "GarbageTicketIssuePanel");
    ui.fakePlateTicketIssuePanel = panel(e, canvasObject, "FakePlateTicketIssuePanel");
    ui.thiefChaseTicketIssuePanel = panel(e, canvasObject, "ThiefChaseTicketIssuePanel");
    ui.pausePanel = panel(e, canvasObject, "PausePanel");
    ui.loadingPanel = panel(e, canvasObject, "LoadingPanel");
    // This one is a child of the HUD, like the scanner button and the timer messages below. It
    // counts as shown only while the gameplay panel is on too, whatever its own flag says.
    ui.timerBG = panel(e, gameplayPanel, "TimerBG");
    auto& clockObject = child(e, *ui.timerBG, "Clock");
    city.clock = clockObject.addComponent<engine::Text>();
    timer.timerText = city.clock;
    ui.startScannerButton = panel(e, gameplayPanel, "StartScannerButton");
    ui.wrongParkingScanningText = panel(e, canvasObject, "ScanningText");
    ui.wrongParkingScanningCompleteText = panel(e, canvasObject, "ScanningCompleteText");
    auto& ticketImageObject = child(e, *ui.wrongParkingTicketIssuePanel, "CarTicketImage");
    ui.carTicketImage = ticketImageObject.addComponent<engine::Image>();
    auto& barObject = child(e, gameplayPanel, "ScanningBar");
    auto& bar = barObject.addComponent<engine::Image>();
    // The bar has to start empty, because the flow tests take a fill above zero as the sign that a
    // scan is under way.
    bar.fillAmount = 0.0f;
    ui.wrongParkingScanningBar = bar;
    // The ticket picture is looked up by the index of the chosen car, so there must be a name for
    // each car. Two distinct names match the default of two wrong-parked cars; raising that option
    // calls for more names here.
    ui.carRenders = {"CarRender0", "CarRender1"};
    // Both buttons are active in themselves and appear together with their ticket panel.
    ui.trafficSignalTurnRedButton = child(e, *ui.trafficSignalTicketIssuePanel, "TurnRed");
    ui.trafficSignalTurnGreenButton = child(e, *ui.trafficSignalTicketIssuePanel, "TurnGreen");
    ui.wrongParkingMessage = panel(e, canvasObject, "WrongParkingMessage");
    ui.trafficSignalMessage = panel(e, canvasObject, "TrafficSignalMessage");
    ui.garbageMessage = panel(e, canvasObject, "GarbageMessage");
    ui.fakePlateMessage = panel(e, canvasObject, "FakePlateMessage");
    ui.thiefChaseMessage = panel(e, canvasObject, "ThiefChaseMessage");
    ui.wrongParkingTimerMessage = panel(e, gameplayPanel, "WrongParkingTimerMessage");
    ui.trafficSignalTimerMessage = panel(e, gameplayPanel, "TrafficSignalTimerMessage");
    ui.garbageTimerMessage = panel(e, gameplayPanel, "GarbageTimerMessage");
    ui.fakePlateTimerMessage = panel(e, gameplayPanel, "FakePlateTimerMessage");
    ui.thiefChaseTimerMessage = panel(e, gameplayPanel, "ThiefChaseTimerMessage");

    // The indicator object starts off while its marker child is on, so switching the one parent
    // shows or hides both.
    auto& indicatorObject = panel(e, canvasObject, "OnScreenIndicator");
    auto& indicator = indicatorObject.addComponent<DynamicUI>();
    auto& markerObject = child(e, indicatorObject, "Marker");
    indicator.uiImage = markerObject.addComponent<engine::Image>();
    indicator.onScreenSprite = "Marker";
    indicator.offScreenSprite = "Arrow";
    ui.onScreenIndicator = indicator;

    // The blink overlay is drawn last, over the whole HUD.
    auto& blinkObject = child(e, canvasObject, "Blink");
    addRect(blinkObject, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
    // The overlay covers the whole canvas and is drawn over the pause button, so it must let the
    // pointer through or it would swallow the button's clicks.
    blinkObject.addComponent<engine::Image>().raycastTarget = false;
    auto& blink = blinkObject.addComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>("Blink", kBlinkSeconds);
    // The event falls on the last instant of the clip, 0.5 s of 0.5 s, so the named operation is
    // due when the blink has played through.
    clip->addEvent(kBlinkSeconds, "OffTheBlinkAnim");
    blink.addClip(clip);
    blinkObject.addComponent<OffBlink>();
    ui.blinkAnim = blink;
    city.blink = blink;

    auto& minimapObject = child(e, canvasObject, "Minimap");
    auto& minimap = minimapObject.addComponent<engine::Minimap>();
    // Both managers hold the same minimap, so a change made through one is seen through the other.
    ui.minimapRendererScript = minimap;
    game.MinimapRendererScript = minimap;
    city.minimap = minimap;

    game.scanningData = panel(e, gameplayPanel, "ScanningData");
    game.missionTimerScript = timer;

    // --- Drones --------------------------------------------------------------------------------
    for (int i = 0; i < 2; ++i) {
        auto& drone = e.createObject("Drone" + std::to_string(i));
        drone.transform().setPosition({0.0f, 20.0f, 0.0f});
        addKinematicBody(drone);
        addBox(drone, {0.5f, 0.2f, 0.5f});
        auto& properties = drone.addComponent<DroneProperties>();
        // The first-person view starts on and the third-person view off, so each drone begins with
        // a single live view.
        properties.firstPersonCamera = child(e, drone, "FirstPerson").addComponent<engine::CameraView>();
        properties.thirdPersonCamera =
            child(e, drone, "ThirdPerson", false).addComponent<engine::CameraView>();
        auto& scannerObject = child(e, drone, "Scanner", false);
        // The box is 4 units high and centred 3 below the drone, so it spans 1 to 5 units under
        // the drone's centre. The drone's own box reaches only 0.1 down, which keeps the two from
        // overlapping.
        scannerObject.transform().setLocalPosition({0.0f, -3.0f, 0.0f});
        addBox(scannerObject, {4.0f, 4.0f, 4.0f}, true);
        auto& scanner = scannerObject.addComponent<Scanner>();
        // The flow tests expect a scan to be part done after 0.5 s and complete after 1 s. Their
        // waits depend on this speed.
        scanner.scannerFillSpeed = 1.0f;
        properties.mainScanner = scannerObject;
        properties.mainScannerModel = child(e, scannerObject, "ScannerModel", false);
        // The drone lists here and in the game manager are filled in the same pass, so one index,
        // Data::CurrentDrone, picks matching properties, scanner and minimap camera in all of
        // them.
        city.drones.push_back(properties);
        city.scanners.push_back(scanner);
        game.myDronePropertiesScript.push_back(properties);
        auto& minimapCamera = child(e, drone, "MinimapCamera").addComponent<engine::MinimapCamera>();
        city.minimapCameras.push_back(minimapCamera);
        game.minimapCamerasScript.push_back(minimapCamera);
    }

    // --- Levels ----------------------------------------------------------------------------------
    for (int i = 0; i < options.levels; ++i) {
        auto& start = e.createObject("Start" + std::to_string(i));
        // Each level starts the drone at a place and heading of its own, so they can be told
        // apart: level 2 gives x 20 and a turn of 60 about the y axis.
        start.transform().setPositionAndRotation({10.0f * i, 30.0f, 5.0f},
                                                 engine::quatFromEuler({0.0f, 30.0f * i, 0.0f}));
        auto& level = e.createObject("Level" + std::to_string(i));
        // Levels start switched off, and the starter on each waits for the game to switch its
        // object on.
        level.setActive(false);
        const int seconds = 100 + 10 * i; // each kind its own duration
        MissionStarter* starter = nullptr;
        // The loop index is the mission kind, so the order of the cases must agree with the kind
        // numbers used in offenderOf and the flow tests. With options.levels at 3, only the first
        // three script fields are set and the last two stay empty.
        switch (i) {
        case 0:
            starter = &addStarter<WrongParking>(level, start, seconds);
            // The cast down is valid because the pointer was set from a WrongParking on the line
            // above. The other cases follow the same pattern.
            game.wrongParkingScript = static_cast<WrongParking*>(starter);
            break;
        case 1:
            starter = &addStarter<SchoolSignal>(level, start, seconds);
            game.schoolSignalScript = static_cast<SchoolSignal*>(starter);
            break;
        case 2:
            starter = &addStarter<Garbage>(level, start, seconds);
            game.garbageScript = static_cast<Garbage*>(starter);
            break;
        case 3:
            starter = &addStarter<FakePlate>(level, start, seconds);
            game.fakePlateScript = static_cast<FakePlate*>(starter);
            break;
        // Takes kind 4 and any higher index, so a level count above five would add more thief
        // chases, and the script field would keep the last of them.
        default:
            starter = &addStarter<ThiefChase>(level, start, seconds);
            game.thiefChaseScript = static_cast<ThiefChase*>(starter);
            break;
        }
        city.levels.push_back(level);
        city.starters.push_back(starter);
        game.myAllLevels.push_back(level);
    }

    // --- Offenders -------------------------------------------------------------------------------
    for (int i = 0; i < options.wrongParkedCars; ++i) {
        auto& car = e.createObject("WrongCar" + std::to_string(i));
        // Candidates stay hidden until a mission picks one; the tests check that the unchosen car
        // remains off.
        car.setActive(false);
        // Cars stand 20 units apart, at x 200 and 220, so the 4-unit scanner box cannot touch two
        // at once.
        car.transform().setPosition({200.0f + 20.0f * i, 0.0f, 200.0f});
        addBox(car, {2.0f, 1.5f, 4.0f});
        addItem(car, ScannableItemType::wrongParked);
        auto& properties = car.addComponent<WrongParkingProperties>();
        properties.scanningCamera = child(e, car, "ScanningCamera", false);
        auto& outline = car.addComponent<engine::Outline>();
        // The highlight flag is already set while the outline component is disabled, so enabling
        // the component is all it takes to show it.
        outline.highlighted = true;
        outline.setEnabled(false);
        auto& matrix = car.addComponent<MatrixEffect>();
        // The matrix effect and the car's properties share one outline, so both act on the same
        // highlight.
        matrix.highlightEffectScript = outline;
        matrix.setEnabled(false);
        properties.highlightEffectScript = outline;
        properties.matrixEffectScript = matrix;
        city.wrongParkedCars.push_back(properties);
        // The object list and the properties list are pushed together, so that the drawn index
        // names the same car in both and in city.wrongParkedCars.
        game.wrongParkedVehicle.push_back(car);
        game.wrongParkedVehicleProperties.push_back(properties);
    }

    for (int i = 0; i < options.crossings; ++i) {
        auto& crossing = e.createObject("Crossing" + std::to_string(i));
        crossing.setActive(false);
        crossing.transform().setPosition({-200.0f - 40.0f * i, 0.0f, 200.0f});
        addBox(crossing, {2.0f, 4.0f, 2.0f});
        addItem(crossing, ScannableItemType::trafficSignal);
        auto& properties = crossing.addComponent<TrafficSignalProperties>();
        auto& outline = crossing.addComponent<engine::Outline>();
        // Unlike the cars' outline, this one is left enabled; it stays out of sight because the
        // whole crossing is inactive.
        outline.highlighted = true;
        properties.highlightEffectScript = outline;
        properties.crossingCamera = child(e, crossing, "CrossingCamera", false);
        properties.civillianSpeed = 2.0f;
        // The order fixes the indices: red is 0, yellow 1 and green 2. All three lamps begin dark.
        for (const char* lamp : {"Red", "Yellow", "Green"}) {
            properties.trafficSignals.push_back(child(e, crossing, lamp, false));
        }
        for (int p = 0; p < 2; ++p) {
            auto& pedestrian = child(e, crossing, "Pedestrian" + std::to_string(p));
            // Pedestrian and destination share the same x and lie at z -5 and 5, which makes a
            // straight walk of 10 units along the crossing's z axis.
            pedestrian.transform().setLocalPosition({10.0f + 3.0f * p, 0.0f, -5.0f});
            addKinematicBody(pedestrian);
            addBox(pedestrian, {0.5f, 1.8f, 0.5f});
            auto& animator = pedestrian.addComponent<engine::Animator>();
            // The animator is created bare, so its three flags are declared by hand before the
            // pedestrian is used.
            for (const char* parameter : {"walking", "sitting", "injured"}) {
                animator.addBool(parameter);
            }
            // The first pedestrian stands and the second sits, so each crossing covers both
            // starting poses.
            pedestrian.addComponent<Civillian>().isSitting = p == 1;
            auto& destination = child(e, crossing, "Destination" + std::to_string(p));
            destination.transform().setLocalPosition({10.0f + 3.0f * p, 0.0f, 5.0f});
            // The two lists are matched by index: pedestrian 0 belongs to destination 0 and
            // pedestrian 1 to destination 1.
            properties.civillian.push_back(animator);
            properties.civillianDestination.push_back(destination);
        }
        city.crossings.push_back(properties);
        game.trafficSignals.push_back(properties);
    }

    for (int i = 0; i < options.garbages; ++i) {
        auto& site = e.createObject("Garbage" + std::to_string(i));
        site.setActive(false);
        site.transform().setPosition({0.0f, 0.0f, 300.0f + 20.0f * i});
        addBox(site, {2.0f, 1.0f, 2.0f});
        addItem(site, ScannableItemType::garbage);
        auto& properties = site.addComponent<GarbageProperties>();
        auto& outline = site.addComponent<engine::Outline>();
        outline.highlighted = true;
        properties.highlightEffectScript = outline;
        // For a garbage site the field called crossingCamera holds the camera that shows the site.
        properties.crossingCamera = child(e, site, "SiteCamera", false);
        city.garbages.push_back(properties);
        game.garbages.push_back(properties);
    }

    // Plate cars: the last one has no minimap marker.
    for (int i = 0; i < 3; ++i) {
        auto& car = e.createObject("PlateCar" + std::to_string(i));
        // Unlike the other offenders, these cars are not handed to the game manager. The tag and
        // layer set them apart in the scene.
        car.setTag("ParkedCar");
        car.setLayer(5);
        car.transform().setPosition({-100.0f, 0.0f, -100.0f - 20.0f * i});
        addBox(car, {2.0f, 1.5f, 4.0f});
        // No car carries the fake plate at build time, so all three start as kind none and with
        // the same plate text.
        addItem(car, ScannableItemType::none);
        auto& plate = car.addComponent<PlateProperties>();
        auto& letters = child(e, car, "Letters").addComponent<engine::Text>();
        letters.text = "ABC";
        auto& number = child(e, car, "Number").addComponent<engine::Text>();
        number.text = "123";
        plate.noPlateAlphabetText = letters;
        plate.noPlateNumberText = number;
        plate.fakePlateIcon = child(e, car, "FakePlateIcon", false);
        // The first two cars get a marker; the third leaves the reference empty, so code that uses
        // it also meets a car without one.
        if (i < 2) {
            plate.fakePlateLocation =
                child(e, car, "MinimapMarker", false).addComponent<engine::MinimapItem>();
        }
        plate.fakePlateCamera = child(e, car, "FakePlateCamera", false);
        city.plateCars.push_back(plate);
    }

    auto& thiefObject = e.createObject("ThiefCar");
    thiefObject.setActive(false);
    thiefObject.transform().setPosition({300.0f, 0.0f, -300.0f});
    addBox(thiefObject, {2.0f, 1.5f, 4.0f});
    addItem(thiefObject, ScannableItemType::thiefCar);
    addKinematicBody(thiefObject);
    auto& thiefCar = thiefObject.addComponent<CarAI>();
    // The city lays out no patrol route for this car.
    thiefCar.Patrol = false;
    game.thiefAICar = thiefCar;
    auto& thief = thiefObject.addComponent<ThiefChaseProperties>();
    // A new material for each build keeps a colour change made in one load from reaching the next.
    thief.targetMaterial = std::make_shared<engine::Material>();
    thief.targetMaterial->mainColor = {0.5f, 0.5f, 0.5f, 1.0f};
    // The marker is active in itself and hidden only because the car is, while the plate cars'
    // markers are switched off on their own.
    thief.thiefLocation = child(e, thiefObject, "MinimapMarker").addComponent<engine::MinimapItem>();
    thief.thiefCamera = child(e, thiefObject, "ThiefCamera", false);
    city.thief = thief;
    game.thiefChasePropertiesScript = thief;

    // The ambient traffic stands still: its network has no lanes.
    auto& traffic = e.createObject("Traffic");
    traffic.addComponent<TrafficNetwork>();
    // All ambient cars hang under this one object, so the thief chase can hide them by switching
    // it off.
    city.trafficParent = traffic;
    for (int i = 0; i < 2; ++i) {
        auto& car = child(e, traffic, "TrafficCar" + std::to_string(i));
        car.setTag("TrafficCar");
        car.transform().setPosition({500.0f + 20.0f * i, 0.0f, 500.0f});
        addKinematicBody(car);
        addBox(car, {2.0f, 1.5f, 4.0f});
        car.addComponent<TrafficVehicle>();
        city.trafficCars.push_back(car);
    }

    // This prop and the bench below stand 300 units out on both axes, so neither meets a scanner
    // until a test moves it there.
    auto& stray = e.createObject("Lamppost");
    stray.transform().setPosition({-300.0f, 0.0f, -300.0f});
    addBox(stray, {1.0f, 4.0f, 1.0f});
    city.stray = stray;
    auto& noneItem = e.createObject("Bench");
    noneItem.transform().setPosition({-300.0f, 0.0f, 300.0f});
    addBox(noneItem, {2.0f, 1.0f, 1.0f});
    addItem(noneItem, ScannableItemType::none);
    city.noneItem = noneItem;
}

// A failed load ends this helper but not the test, since a fatal gtest assertion returns only from
// the function it stands in. A caller that must stop has to check HasFatalFailure.
void CityTest::loadCity() {
    ASSERT_TRUE(engine.loadSceneNow("Gameplay"));
    engine.runFrame(kFrame);
    city.audio = AudioManager::Instance; // the scene's own copy gave way to the first one
}

// In spite of its name, a stored IsFirstTimeInGame of 1 marks a player who has been here before; a
// fresh store reads 0. Call this before loading, because the load is what reads the stored state.
void CityTest::setReturningPlayer(int previousKind) {
    Data::IsFirstTimeInGame(1);
    Data::CurrentLevel(previousKind);
}

// Each load stores the kind it drew in Data::CurrentLevel, which is read back here to decide
// whether to try again. If a load hit the wanted kind one time in four, 40 misses in a row would
// happen about once in 100,000 runs, and the engine's fixed seed makes the draws repeatable.
void CityTest::loadCityWithKind(int kind) {
    for (int attempt = 0; attempt < 40; ++attempt) {
        loadCity();
        if (Data::CurrentLevel() == kind) {
            return;
        }
    }
    FAIL() << "no visit drew mission kind " << kind;
}

void CityTest::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine.runFrame(kFrame);
    }
}

// Adding 0.5 before the cast rounds to the nearest frame. For 0.15 s the quotient is about 9 and
// may land just under it, where plain truncation would run 8 frames instead of 9.
void CityTest::runSeconds(double seconds) {
    runFrames(static_cast<int>(seconds / kFrame + 0.5));
}

// Goes straight to the UIManager, past the pointer and the button object, so it works even when
// the button is hidden. A false result fails with the name in the message, so a misspelt operation
// does not pass as a press without effect.
void CityTest::press(std::string_view operation) {
    ASSERT_TRUE(city.ui->callOperation(operation)) << operation;
}

// The stored drone number is used unchecked, so it must be 0 or 1 and the city must be loaded.
Scanner& CityTest::scanner() {
    return *city.scanners[static_cast<std::size_t>(Data::CurrentDrone())];
}

// The button goes down first and is not released, so later frames carry the scan on. The item is
// placed at the scanner's position as it is at this moment and does not follow the drone; the
// frame lets the overlap be noticed.
void CityTest::scan(engine::GameObject& item) {
    city.game->StartScannerButtonDown();
    item.transform().setPosition(scanner().transform().position());
    engine.runFrame(kFrame);
}

// The scan button stays as it was, so after a scan this takes the item away in mid-hold.
void CityTest::moveAway(engine::GameObject& item) {
    item.transform().setPosition(kFarAway);
    engine.runFrame(kFrame);
}

// Valid once the mission has made its choice: kinds 0 to 2 use the draw kept in Data, so a garbage
// draw of 1 gives the second site, and kind 3 needs the manager's current fake-plate car to be
// set. Any other number gives the thief.
engine::GameObject& CityTest::offenderOf(int kind) {
    switch (kind) {
    case 0:
        return city.wrongParkedCars[static_cast<std::size_t>(Data::randomlySelectWrongCar)]->gameObject();
    case 1:
        return city.crossings[static_cast<std::size_t>(Data::randomlySelectTrafficSignal)]->gameObject();
    case 2:
        return city.garbages[static_cast<std::size_t>(Data::randomlySelectGarbage)]->gameObject();
    case 3:
        return city.game->currentFakePlateCar->gameObject();
    default:
        return city.thief->gameObject();
    }
}

// An empty reference counts as not shown, so a check that a panel is hidden also passes when the
// panel was never set. A panel under a hidden parent is not shown either.
bool CityTest::panelShown(const engine::Ref<engine::GameObject>& panel) const {
    return panel && panel->activeInHierarchy();
}

} // namespace test
