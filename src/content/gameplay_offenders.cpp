/*
 * Builds the things the player can scan: wrongly parked cars, school crossings, litter sites,
 * parked cars with plates and the thief's car. offenders() runs one stage for each kind; a stage
 * creates objects at places taken from the map, gives them colliders, a scannable type and meshes,
 * and hangs the cameras that show them. The stages share sight_, the obstacles those cameras are
 * placed around, which is filled before the first stage and again once the parked cars stand. They
 * also write into the game manager and, for the wrongly parked cars, the UI manager, so game_ and
 * ui_ must be set before offenders() is called.
 */
#include "content/build_helpers.hpp"
#include "content/city_navmesh.hpp"
#include "content/city_sites.hpp"
#include "content/gameplay_builder.hpp"
#include "content/layers.hpp"
#include "content/pedestrian_pose.hpp"
#include "content/vehicle_models.hpp"
#include "content/view_placement.hpp"
#include "detection/civillian.hpp"
#include "detection/garbage_properties.hpp"
#include "detection/look_at_camera.hpp"
#include "detection/matrix_effect.hpp"
#include "detection/plate_properties.hpp"
#include "detection/scannable_item.hpp"
#include "detection/thief_chase_properties.hpp"
#include "detection/traffic_signal_properties.hpp"
#include "detection/wrong_parking_properties.hpp"
#include "engine/anim/animator.hpp"
#include "engine/camera/camera_view.hpp"
#include "engine/effects/minimap_item.hpp"
#include "engine/effects/object_pictures.hpp"
#include "engine/effects/outline.hpp"
#include "engine/log/log.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/ui/text.hpp"
#include "game/game_manager.hpp"
#include "game/ui_manager.hpp"
#include "traffic/car_ai.hpp"
#include "traffic/sensor_manager.hpp"

#include <string>

