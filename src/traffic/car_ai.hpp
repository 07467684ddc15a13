#pragma once
// A car that drives itself over the scene's navigation mesh on Bullet wheel physics. It plans random
// patrol paths (or paths to CustomDestination), keeps every new path inside a cone in front of it, and
// every physics step steers its front wheels to the next waypoint and holds its wheel speed at a limit
// that drops in sharp right turns. The thief's car is one.
//
// A scene authors on the car object: a Rigidbody (its centre of mass is set to the object's origin), a
// solid collider for the body, four WheelColliders on child objects, four visible wheel objects apart from
// those (each step they are moved to the wheels' poses), a `carFront` object at the nose (low, about 0.5 m
// above the road, so it comes within 2 m of the waypoints on the mesh), the navigation area names, and
// usually a SensorManager on a child. The mesh comes from traffic::NavigationSystem.
//
// With "AllAreas" first in NavMeshLayers, random destinations are looked for in area bit 31, which no mesh
// has: such a car finds only custom paths. A patrolling car lists its areas by name.
//
// A patrol whose route ends where every way on starts outside AIFOV (facing a wall, say) stays braked
// there and tries again every step: the content's mesh and areas decide where routes end (the city's
// end in the middle of a street, with the way on ahead).
#include "engine/core/component.hpp"
#include "engine/nav/nav_path.hpp"
#include "traffic/gizmos.hpp"

#include <cstddef>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class WheelCollider;
namespace nav {
class NavMesh;
}
} // namespace engine

class CarAI : public engine::Component {
public:
    static constexpr float kSharpTurnDegrees = 15.0f;  // signed steer angle above which the limit drops
    static constexpr float kSharpTurnMaxRPM = 100.0f;  // wheel rpm limit in sharp right turns
    static constexpr float kMotorTorque = 400.0f;      // N·m per wheel, times MovementTorque
    static constexpr float kBrakeAboveLimit = 1.25f;   // factor of the limit above which the car brakes
    static constexpr float kBrakeTorque = 5000.0f;     // N·m per wheel
    static constexpr float kSubstepSpeedThreshold = 5; // m/s, wheel sub-stepping switch
    static constexpr int kSubstepsBelow = 12;
    static constexpr int kSubstepsAbove = 15;
    static constexpr float kWaypointReachDistance = 2.0f;     // m, carFront to the waypoint
    static constexpr int kWaypointsAhead = 3;                 // a new path is asked for below this many
    static constexpr std::size_t kTrimAbove = 30;             // waypoints kept before passed ones are dropped
    static constexpr float kRandomDestinationRadius = 100.0f; // m
    static constexpr float kSampleRadius = 150.0f;            // m, destination to the mesh
    static constexpr float kGizmoSphereRadius = 2.0f;         // m
    static constexpr float kGizmoRayLength = 10.0f;           // m

    enum class PathKind { Random, Custom };
    enum class Drive { Accelerate, Coast, Brake };

    engine::Ref<engine::WheelCollider> frontLeft, frontRight, backLeft, backRight;
    engine::Ref<engine::GameObject> wheelFL, wheelFR, wheelBL, wheelBR; // visible wheel models
    engine::Ref<engine::GameObject> carFront;          // nose: start and heading of the first path
    std::vector<std::string> NavMeshLayers;            // area names; "AllAreas" first means every area
    int MaxSteeringAngle = 45;                         // degrees
    int MaxRPM = 150;                                  // wheel rpm at which the car stops accelerating
    bool ShowGizmos = false;                           // offers the waypoints and the cone to collectGizmos
    bool Debugger = false;                             // writes the planning messages to the log
    bool Patrol = true;                                // without a destination: random paths, else hold still
    engine::Ref<engine::GameObject> CustomDestination; // when set, every new path leads there
    bool move = true;                                  // cleared by the front sensor and StopTheCar
    glm::vec3 PostionToFollow{0.0f};                   // the waypoint steered to
    int currentWayPoint = 0;                           // index of that waypoint in `waypoints`
    float AIFOV = 60.0f;              // degrees, half-angle of the cone in which a new path must begin
    bool allowMovement = true;        // path side: false with no waypoint left
    int NavMeshLayerBite = 0;         // area mask from NavMeshLayers
    std::vector<glm::vec3> waypoints; // the route, in driving order
    float LocalMaxSpeed = 0.0f;       // wheel rpm limit of this step
    float MovementTorque = 1.0f;      // factor of the motor torque

    void onCreate() override;
    void onStart() override;
    void onPhysicsStep() override;
    // Places the visible wheels, once a frame after its physics steps.
    void onFrame() override;

    // --- Path side ---
    // Adds 2^area for every listed name (modulo 32, so an unknown name adds bit 31); -1 for "AllAreas".
    void CalculateNavMashLayerBite();
    // Waypoint manager, drive step, list trimming.
    void PathProgress();
    void wayPointManager();
    void ListOptimizer();
    void CreatePath();
    // One attempt at a random path 100 m around the route's end.
    void RandomPath();
    // One attempt at a path to `destination`'s position.
    void CustomPath(const engine::GameObject& destination);
    // One attempt to append a path to `destination`; true when appended.
    bool Calculate(PathKind kind, glm::vec3 destination, glm::vec3 sourcePostion, glm::vec3 direction,
                   int NavMeshAreaBite);
    // Whether the direction from `source` to `pos` lies strictly within AIFOV of `direction`.
    bool CheckForAngle(glm::vec3 pos, glm::vec3 source, glm::vec3 direction) const;

    // --- Driving side ---
    // The visible wheels where the physical ones are now.
    void UpdateWheels();
    void ApplySteering();
    void Movement();
    // The drive step's choice for a mean wheel speed (rpm, truncated toward zero) under `limit` (rpm).
    static Drive driveFor(int speed, float limit);
    void StopTheCar();
    void ResumeCar();
    // Brake torque 5000 on every wheel; the motor torque stays.
    void ApplyBrakes();

    // Nothing when Debugger is false; otherwise an error line when critical, else an information line.
    void debug(std::string_view text, bool IsCritical) const;

    // Appends the waypoint spheres (green passed, blue current, red ahead) and the two white cone rays;
    // nothing unless ShowGizmos is set.
    void collectGizmos(traffic::GizmoList& out) const;

    static void describe(engine::ClassBuilder& c);

private:
    // The bit of the first listed area, where random destinations are looked for.
    int firstAreaBit() const;
    // The scene's mesh; warns once when the scene has none.
    const engine::nav::NavMesh* navMesh();
    void startOfNextPath(glm::vec3& start, glm::vec3& heading) const;
    bool calculateRandom(glm::vec3 destination, glm::vec3 source, glm::vec3 direction, int areaMask);
    bool calculateCustom(glm::vec3 destination, glm::vec3 source, glm::vec3 direction, int areaMask);
    void appendPath();
    void setMotorTorque(float torque);
    void setBrakeTorque(float torque);
    void configureWheelSubsteps();

    engine::nav::NavPath path_; // scratch for planning, reused so planning never allocates
    bool warnedNoMesh_ = false;
    bool wheelsMoved_ = false; // a physics step ran since the visible wheels were placed
};
