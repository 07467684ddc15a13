#pragma once
// Ambient cars' kinematic Bullet bodies driven along the traffic's lanes with plain calls, the way a
// game without our layer would move them: each step every body goes on along its lane at its car's
// speed (into the lane's first successor at its end) and takes the lane's point and heading there as
// its Bullet pose. What it leaves out is ours: the driver model, transforms and their copy into Bullet.
#include "traffic/lane_network.hpp"
#include "traffic/traffic_vehicle.hpp"

#include <btBulletDynamicsCommon.h>
#include <vector>

namespace game_bench {

class RawLaneCars {
public:
    // `body` drives where `vehicle` drives; false (and nothing added) when the vehicle has no network.
    bool add(btRigidBody& body, const TrafficVehicle& vehicle);
    // Every body takes its vehicle's lane, place and speed, to drive on from there.
    void follow();
    // Every body `seconds` further along its lanes, its pose set there.
    void step(float seconds);
    std::size_t size() const { return cars_.size(); }

private:
    struct Car {
        btRigidBody* body;
        engine::Ref<const TrafficVehicle> vehicle;
        const traffic::LaneNetwork* lanes;
        int lane = 0;
        float distance = 0.0f;
        float speed = 0.0f;
        int segment = 0;
    };
    std::vector<Car> cars_;
};

} // namespace game_bench
