/*
 * Supplies the traffic tests with baked navigation meshes, a physics world to match, a complete
 * car and obstacles, and steps the engine by fixed frames. Mesh geometry and physics geometry are
 * separate: a test hands a mesh to the navigation system with useMesh and lays ground or buildings
 * itself, so both must describe the same layout. The meshes are immutable and kept in function
 * statics, which lets tests in one process share a bake. Cars and obstacles meet through one
 * shared tag that the front sensor looks for.
 */
#include "traffic_fixture.hpp"

#include <glm/gtc/constants.hpp>

namespace traffic_test {

namespace {

using engine::nav::BuildSettings;
using engine::nav::NavMesh;
using engine::nav::NavMeshGeometry;

// With x0 < x1 and z0 < z1 this corner order runs first along +z, then along +x, so the right-hand
// normal points up (+y). Swapping a pair of bounds would turn the floor face down.
void addFloor(NavMeshGeometry& geometry, float x0, float z0, float x1, float z1, std::int8_t area) {
    geometry.addQuad({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, area);
}

NavMeshGeometry namedGeometry() {
    NavMeshGeometry geometry;
    geometry.names.add("Road", kRoadArea);
    geometry.names.add("Grass", kGrassArea);
    return geometry;
}

// Reports a failed bake as a non-fatal test failure, because the fatal macros need a function that
// returns void. The caller carries on with a null mesh.
std::shared_ptr<const NavMesh> bake(const NavMeshGeometry& geometry, BuildSettings settings) {
    std::string error;
    std::optional<NavMesh> mesh = NavMesh::bake(geometry, settings, &error);
    if (!mesh) {
        ADD_FAILURE() << "bake failed: " << error;
        return nullptr;
    }
    return std::make_shared<const NavMesh>(std::move(*mesh));
}

// Shared by all three meshes. The 1 m agent radius is two cells of 0.5 m; cityMesh widens it on
// its own copy.
BuildSettings carSettings() {
    BuildSettings settings;
    settings.cellSize = 0.5f;
    settings.cellHeight = 0.2f;
    settings.agentRadius = 1.0f;
    settings.detailSampleDistance = 2.0f;
    return settings;
}

} // namespace

std::shared_ptr<const NavMesh> openMesh() {
    // The lambda runs on the first call and its result is kept for the rest of the process, even
    // when that result is null.
    static const auto mesh = [] {
        NavMeshGeometry geometry = namedGeometry();
        addFloor(geometry, -50, -50, 50, 50, kRoadArea);
        return bake(geometry, carSettings());
    }();
    return mesh;
}

std::shared_ptr<const NavMesh> ringMesh() {
    static const auto mesh = [] {
        NavMeshGeometry geometry = namedGeometry();
        // The two long strips own the corners, and the two short ones span z from -20 to 20
        // between them. The four pieces share edges without overlapping and leave the 40 m block
        // in the middle uncovered.
        addFloor(geometry, -30, -30, 30, -20, kRoadArea);
        addFloor(geometry, -30, 20, 30, 30, kRoadArea);
        addFloor(geometry, -30, -20, -20, 20, kRoadArea);
        addFloor(geometry, 20, -20, 30, 20, kRoadArea);
        return bake(geometry, carSettings());
    }();
    return mesh;
}

std::shared_ptr<const NavMesh> cityMesh(const CityLayout& layout) {
    static std::shared_ptr<const NavMesh> standard;
    const CityLayout defaults;
    // A layout equal to the defaults in these three fields is baked once and reused; another one
    // is baked anew on each call. A failed bake leaves the cache null, so the next call tries
    // again.
    const bool isStandard = layout.blocks == defaults.blocks && layout.pitch == defaults.pitch &&
                            layout.street == defaults.street;
    if (isStandard && standard) {
        return standard;
    }
    NavMeshGeometry geometry = namedGeometry();
    geometry.names.add("StreetMiddle", kStreetMiddleArea);
    const float size = layout.size();
    addFloor(geometry, 0, 0, size, size, kRoadArea);
    const float building = layout.pitch - layout.street;
    // A patch in the middle of every street between two junctions, where a patrol ends its paths.
    const float half = layout.street * 0.5f;
    // There is one more street than blocks in each direction, hence <= here and < in the inner
    // loop. Five blocks give six streets with five patches each, in two directions: 60 patches.
    for (int line = 0; line <= layout.blocks; ++line) {
        for (int block = 0; block < layout.blocks; ++block) {
            const float across = half + layout.pitch * static_cast<float>(line);
            const float along = layout.street + layout.pitch * static_cast<float>(block) + building * 0.5f;
            addFloor(geometry, across - half, along - half, across + half, along + half, kStreetMiddleArea);
            addFloor(geometry, along - half, across - half, along + half, across + half, kStreetMiddleArea);
        }
    }
    for (int bx = 0; bx < layout.blocks; ++bx) {
        for (int bz = 0; bz < layout.blocks; ++bz) {
            // The first building starts after one street, at 10, and ends at 40. The fifth ends at
            // 200, which leaves 200 to 210 for the last street. cityBuildings repeats this formula
            // and has to change with it.
            const float x0 = layout.street + layout.pitch * static_cast<float>(bx);
            const float z0 = layout.street + layout.pitch * static_cast<float>(bz);
            geometry.addBox({x0, 0, z0}, {x0 + building, layout.buildingHeight, z0 + building});
        }
    }
    BuildSettings settings = carSettings();
    // Keeps the car's 2 m wide body off the walls when it cuts a corner toward a waypoint.
    settings.agentRadius = 2.0f;
    auto mesh = bake(geometry, settings);
    if (isStandard) {
        standard = mesh;
    }
    return mesh;
}

// Speed over radius is radians per second, then converted to turns per minute: 10 m/s on a 0.35 m
// wheel is 28.57 rad/s, about 273 rpm. speedAtRpm is the exact inverse, and both keep the sign.
float rpmAt(float metresPerSecond) {
    return metresPerSecond / kWheelRadius * 60.0f / glm::two_pi<float>();
}

float speedAtRpm(float rpm) {
    return rpm * glm::two_pi<float>() / 60.0f * kWheelRadius;
}

// Keeps the previous setting so that the destructor can put it back. The log sink and the engine
// are members declared earlier, so they already exist when stderr is switched off, and the
// destructor restores it before they are destroyed.
TrafficTest::TrafficTest() : stderrWas_(engine::log::setStderrEnabled(false)) {}

TrafficTest::~TrafficTest() {
    engine::log::setStderrEnabled(stderrWas_);
}

void TrafficTest::useMesh(std::shared_ptr<const engine::nav::NavMesh> mesh) {
    engine.system<traffic::NavigationSystem>().setNavMesh(std::move(mesh));
}

void TrafficTest::ground(glm::vec3 centre, float size) {
    engine::GameObject& slab = engine.createObject("ground");
    // The box is 1 m thick and placed by its middle, so half a metre down puts its top face at
    // centre.y.
    slab.transform().setPosition(centre + glm::vec3(0.0f, -0.5f, 0.0f));
    slab.addComponent<engine::BoxCollider>().setSize({size, 1.0f, size});
}

void TrafficTest::cityBuildings(const CityLayout& layout) {
    const float building = layout.pitch - layout.street;
    for (int bx = 0; bx < layout.blocks; ++bx) {
        for (int bz = 0; bz < layout.blocks; ++bz) {
            const float x0 = layout.street + layout.pitch * static_cast<float>(bx);
            const float z0 = layout.street + layout.pitch * static_cast<float>(bz);
            engine::GameObject& block = engine.createObject("building");
            // The collider is placed by its middle, so the first default building sits at (25, 5,
            // 25) and fills 10 to 40, the same space as its box in cityMesh.
            block.transform().setPosition({x0 + building / 2, layout.buildingHeight / 2, z0 + building / 2});
            block.addComponent<engine::BoxCollider>().setSize({building, layout.buildingHeight, building});
        }
    }
}

CarParts TrafficTest::buildCar(glm::vec3 position, float yawDegrees,
                               const std::function<void(CarAI&)>& author) {
    // Stays open until the function returns, so the parts are linked and author has run before the
    // build ends.
    engine::Engine::BuildScope scope(engine);
    CarParts parts;
    engine::GameObject& object = engine.createObject("car");
    // The given position is at ground level. The lift puts the wheel centres 0.62 m up, more than
    // their 0.35 m radius, and the underside of the shell at 0.72 m.
    object.transform().setPosition(position + glm::vec3(0.0f, 0.62f, 0.0f));
    object.transform().setEulerAngles({0.0f, yawDegrees, 0.0f});
    auto& body = object.addComponent<engine::Rigidbody>();
    body.setMass(1200.0f);
    parts.body = body;
    auto& shell = object.addComponent<engine::BoxCollider>();
    shell.setSize({1.8f, 0.8f, 4.2f});
    shell.setCenter({0.0f, 0.5f, 0.0f});

    // The order FL, FR, BL, BR is shared by the names, the corners, parts.wheels and the CarAI
    // assignments below; change it in all of them together.
    const char* names[4] = {"FL", "FR", "BL", "BR"};
    const glm::vec3 corners[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
    engine::GameObject* models[4];
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& wheelObject = engine.createObject(std::string("wheel ") + names[i], &object);
        wheelObject.transform().setLocalPosition(corners[i]);
        auto& wheel = wheelObject.addComponent<engine::WheelCollider>();
        wheel.setRadius(kWheelRadius);
        wheel.setFrictionSlip(1.5f);
        parts.wheels[i] = wheel;
        // The model is a sibling of the wheel collider, not its child, so moving one does not
        // carry the other along.
        models[i] = &engine.createObject(std::string("model ") + names[i], &object);
        models[i]->transform().setLocalPosition(corners[i]);
    }
    engine::GameObject& front = engine.createObject("front", &object);
    front.transform().setLocalPosition({0.0f, -0.1f, 2.2f});
    parts.front = front;

    engine::GameObject& sensorObject = engine.createObject("sensor", &object);
    // The trigger reaches from 2.4 to 4.8 m ahead of the car's origin. The shell's nose is at 2.1
    // m, so the sensor does not overlap its own car.
    sensorObject.transform().setLocalPosition({0.0f, 0.5f, 3.6f});
    auto& volume = sensorObject.addComponent<engine::BoxCollider>();
    volume.setIsTrigger(true);
    volume.setSize({2.0f, 1.0f, 2.4f});
    auto& sensor = sensorObject.addComponent<SensorManager>();
    sensor.tagName = kSensorTag;
    parts.sensor = sensor;

    auto& car = object.addComponent<CarAI>();
    car.frontLeft = parts.wheels[0];
    car.frontRight = parts.wheels[1];
    car.backLeft = parts.wheels[2];
    car.backRight = parts.wheels[3];
    car.wheelFL = models[0];
    car.wheelFR = models[1];
    car.wheelBL = models[2];
    car.wheelBR = models[3];
    car.carFront = front;
    car.NavMeshLayers = {"Road"};
    // Runs after the defaults are set, so author can override them, NavMeshLayers included. An
    // empty function leaves them as they are.
    if (author) {
        author(car);
    }
    parts.car = car;
    return parts;
}

// The position is the middle of the box, so y = 0.25 rests it on ground at 0. The sensor matches
// the tag, and the name is free for the test to choose.
engine::GameObject& TrafficTest::obstacle(const std::string& name, glm::vec3 position) {
    engine::GameObject& object = engine.createObject(name);
    object.setTag(kSensorTag);
    object.transform().setPosition(position);
    auto& body = object.addComponent<engine::Rigidbody>();
    body.setIsKinematic(true);
    object.addComponent<engine::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    return object;
}

void TrafficTest::step(int steps) {
    for (int i = 0; i < steps; ++i) {
        // The frame time equals the fixed step given to the engine's options, which keeps frames
        // and physics steps one to one.
        engine.runFrame(kStep);
    }
}

bool TrafficTest::allWheels(const CarParts& parts,
                            const std::function<bool(const engine::WheelCollider&)>& test) {
    for (const auto& wheel : parts.wheels) {
        // An unset or destroyed wheel counts as a failure, so a true result also says that all
        // four wheels exist.
        if (!wheel || !test(*wheel)) {
            return false;
        }
    }
    return true;
}

} // namespace traffic_test
