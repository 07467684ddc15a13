// The path side of CarAI: area mask, path requests, the acceptance cone and the waypoint list.
#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "traffic/car_ai.hpp"
#include "traffic/navigation_system.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>

namespace {

constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kNormalizeEpsilon = 0.00001f;
// Room for a trimmed list plus the longest path, so appending never reallocates.
constexpr std::size_t kWaypointCapacity = 2 * CarAI::kTrimAbove + engine::nav::NavPath::kMaxCorners;

// 2^area with the exponent taken modulo 32 into 0..31, so -1 (unknown name) gives bit 31.
std::uint32_t areaBit(int area) {
    // The remainder in C++ keeps the sign of its left side: -1 % 32 is -1, and adding 32 makes it
    // 31. Area 3 goes to 35 and the second remainder brings it back to 3. Without this a negative
    // area would be an undefined shift.
    return std::uint32_t{1} << (((area % 32) + 32) % 32);
}

// Gives zero for a vector too short to have a direction, rather than dividing by almost nothing.
// In CheckForAngle a zero vector makes the dot product 0, which reads as 90 degrees and falls
// outside the default cone of 60.
glm::vec3 normalizedOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length < kNormalizeEpsilon ? glm::vec3(0.0f) : v / length;
}

} // namespace

void CarAI::onCreate() {
    allowMovement = true;
    currentWayPoint = 0;
    move = true;
}

void CarAI::onStart() {
    if (auto* body = getComponent<engine::Rigidbody>()) {
        body->setCenterOfMass(glm::vec3(0.0f));
    } else {
        // Logged whatever Debugger says; the rest of the start still runs, so the car goes on
        // planning without a body.
        engine::log::error("CarAI on \"" + gameObject().name() + "\" has no Rigidbody");
    }
    waypoints.reserve(kWaypointCapacity);
    // The mask is worked out once here. A later change to NavMeshLayers reaches it only through
    // another call, whereas firstAreaBit reads the list each time.
    CalculateNavMashLayerBite();
}

const engine::nav::NavMesh* CarAI::navMesh() {
    // Asked for on every call instead of kept, so a mesh that turns up later is used. The flag is
    // not reset here, which limits the warning to one per car.
    const engine::nav::NavMesh* mesh = engine().system<traffic::NavigationSystem>().navMesh();
    if (!mesh && !warnedNoMesh_) {
        warnedNoMesh_ = true;
        engine::log::warning("CarAI on \"" + gameObject().name() +
                             "\" finds no navigation mesh in the scene");
    }
    return mesh;
}

void CarAI::CalculateNavMashLayerBite() {
    // An empty list counts as "AllAreas", and -1 has all 32 bits set. The word is recognised in
    // first place only; further down it is looked up like any other name.
    if (NavMeshLayers.empty() || NavMeshLayers.front() == "AllAreas") {
        NavMeshLayerBite = -1;
        return;
    }
    const engine::nav::NavMesh* mesh = navMesh();
    // Summed, not or-ed: a name listed twice carries into the next bit. Unsigned, so the sum wraps.
    std::uint32_t sum = 0;
    for (const std::string& name : NavMeshLayers) {
        // Areas 0 and 3 give 1 + 8 = 9. Area 3 listed twice gives 8 + 8 = 16, which is the bit of
        // area 4.
        sum += areaBit(mesh ? mesh->areaFromName(name) : -1);
    }
    NavMeshLayerBite = static_cast<int>(sum);
}

int CarAI::firstAreaBit() const {
    // Asks the system directly because this method is const, while navMesh() may have to set
    // warnedNoMesh_.
    const engine::nav::NavMesh* mesh = engine().system<traffic::NavigationSystem>().navMesh();
    const std::string_view first =
        NavMeshLayers.empty() ? std::string_view("AllAreas") : NavMeshLayers.front();
    return static_cast<int>(areaBit(mesh ? mesh->areaFromName(first) : -1));
}

// The order matters: wayPointManager settles allowMovement, which Movement reads straight after,
// and trimming comes last, when nothing else in the step uses the index.
void CarAI::PathProgress() {
    wayPointManager();
    Movement();
    ListOptimizer();
}

