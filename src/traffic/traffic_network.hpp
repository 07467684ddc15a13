#pragma once
// The city's ambient traffic: the component on the parent object of every TrafficVehicle. It owns the
// lane graph and, every physics step, moves each vehicle along its lane with the intelligent driver
// model: it speeds up to the lane's limit, keeps a gap to the car ahead, slows before crossing zones and
// slower lanes, and at a lane's end goes on into a successor drawn at random, so traffic loops for ever.
//
// Cost: O(1) per vehicle and step, no allocation while driving. Vehicles are kept in order along each
// lane, so the car ahead is a link away (on the next lanes it is the last car to have entered them).
// Where lanes merge, the car nearest to the merge goes first and the others follow it. Cars whose paths
// cross inside a junction box do not wait for each other; they only slow to the junction speed.
// The navigation mesh is not used.
//
// A scene authors one object with this component, gives it the city's lanes (setLanes with a LaneNetwork,
// e.g. from roadLaneNetwork) and puts the cars under it as direct children (createTrafficCar, at places
// from spreadPlaces). Cars join at the next physics step, so the order of these steps does not matter.
#include "engine/core/component.hpp"
#include "traffic/lane_network.hpp"

#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <span>
#include <vector>

class TrafficVehicle;

namespace engine {
class Rigidbody;
}

namespace traffic {

// How the ambient cars drive. The defaults suit city streets with limits around 10 m/s.
struct DrivingModel {
    float maxAcceleration = 2.0f;         // m/s²
    float comfortableDeceleration = 3.0f; // m/s², for slowing before zones, slower lanes and leaders
    float maxDeceleration = 8.0f;         // m/s², the hardest braking
    float minimumGap = 2.0f;              // m, bumper to bumper when queued
    float timeHeadway = 1.2f;             // s, gap kept in time at speed
    float lookAhead = 60.0f;              // m, how far past its own lane a car looks for the car ahead
    float headingSmoothing = 0.15f;       // s, time constant of turning toward the lane's heading
};

} // namespace traffic

class TrafficNetwork : public engine::Component {
public:
    traffic::DrivingModel driving; // authored

    TrafficNetwork() = default;
    // A copy takes the lanes and the driving model; vehicles join it from their own copies.
    TrafficNetwork(const TrafficNetwork& other);
    TrafficNetwork& operator=(const TrafficNetwork&) = delete;

    // Takes the lanes. When they do not validate, logs why and moves no vehicle (false). Vehicles that were
    // driving start again from their start places.
    bool setLanes(traffic::LaneNetwork lanes);
    const traffic::LaneNetwork& lanes() const { return lanes_; }
    bool ready() const { return ready_; }

    void onPhysicsStep() override;

    // Vehicles being moved now.
    int drivingCount() const { return static_cast<int>(vehicles_.size()); }

    static void describe(engine::ClassBuilder& c);

private:
    friend class TrafficVehicle;

    struct VehicleState {
        engine::Ref<TrafficVehicle> vehicle;
        engine::Ref<engine::Rigidbody> body; // the car's kinematic body, handed each new pose
        int lane = 0;
        int nextLane = 0;
        int segment = 0; // lookup hint along the lane
        // Taken from the lanes at every lane change, read every step.
        float laneLength = 0.0f;
        float cruiseLimit = 0.0f;     // the lane's limit times cruiseFactor
        float nextCruiseLimit = 0.0f; // the same for nextLane
        std::span<const traffic::CrossingZone> zones;
        const traffic::CrossingZone* nextFirstZone = nullptr;
        // The lane's segment at `segment`, good while the distance stays up to pieceEnd.
        traffic::LaneSegment piece;
        float pieceEnd = -std::numeric_limits<float>::infinity();
        int crossing = 0; // first crossing zone of the lane not yet left behind
        int ahead = -1;   // next slot toward the lane's end, -1 for the first car on the lane
        int behind = -1;
        float distance = 0.0f; // m along the lane, of the car's centre
        float speed = 0.0f;    // m/s
        float halfLength = 2.25f;
        float cruiseFactor = 1.0f;
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    // First (furthest along) and last car on a lane, as slots.
    struct LaneEnds {
        int front = -1;
        int back = -1;
    };
    // The car that will enter a lane first among the first cars of the lanes leading into it.
    struct Approach {
        int slot = -1;
        float remaining = 0.0f; // m from its centre to the end of its lane
    };
    // What every car's step reads that changes only with the step's length or the model.
    struct StepTerms {
        float seconds = 0.0f;
        float turnBlend = 0.0f;   // share of the way to the lane's heading turned this step
        float closingTerm = 0.0f; // 2 sqrt(maxAcceleration comfortableDeceleration)
    };
    struct Leader {
        bool found = false;
        float gap = 0.0f;   // m, bumper to bumper
        float speed = 0.0f; // m/s
    };

    void requestJoin(TrafficVehicle& vehicle);
    void leave(TrafficVehicle& vehicle);
    void joinPending();
    bool join(TrafficVehicle& vehicle);
    void removeSlot(int slot);
    void link(int slot);
    void unlink(int slot);
    int drawSuccessor(int lane);
    // Into `leader`: a struct mixing a flag and floats comes back from a call through the stack, and the
    // load of it stalls on the stores.
    void findLeader(int slot, Leader& leader) const;
    // The highest speed for this step, judged from where the car will be at its end.
    float allowedSpeed(const VehicleState& state, float seconds) const;
    void step(int slot, const StepTerms& terms);
    void enterNextLane(int slot);
    void takeLaneValues(VehicleState& state) const;
    // The car's point on its lane and the lane's heading there.
    glm::vec3 locate(VehicleState& state, glm::quat& heading) const;
    void writeTransform(const VehicleState& state, glm::vec3 position) const;

    traffic::LaneNetwork lanes_;
    bool ready_ = false;
    std::vector<VehicleState> vehicles_;
    std::vector<LaneEnds> laneEnds_;
    std::vector<Approach> approach_;     // per lane, as of the last step
    std::vector<Approach> nextApproach_; // per lane, gathered during this step
    std::vector<int> approached_;        // lanes approach_ has an entry for
    std::vector<int> nextApproached_;    // lanes nextApproach_ has an entry for
    std::vector<engine::Ref<TrafficVehicle>> pending_;
};
