#pragma once
// The ambient traffic's Bullet side with plain Bullet calls: one kinematic body (a box in a compound, as
// our layer makes it) per car, placed every step where a car driving the lanes at a steady 8 m/s would
// be, over a static ground on another layer, with the city's layer matrix as the pair filter (cars meet
// neither each other nor the ground). For telling Bullet's own growth with the number of cars from ours.
#include "traffic/lane_network.hpp"
#include "traffic/traffic_spawn.hpp"

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

namespace game_bench {

enum class Broadphase {
    DynamicTree,               // btDbvtBroadphase with Bullet's defaults
    DynamicTreeWithPrediction, // the same with m_prediction = 2, as our physics layer sets it up
    SweepAndPrune,             // btAxisSweep3 over the grid city
};

class RawKinematicTraffic {
public:
    RawKinematicTraffic(const traffic::LaneNetwork& lanes, const std::vector<traffic::LanePlace>& places,
                        Broadphase broadphase);
    RawKinematicTraffic(const RawKinematicTraffic&) = delete;
    RawKinematicTraffic& operator=(const RawKinematicTraffic&) = delete;
    ~RawKinematicTraffic();

    void step(float seconds);

private:
    class Filter;
    struct Car {
        traffic::LanePlace place;
        int segment = 0;
        std::unique_ptr<btRigidBody> body;
    };

    const traffic::LaneNetwork& lanes_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btBoxShape> carBox_;
    std::unique_ptr<btCompoundShape> carShape_;
    std::unique_ptr<btBoxShape> groundShape_;
    std::unique_ptr<btCollisionObject> ground_;
    std::vector<Car> cars_;
    unsigned next_ = 0;
};

} // namespace game_bench