void CarAI::wayPointManager() {
    const int count = static_cast<int>(waypoints.size());
    if (currentWayPoint < count) {
        PostionToFollow = waypoints[static_cast<std::size_t>(currentWayPoint)];
        allowMovement = true;
        const glm::vec3 front = carFront ? carFront->transform().position() : transform().position();
        // At most one waypoint is passed per step, and PostionToFollow keeps the one just reached
        // until the next step moves it on.
        if (glm::distance(front, PostionToFollow) < kWaypointReachDistance) {
            ++currentWayPoint;
        }
    } else {
        // The car brakes in this step even if CreatePath below appends a path, because the flag is
        // raised again only at the next step.
        allowMovement = false;
    }
    // With 10 waypoints, planning starts at index 7, when three are left. An empty list compares 0
    // with -3, so the first path is asked for in the same way. A failed attempt leaves the list as
    // it was, so the condition still holds and the next step tries again.
    if (currentWayPoint >= count - kWaypointsAhead) {
        CreatePath();
    }
}

void CarAI::ListOptimizer() {
    // Drops one passed waypoint per step and moves the index with it, so it still names the same
    // waypoint: 33 waypoints at index 5 become 32 at index 4. An index above 1 means the erased
    // front is already behind the car, and the size test leaves the two waypoints startOfNextPath
    // needs for a heading.
    if (currentWayPoint > 1 && waypoints.size() > kTrimAbove) {
        waypoints.erase(waypoints.begin());
        --currentWayPoint;
    }
}

void CarAI::CreatePath() {
    // A custom destination goes before Patrol. It is read at each request, so a change affects the
    // next path while waypoints already in the list are still driven first.
    if (CustomDestination) {
        CustomPath(*CustomDestination);
    } else if (Patrol) {
        RandomPath();
    } else {
        debug("No custom destination assigned and Patrol is set to false", false);
        // Overrides the value wayPointManager has just set, and Movement runs afterwards, so the
        // car brakes.
        allowMovement = false;
    }
}

void CarAI::startOfNextPath(glm::vec3& start, glm::vec3& heading) const {
    // The next path carries on from where the route ends, not from where the car is now. With (0,
    // 0, 0) and (0, 0, 10) as the last two waypoints it starts at (0, 0, 10) with heading (0, 0,
    // 1).
    if (waypoints.size() >= 2) {
        start = waypoints.back();
        heading = normalizedOrZero(waypoints.back() - waypoints[waypoints.size() - 2]);
        return;
    }
    const engine::Transform& front = carFront ? carFront->transform() : transform();
    // A single waypoint only comes from outside; it starts the path with the car's heading.
    start = waypoints.empty() ? front.position() : waypoints.back();
    heading = front.forward();
}

void CarAI::RandomPath() {
    // The offset has a height too, so the point can lie up to 100 m above or below the route's
    // end; calculateRandom brings it back to the mesh, and its 150 m search radius is larger than
    // any offset.
    const glm::vec3 offset = engine().random().insideUnitSphere() * kRandomDestinationRadius;
    const glm::vec3 base = waypoints.empty() ? transform().position() : waypoints.back();
    glm::vec3 start;
    glm::vec3 heading;
    startOfNextPath(start, heading);
    Calculate(PathKind::Random, base + offset, start, heading, NavMeshLayerBite);
}

void CarAI::CustomPath(const engine::GameObject& destination) {
    glm::vec3 start;
    glm::vec3 heading;
    startOfNextPath(start, heading);
    Calculate(PathKind::Custom, destination.transform().position(), start, heading, NavMeshLayerBite);
}

bool CarAI::Calculate(PathKind kind, glm::vec3 destination, glm::vec3 sourcePostion, glm::vec3 direction,
                      int NavMeshAreaBite) {
    return kind == PathKind::Random ? calculateRandom(destination, sourcePostion, direction, NavMeshAreaBite)
                                    : calculateCustom(destination, sourcePostion, direction, NavMeshAreaBite);
}

bool CarAI::calculateRandom(glm::vec3 destination, glm::vec3 source, glm::vec3 direction, int areaMask) {
    const engine::nav::NavMesh* mesh = navMesh();
    glm::vec3 onMesh;
    // The destination is looked for in the first listed area only, the path may use every listed one.
    const bool found = mesh && mesh->samplePosition(destination, kSampleRadius, firstAreaBit(), onMesh) &&
                       mesh->calculatePath(source, onMesh, areaMask, path_) && path_.cornerCount >= 3;
    if (!found) {
        debug("Failed to generate a random path. Invalid Path. Generating a new one", false);
        return false;
    }
    const auto corners = path_.corners();
    // Reading corners[2] relies on the cornerCount test above, which also turns away straight
    // paths of two corners. One corner inside the cone is enough: a first corner off to the side
    // passes if the second lies ahead.
    if (CheckForAngle(corners[1], source, direction) || CheckForAngle(corners[2], source, direction)) {
        appendPath();
        debug("Random Path generated successfully", false);
        return true;
    }
    debug("Failed to generate a random path. Waypoints are outside the AIFOV. Generating a new one", false);
    return false;
}