namespace content {
namespace {

using engine::MeshShape;

// A scan camera's view has priority over the drone's, so activating it cuts to the target.
constexpr int kScanViewPriority = 20;

ScannableItem& markScannable(engine::GameObject& object, ScannableItemType type) {
    auto& item = object.addComponent<ScannableItem>();
    item.scannableItemType = type;
    return item;
}

// Static colliders that may hide a view's subject.
constexpr std::uint32_t kSightBlockers = 1u << layers::kCity | 1u << layers::kParkedCar;

// An inactive camera view under `parent`, placed by the view rule (view_placement.hpp) to see `subject`
// whole; `own` is the subject's object, whose own colliders do not hide it.
engine::GameObject& scanView(engine::Engine& engine, const SightObstacles& sight, engine::GameObject& parent,
                             std::string name, const Bounds& subject, const ViewFraming& framing,
                             const engine::GameObject* own) {
    // The pose is worked out from where the subject stands now, so the subject has to be in its
    // final place before a view is asked for.
    const ViewPose pose = placeView(sight, subject, framing, own);
    // A blocked view is only reported: the camera is still built from the pose that came back, so
    // callers get an object either way. The message has to read `name` before makeChild takes it
    // by move below.
    if (!pose.clear) {
        engine::log::warning("No clear view of " + parent.name() + " for its " + name);
    }
    engine::GameObject& object = makeChild(engine, parent, std::move(name), glm::vec3(0.0f), false);
    // Set in world space although the object is a child, so the parent's own position and rotation
    // need no undoing here. From then on the camera is carried along by its parent.
    object.transform().setPositionAndRotation(pose.position,
                                              engine::lookRotation(pose.lookAt - pose.position));
    auto& view = object.addComponent<engine::CameraView>();
    view.priority = kScanViewPriority;
    view.fieldOfView = framing.fieldOfView;
    return object;
}

// A car's view: from the side `localSide` of the car (its own frame), over its body, whose bottom is
// `groundLevel` metres above the car's origin.
engine::GameObject& carView(engine::Engine& engine, const SightObstacles& sight, engine::GameObject& car,
                            std::string name, glm::vec3 localSide, float elevation,
                            float groundLevel = 0.0f) {
    ViewFraming framing;
    // Turns the side from the car's frame into a world direction; {0, 0, -1} becomes whatever
    // direction lies behind this car. It reads the car's rotation, so placeAt must have run first.
    framing.preferredSide = car.transform().transformDirection(localSide);
    framing.firstElevation = elevation;
    // The box centre lies half a car's height above the body's bottom. For the thief's car
    // groundLevel is -0.62, which puts the centre at kCarSize.y / 2 - 0.62 in the car's frame.
    const Bounds body = boundsOfBox(car, kCarSize, {0.0f, groundLevel + kCarSize.y * 0.5f, 0.0f});
    return scanView(engine, sight, car, std::move(name), body, framing, &car);
}

engine::Outline& addOutline(engine::GameObject& object, glm::vec4 colour, bool enabled) {
    auto& outline = object.addComponent<engine::Outline>();
    outline.highlighted = true;
    outline.color = colour;
    outline.width = 3.0f;
    // Whether the outline starts switched on is decided here alone; `highlighted` is set in both
    // cases.
    outline.setEnabled(enabled);
    return outline;
}

engine::MinimapItem& addMinimapMarker(engine::Engine& engine, engine::GameObject& parent, const char* icon,
                                      glm::vec4 colour, bool active) {
    // The marker is an object of its own, so it can be switched on and off without touching the
    // parent. `active` is only its starting state.
    engine::GameObject& marker = makeChild(engine, parent, "MinimapMarker", glm::vec3(0.0f), active);
    auto& item = marker.addComponent<engine::MinimapItem>();
    item.icon = icon;
    item.color = colour;
    item.size = 18.0f;
    return item;
}

// Takes nothing but the yaw for the rotation, so objects stand upright. The pose is a world pose,
// which is why pedestrians can be placed by city coordinates although they are children of a
// crossing.
void placeAt(engine::GameObject& object, const Placement& placement) {
    object.transform().setPositionAndRotation(placement.position,
                                              engine::quatFromEuler({0.0f, placement.yaw, 0.0f}));
}

// Used for both the collider and the camera's bounds, so what can be scanned and what is framed
// stay the same. It reaches 1.3 m from the middle on x and z, which leaves room around the can at
// x = -0.8.
constexpr glm::vec3 kLitterSize{2.6f, 1.0f, 2.6f};
// Half the height, so the box rests on the ground.
constexpr glm::vec3 kLitterCentre{0.0f, 0.5f, 0.0f};

// What a crossing's view must show: the pedestrians' walk from pavement to pavement and the signal.
Bounds crossingBounds(const CrossingLayout& layout) {
    // These heights repeat the collider sizes in schoolCrossings(), 1.7 for a pedestrian and 4.2
    // for the pole. Change them together, or the view may cut off the top of its subject.
    constexpr float kPedestrianHeight = 1.7f;
    constexpr float kSignalHeight = 4.2f;
    // Starts as a vertical line at the pole, without any width, and grows with each point added
    // below.
    Bounds bounds{layout.signal.position, layout.signal.position + glm::vec3(0.0f, kSignalHeight, 0.0f)};
    for (std::size_t i = 0; i < layout.pedestrians.size(); ++i) {
        // Both ends of a walk are added, at foot and at head height, so the straight path between
        // them is inside the box too. Entry i of pedestrians and of destinations belongs to the
        // same walker.
        for (const glm::vec3& at : {layout.pedestrians[i].position, layout.destinations[i]}) {
            bounds.include(at);
            bounds.include(at + glm::vec3(0.0f, kPedestrianHeight, 0.0f));
        }
    }
    return bounds;
}

// Down the road onto the zebra, so the walk runs across the picture; high enough to look over the cars
// waiting at the stop line.
ViewFraming crossingFraming(const CityMap& map, TileCoord tile) {
    ViewFraming framing;
    // Both choices look along the road: from the west when it runs along x, from the north
    // otherwise.
    framing.preferredSide = map.at(tile).axis == RoadAxis::AlongX ? directionVector(Direction::West)
                                                                  : directionVector(Direction::North);
    framing.firstElevation = 50.0f;
    return framing;
}

constexpr glm::vec4 kOffenderOutline{1.0f, 0.25f, 0.1f, 1.0f};
constexpr glm::vec4 kMarkerRed{1.0f, 0.15f, 0.1f, 1.0f};

} // namespace

// The order matters because of sight_. plateCars() adds parked cars and then fills sight_ again,
// so thiefCar(), which runs after it, has its view placed around those cars as well. The city's
// own colliders must already exist, and no stage that builds a view may run before the emplace.
void GameplayBuilder::offenders() {
    sight_.emplace(engine_, kSightBlockers);
    wrongParkedCars();
    schoolCrossings();
    litterSites();
    plateCars();
    thiefCar();
}

void GameplayBuilder::wrongParkedCars() {
    for (std::size_t i = 0; i < map_.wrongParkingSpots.size(); ++i) {
        engine::GameObject& car = engine_.createObject("WrongParkedCar" + std::to_string(i));
        // Switched off while it is still empty, so none of its components is live before the car
        // itself is switched on.
        car.setActive(false);
        car.setLayer(layers::kOffender);
        placeAt(car, wrongParkingPlacement(map_, map_.wrongParkingSpots[i]));
        addBox(car, kCarSize, {0.0f, kCarSize.y * 0.5f, 0.0f});
        markScannable(car, ScannableItemType::wrongParked);
        // The index wraps around the palette and starts two colours in. With five colours, car 3
        // takes (3 + 2) % 5 = 0, the first one.
        buildCarModel(engine_, car, palette_.carBodies[(i + 2) % palette_.carBodies.size()], palette_);

        auto& properties = car.addComponent<WrongParkingProperties>();
        // From the road, behind the car: its side on the road is its right (+x).
        properties.scanningCamera =
            carView(engine_, *sight_, car, "ScanningCamera", {0.8f, 0.0f, -1.0f}, 35.0f);
        // One outline is shared by the pulse and the properties. Outline and pulse both start
        // disabled, and the properties refer to each of them so that whoever holds the properties
        // can reach both.
        auto& outline = addOutline(car, kOffenderOutline, false);
        auto& pulse = car.addComponent<MatrixEffect>();
        pulse.highlightEffectScript = outline;
        pulse.setEnabled(false);
        properties.highlightEffectScript = outline;
        properties.matrixEffectScript = pulse;

        // Each pass adds one entry to both of these lists and one to ui_->carRenders below, so the
        // same index means the same car in all three. Skipping a car in one list would shift the
        // others against it.
        game_->wrongParkedVehicle.push_back(car);
        game_->wrongParkedVehicleProperties.push_back(properties);
        // The ticket's picture of the car: a three-quarter view of its front, drawn offscreen.
        const std::string picture = "WrongParkedCar" + std::to_string(i);
        // The picture is known by its name: the string given as `sprite` is the one handed to the
        // UI, so the two must stay equal. The eye stands 5.4 forward on z, 4.3 to one side and 2.3
        // up.
        engine_.system<engine::ObjectPictures>().request({.sprite = picture,
                                                          .subject = car,
                                                          .eye = {-4.3f, 2.3f, 5.4f},
                                                          .lookAt = {0.0f, 0.6f, 0.0f},
                                                          .fieldOfView = 30.0f,
                                                          .width = 480,
                                                          .height = 252});
        ui_->carRenders.push_back(picture);
    }
}

// The signal is the root object, with lamps, pedestrians and destinations as its children, so
// switching the root switches the whole crossing. One entry goes into game_->trafficSignals for
// each map crossing, in map order, and stopLines() relies on that to pair signal i with crossing
// i.
void GameplayBuilder::schoolCrossings() {
    for (std::size_t i = 0; i < map_.schoolCrossings.size(); ++i) {
        const TileCoord tile = map_.schoolCrossings[i];
        const CrossingLayout layout = crossingLayout(map_, tile);
        engine::GameObject& crossing = engine_.createObject("SchoolCrossing" + std::to_string(i));
        crossing.setActive(false);
        crossing.setLayer(layers::kOffender);
        placeAt(crossing, layout.signal);
        // The signal pole is what the scanner finds.
        addBox(crossing, {0.5f, 4.2f, 0.5f}, {0.0f, 2.1f, 0.0f});
        markScannable(crossing, ScannableItemType::trafficSignal);
        makeMesh(engine_, crossing, "Pole", MeshShape::Cylinder, palette_.signalPole, {0.0f, 1.8f, 0.0f},
                 {0.15f, 1.8f, 0.15f});
        makeMesh(engine_, crossing, "SignalHead", MeshShape::Box, palette_.signalPole, {0.0f, 3.9f, 0.0f},
                 {0.45f, 1.2f, 0.35f});

        auto& properties = crossing.addComponent<TrafficSignalProperties>();
        properties.highlightEffectScript = addOutline(crossing, kOffenderOutline, true);
        // No object is exempted with `own`, since the subject is the whole walk rather than one
        // object. The pole cannot block the view anyway: it is on the offender layer, which
        // kSightBlockers leaves out.
        properties.crossingCamera = scanView(engine_, *sight_, crossing, "CrossingCamera",
                                             crossingBounds(layout), crossingFraming(map_, tile), nullptr);
        properties.civillianSpeed = 6.0f;
        // The position in this array becomes the index in properties.trafficSignals. kYellowLamp
        // below and kRedLamp in stopLines() pick lamps by that index, so the order must not
        // change.
        const MaterialPtr lamps[3] = {palette_.lampRed, palette_.lampYellow, palette_.lampGreen};
        const char* lampNames[3] = {"Red", "Yellow", "Green"};
        // The lamps run downwards in steps of 0.38: red at 4.3, yellow at 3.92 and green at 3.54,
        // around the head's centre at 3.9.
        for (int lamp = 0; lamp < 3; ++lamp) {
            // The signal waits on amber until the player sets it.
            engine::GameObject& light =
                makeMesh(engine_, crossing, lampNames[lamp], MeshShape::Sphere, lamps[lamp],
                         {0.0f, 4.3f - 0.38f * static_cast<float>(lamp), 0.2f}, glm::vec3(0.3f));
            light.setActive(lamp == TrafficSignalProperties::kYellowLamp);
            properties.trafficSignals.push_back(light);
        }
        for (std::size_t p = 0; p < layout.pedestrians.size(); ++p) {
            engine::GameObject& pedestrian = makeChild(engine_, crossing, "Pedestrian" + std::to_string(p));
            pedestrian.setLayer(layers::kPedestrian);
            placeAt(pedestrian, layout.pedestrians[p]);
            addKinematicBody(pedestrian);
            // Adults and children get the same box, although a child's figure is smaller.
            addBox(pedestrian, {0.5f, 1.7f, 0.5f}, {0.0f, 0.85f, 0.0f});
            auto& animator = pedestrian.addComponent<engine::Animator>();
            declarePedestrianParameters(animator);
            pedestrian.addComponent<Civillian>();

            // Odd-numbered pedestrians are children at 0.8 of an adult's size. The offsets and
            // sizes of the figure's parts are multiplied by `height`, so a child's head is centred
            // at 1.55 * 0.8 = 1.24.
            const bool child = p % 2 == 1;
            const float height = child ? 0.8f : 1.0f;
            engine::GameObject& figure = makeChild(engine_, pedestrian, "Figure");
            makeMesh(engine_, figure, "Body", MeshShape::Capsule,
                     child ? palette_.schoolUniform : palette_.pedestrianShirt, {0.0f, 1.05f * height, 0.0f},
                     {0.45f * height, 0.3f * height, 0.3f * height});
            makeMesh(engine_, figure, "Head", MeshShape::Sphere, palette_.skin, {0.0f, 1.55f * height, 0.0f},
                     glm::vec3(0.28f * height));
            auto& pose = pedestrian.addComponent<PedestrianPose>();
            pose.animator = animator;
            pose.figure = figure;
            for (float side : {-0.1f, 0.1f}) {
                // The hip is an empty pivot at the top of the leg, so turning it swings the leg
                // from there. For an adult the pivot is at 0.75 and the leg's centre 0.37 below
                // it; with half of its 0.75 length under that, the foot ends just above the
                // ground.
                engine::GameObject& hip = makeChild(engine_, figure, side < 0.0f ? "LeftLeg" : "RightLeg",
                                                    {side * height, 0.75f * height, 0.0f});
                makeMesh(engine_, hip, "Leg", MeshShape::Box, palette_.signalPole,
                         {0.0f, -0.37f * height, 0.0f}, {0.12f * height, 0.75f * height, 0.14f * height});
                (side < 0.0f ? pose.leftLeg : pose.rightLeg) = hip;
            }

            engine::GameObject& destination = makeChild(engine_, crossing, "Destination" + std::to_string(p));
            destination.transform().setPosition(layout.destinations[p]);
            // Added in step with the destination on the next line, so the same index in both lists
            // means the same pedestrian.
            properties.civillian.push_back(animator);
            properties.civillianDestination.push_back(destination);
        }
        game_->trafficSignals.push_back(properties);
    }
}

void GameplayBuilder::litterSites() {
    for (std::size_t i = 0; i < map_.litterSites.size(); ++i) {
        engine::GameObject& site = engine_.createObject("LitterSite" + std::to_string(i));
        site.setActive(false);
        site.setLayer(layers::kOffender);
        const glm::vec3 spot = litterSpot(map_, map_.litterSites[i]);
        // Only the position is set, so the site keeps the world's axes and preferredSide below
        // needs no conversion, unlike a car's side in carView.
        site.transform().setPosition(spot);
        addBox(site, kLitterSize, kLitterCentre);
        markScannable(site, ScannableItemType::garbage);
        makeMesh(engine_, site, "Bag0", MeshShape::Sphere, palette_.litterBag, {-0.5f, 0.35f, 0.2f},
                 glm::vec3(0.7f));
        makeMesh(engine_, site, "Bag1", MeshShape::Sphere, palette_.litterBag, {0.4f, 0.3f, -0.3f},
                 glm::vec3(0.6f));
        makeMesh(engine_, site, "Box", MeshShape::Box, palette_.litter, {0.3f, 0.25f, 0.6f},
                 {0.6f, 0.5f, 0.5f}, {0.0f, 25.0f, 0.0f});
        makeMesh(engine_, site, "Can", MeshShape::Cylinder, palette_.lampRed, {-0.8f, 0.08f, -0.6f},
                 {0.12f, 0.08f, 0.12f}, {0.0f, 0.0f, 90.0f});

        auto& properties = site.addComponent<GarbageProperties>();
        properties.highlightEffectScript = addOutline(site, kOffenderOutline, true);
        ViewFraming framing;
        framing.preferredSide = {-1.0f, 0.0f, -1.0f};
        framing.firstElevation = 40.0f;
        // The field is called crossingCamera, but here it holds the view of the litter. The site
        // is passed as `own` so that its own collider does not count as hiding it.
        properties.crossingCamera = scanView(engine_, *sight_, site, "SiteCamera",
                                             boundsOfBox(site, kLitterSize, kLitterCentre), framing, &site);
        game_->garbages.push_back(properties);
    }
}

// Works in two passes: the first places the cars of all lots, the second gives each one its
// camera. No car is singled out here; they all start with scannable type `none`, and with the
// plate icon and the minimap marker switched off.
void GameplayBuilder::plateCars() {
    // These pointers are used after many more objects and components have been created, so this
    // depends on the engine keeping both at a fixed address.
    std::vector<std::pair<engine::GameObject*, PlateProperties*>> built;
    int number = 0;
    for (const TileCoord lot : map_.parkingLots) {
        for (const Placement& bay : parkingBays(map_, lot)) {
            // `number` runs on from one lot to the next, so names, colours and plates continue
            // across lots instead of starting over.
            engine::GameObject& car = engine_.createObject("ParkedCar" + std::to_string(number));
            car.setTag("ParkedCar");
            car.setLayer(layers::kParkedCar);
            placeAt(car, bay);
            addBox(car, kCarSize, {0.0f, kCarSize.y * 0.5f, 0.0f});
            markScannable(car, ScannableItemType::none);
            const CarModel model = buildCarModel(
                engine_, car,
                palette_.carBodies[static_cast<std::size_t>(number) % palette_.carBodies.size()], palette_);

            auto& plate = car.addComponent<PlateProperties>();
            // The first letter cycles through A to Z and the second through the 16 letters K to Z.
            // Car 27 has 27 % 26 = 1, a B, and 27 % 16 = 11, a V, which gives BVP.
            const std::string letters{static_cast<char>('A' + number % 26),
                                      static_cast<char>('K' + number % 16), 'P'};
            auto& alphabet = makeChild(engine_, *model.plate, "Letters").addComponent<engine::Text>();
            alphabet.text = letters;
            auto& digits = makeChild(engine_, *model.plate, "Digits").addComponent<engine::Text>();
            // Grows by 37 for each car, as in 200, 237, 274, so no two cars share their digits
            // even when the letters repeat.
            digits.text = std::to_string(200 + 37 * number);
            plate.noPlateAlphabetText = alphabet;
            plate.noPlateNumberText = digits;

            engine::GameObject& icon = makeChild(engine_, car, "FakePlateIcon", {0.0f, 3.2f, 0.0f}, false);
            makeMesh(engine_, icon, "Badge", MeshShape::Sphere, palette_.fakePlateIcon, glm::vec3(0.0f),
                     glm::vec3(0.8f));
            makeMesh(engine_, icon, "Mark", MeshShape::Box, palette_.laneMarking, {0.0f, 0.05f, -0.42f},
                     {0.12f, 0.4f, 0.02f});
            icon.addComponent<LookAtCamera>();
            plate.fakePlateIcon = icon;
            plate.fakePlateLocation = addMinimapMarker(engine_, car, "car", kMarkerRed, false);
            built.emplace_back(&car, &plate);
            ++number;
        }
    }
    // Once every parked car stands, so each view also clears its neighbours.
    sight_.emplace(engine_, kSightBlockers);
    for (auto [car, plate] : built) {
        // Behind the car, where its plate is.
        plate->fakePlateCamera =
            carView(engine_, *sight_, *car, "FakePlateCamera", {0.3f, 0.0f, -1.0f}, 30.0f);
    }
}

void GameplayBuilder::thiefCar() {
    constexpr float kRideHeight = 0.62f; // the body's origin above the road, with the wheels at rest
    engine::GameObject& car = engine_.createObject("ThiefCar");
    car.setActive(false);
    car.setLayer(layers::kOffender);
    Placement start = thiefStartPlacement(map_);
    start.position.y += kRideHeight;
    placeAt(car, start);
    auto& body = car.addComponent<engine::Rigidbody>();
    body.setMass(1200.0f);
    // The box's bottom is 0.1 above the body's origin, so about 0.72 above the road at the start,
    // which leaves the wheels to carry the car.
    addBox(car, {1.8f, 0.8f, 4.2f}, {0.0f, 0.5f, 0.0f});
    markScannable(car, ScannableItemType::thiefCar);

    // A material made for this car alone. The model and ThiefChaseProperties share it, so
    // recolouring it there changes the body without touching the palette's car colours.
    auto paint = makeMaterial("ThiefPaint", {0.5f, 0.5f, 0.5f, 1.0f});
    const CarModel model = buildCarModel(engine_, car, paint, palette_);
    // Undoes the lift given to the origin, so the visible car stands on the road while the body's
    // origin stays 0.62 above it.
    model.root->transform().setLocalPosition({0.0f, -kRideHeight, 0.0f});

    auto& ai = car.addComponent<CarAI>();
    // Both arrays run front left, front right, back left, back right. kCarWheelPositions and
    // model.wheels are read with the same index and must keep that order, or wheels would be
    // paired with the wrong colliders.
    engine::Ref<engine::WheelCollider>* colliders[4] = {&ai.frontLeft, &ai.frontRight, &ai.backLeft,
                                                        &ai.backRight};
    engine::Ref<engine::GameObject>* models[4] = {&ai.wheelFL, &ai.wheelFR, &ai.wheelBL, &ai.wheelBR};
    for (std::size_t i = 0; i < 4; ++i) {
        // The wheel's own height is dropped: the collider sits level with the body's origin, which
        // kRideHeight has raised above the road.
        const glm::vec3 at{kCarWheelPositions[i].x, 0.0f, kCarWheelPositions[i].z};
        engine::GameObject& wheelObject =
            makeChild(engine_, car, std::string(model.wheels[i]->name()) + "Collider", at);
        auto& wheel = wheelObject.addComponent<engine::WheelCollider>();
        wheel.setRadius(kCarWheelRadius);
        wheel.setFrictionSlip(1.5f);
        *colliders[i] = wheel;
        *models[i] = *model.wheels[i];
    }
    ai.carFront = makeChild(engine_, car, "CarFront", {0.0f, -0.1f, 2.2f});
    // Destinations in the middle of the streets only, the way there over every road.
    ai.NavMeshLayers = {kStreetMiddleAreaName, kRoadAreaName};
    ai.MaxRPM = 260;
    ai.MaxSteeringAngle = 40;

    // The sensor box reaches from z = 2.4 to z = 4.8. The body's box ends at 2.1, so the sensor
    // starts 0.3 ahead of it and does not overlap the car it belongs to.
    engine::GameObject& sensorObject = makeChild(engine_, car, "FrontSensor", {0.0f, 0.5f, 3.6f});
    sensorObject.setLayer(layers::kCarSensor);
    addBox(sensorObject, {2.0f, 1.0f, 2.4f}, glm::vec3(0.0f), true);
    sensorObject.addComponent<SensorManager>().tagName = "TrafficCar";

    auto& thief = car.addComponent<ThiefChaseProperties>();
    thief.targetMaterial = paint;
    thief.colors.assign(kThiefPaints.begin(), kThiefPaints.end());
    // This marker starts active, unlike those of the parked cars, but the car that carries it
    // starts inactive.
    thief.thiefLocation = addMinimapMarker(engine_, car, "car", kMarkerRed, true);
    // Placed at the start; it rides with the car, behind and above it, down the road it drives.
    thief.thiefCamera =
        carView(engine_, *sight_, car, "ThiefCamera", {0.0f, 0.0f, -1.0f}, 30.0f, -kRideHeight);

    game_->thiefAICar = ai;
    game_->thiefChasePropertiesScript = thief;
}

} // namespace content