bool CarAI::calculateCustom(glm::vec3 destination, glm::vec3 source, glm::vec3 direction, int areaMask) {
    const engine::nav::NavMesh* mesh = navMesh();
    glm::vec3 onMesh;
    // Unlike a random destination, this one may lie in any area of the mask, and no third corner
    // is demanded.
    const bool found = mesh && mesh->samplePosition(destination, kSampleRadius, areaMask, onMesh) &&
                       mesh->calculatePath(source, onMesh, areaMask, path_);
    if (!found) {
        debug("Failed to generate a Custom path. Invalid Path. Generating a new one", false);
        return false;
    }
    const auto corners = path_.corners();
    // Each size test guards the index after it; on a path of two corners, the second alone
    // decides.
    const bool accepted = (corners.size() >= 2 && CheckForAngle(corners[1], source, direction)) ||
                          (corners.size() >= 3 && CheckForAngle(corners[2], source, direction));
    if (accepted) {
        appendPath();
        debug("Custom Path generated successfully", false);
        return true;
    }
    debug("Failed to generate a Custom path. Waypoints are outside the AIFOV. Generating a new one", false);
    return false;
}

void CarAI::appendPath() {
    const auto corners = path_.corners();
    // Expects path_ to hold the accepted path. Adding at the end leaves currentWayPoint valid.
    waypoints.insert(waypoints.end(), corners.begin(), corners.end());
}

bool CarAI::CheckForAngle(glm::vec3 pos, glm::vec3 source, glm::vec3 direction) const {
    // `direction` must have unit length or be zero. From the origin along (0, 0, 1), a point at
    // (3, 0, 4) has a dot product of 0.8, about 37 degrees, and passes a cone of 60; (4, 0, 1)
    // lies at about 76 degrees and fails. Height differences count towards the angle.
    const glm::vec3 toPoint = normalizedOrZero(pos - source);
    // Clamped: a point straight ahead rounds the product of two unit vectors just above 1, whose arc
    // cosine would be NaN and reject the best path there is.
    const float angle = std::acos(std::clamp(glm::dot(toPoint, direction), -1.0f, 1.0f)) * kRadiansToDegrees;
    return angle < AIFOV;
}

void CarAI::debug(std::string_view text, bool IsCritical) const {
    if (!Debugger) {
        return;
    }
    if (IsCritical) {
        engine::log::error(text);
    } else {
        engine::log::info(text);
    }
}

void CarAI::describe(engine::ClassBuilder& c) {
    // Registers authored settings and running state alike, under the members' own names; the
    // private members are left out.
    c.field("frontLeft", &CarAI::frontLeft);
    c.field("frontRight", &CarAI::frontRight);
    c.field("backLeft", &CarAI::backLeft);
    c.field("backRight", &CarAI::backRight);
    c.field("wheelFL", &CarAI::wheelFL);
    c.field("wheelFR", &CarAI::wheelFR);
    c.field("wheelBL", &CarAI::wheelBL);
    c.field("wheelBR", &CarAI::wheelBR);
    c.field("carFront", &CarAI::carFront);
    c.field("NavMeshLayers", &CarAI::NavMeshLayers);
    c.field("MaxSteeringAngle", &CarAI::MaxSteeringAngle);
    c.field("MaxRPM", &CarAI::MaxRPM);
    c.field("ShowGizmos", &CarAI::ShowGizmos);
    c.field("Debugger", &CarAI::Debugger);
    c.field("Patrol", &CarAI::Patrol);
    c.field("CustomDestination", &CarAI::CustomDestination);
    c.field("move", &CarAI::move);
    c.field("PostionToFollow", &CarAI::PostionToFollow);
    c.field("currentWayPoint", &CarAI::currentWayPoint);
    c.field("AIFOV", &CarAI::AIFOV);
    c.field("allowMovement", &CarAI::allowMovement);
    c.field("NavMeshLayerBite", &CarAI::NavMeshLayerBite);
    c.field("waypoints", &CarAI::waypoints);
    c.field("LocalMaxSpeed", &CarAI::LocalMaxSpeed);
    c.field("MovementTorque", &CarAI::MovementTorque);
    // Each of these takes no arguments and returns nothing.
    c.operation("RandomPath", &CarAI::RandomPath);
    c.operation("CreatePath", &CarAI::CreatePath);
    c.operation("StopTheCar", &CarAI::StopTheCar);
    c.operation("ResumeCar", &CarAI::ResumeCar);
    c.operation("ApplyBrakes", &CarAI::ApplyBrakes);
}
