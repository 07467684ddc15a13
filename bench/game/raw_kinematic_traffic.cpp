/*
 * Moves a set of kinematic cars along lanes and runs one Bullet step over them. The constructor
 * builds the world, the ground and the cars; each step() then advances every car's place on its
 * lane, turns it into a body pose and hands the result to Bullet. The cars share one shape and one
 * counter that picks the next lane, so the same places and steps repeat the same drive. The lane
 * network is held by reference and must outlive the object.
 */
#include "raw_kinematic_traffic.hpp"

#include "content/layers.hpp"

namespace game_bench {
namespace {

constexpr float kSpeed = 8.0f; // m/s

// The lane point is at the car's underside while the box is centred on its body, so the pose is
// raised by half the height: a car 2 m high would sit 1 m up. The segment is kept in the Car
// between calls and belongs to its current lane.
btTransform poseAt(const traffic::LaneNetwork& lanes, const traffic::LanePlace& place, int& segment) {
    glm::quat heading;
    const glm::vec3 position = lanes.pointAt(place.lane, place.distance, segment, heading);
    return btTransform(btQuaternion(heading.x, heading.y, heading.z, heading.w),
                       btVector3(position.x, position.y + traffic::kTrafficCarSize.y * 0.5f, position.z));
}

} // namespace

// Traffic meets neither traffic nor the city's ground, as in the shipped city's layer matrix.
class RawKinematicTraffic::Filter final : public btOverlapFilterCallback {
public:
    // This callback replaces Bullet's own group and mask test. A pair can arrive in either order,
    // so traffic against city is tested both ways; with only cars and one ground in the world, no
    // pair passes.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const int layerA = static_cast<btCollisionObject*>(a->m_clientObject)->getUserIndex();
        const int layerB = static_cast<btCollisionObject*>(b->m_clientObject)->getUserIndex();
        return !(layerA == content::layers::kTraffic &&
                 (layerB == content::layers::kTraffic || layerB == content::layers::kCity)) &&
               !(layerB == content::layers::kTraffic && layerA == content::layers::kCity);
    }
};

RawKinematicTraffic::RawKinematicTraffic(const traffic::LaneNetwork& lanes,
                                         const std::vector<traffic::LanePlace>& places, Broadphase broadphase)
    : lanes_(lanes), filter_(std::make_unique<Filter>()),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(broadphase != Broadphase::SweepAndPrune
                      ? std::unique_ptr<btBroadphaseInterface>(std::make_unique<btDbvtBroadphase>())
                      : std::unique_ptr<btBroadphaseInterface>(std::make_unique<btAxisSweep3>(
                            btVector3(-50, -50, -50), btVector3(450, 50, 450), 4096))),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      carBox_(std::make_unique<btBoxShape>(
          btVector3(traffic::kTrafficCarSize.x, traffic::kTrafficCarSize.y, traffic::kTrafficCarSize.z) *
          0.5f)),
      carShape_(std::make_unique<btCompoundShape>(true, 1)),
      groundShape_(std::make_unique<btBoxShape>(btVector3(210, 0.5f, 210))),
      ground_(std::make_unique<btCollisionObject>()) {
    // Set before anything is added, because adding an object can already create pairs.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    if (broadphase == Broadphase::DynamicTreeWithPrediction) {
        // Leaves grown ahead along the motion of the last step, so that a steadily moving car updates
        // its leaf every few steps instead of every step.
        static_cast<btDbvtBroadphase*>(broadphase_.get())->m_prediction = 2.0f;
    }
    // Bullet then refreshes the bounds of active objects only: the sleeping ground keeps those it
    // got when added, so it must be placed first, while the cars are refreshed each step.
    world_->setForceUpdateAllAabbs(false);
    carShape_->addChildShape(btTransform::getIdentity(), carBox_.get());
    ground_->setCollisionShape(groundShape_.get());
    // The top face lies at y = 0 (-0.5 + 0.5), and x and z run from 200 - 210 = -10 to 410, inside
    // the sweep's -50 to 450.
    ground_->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(200, -0.5f, 200)));
    ground_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    ground_->setActivationState(ISLAND_SLEEPING);
    ground_->setUserIndex(content::layers::kCity);
    world_->addCollisionObject(ground_.get());
    for (const traffic::LanePlace& place : places) {
        Car car{place, 0, std::make_unique<btRigidBody>(0.0f, nullptr, carShape_.get())};
        car.body->setCollisionFlags(car.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Must come before addRigidBody(): zero mass marks the body static, and Bullet puts static
        // bodies to sleep on adding unless this state is already set.
        car.body->setActivationState(DISABLE_DEACTIVATION);
        car.body->setUserIndex(content::layers::kTraffic);
        car.body->setWorldTransform(poseAt(lanes_, car.place, car.segment));
        world_->addRigidBody(car.body.get());
        cars_.push_back(std::move(car));
    }
}

// The cars and the ground are declared after the world and so destroyed before it; it has to let
// go of them first.
RawKinematicTraffic::~RawKinematicTraffic() {
    for (Car& car : cars_) {
        world_->removeRigidBody(car.body.get());
    }
    world_->removeCollisionObject(ground_.get());
}

void RawKinematicTraffic::step(float seconds) {
    for (Car& car : cars_) {
        car.place.distance += kSpeed * seconds;
        const float length = lanes_.length(car.place.lane);
        // The overshoot carries over: on a 50 m lane, a car at 49.9 m moving 0.16 m starts the
        // next lane at 0.06 m. One lane change is made per step, so lanes must be longer than a
        // step's travel.
        if (car.place.distance > length) {
            const auto successors = lanes_.successors(car.place.lane);
            car.place.distance -= length;
            // Every lane needs at least one successor. The counter runs across all cars: at 5 with
            // three successors it picks index 2, at 6 index 0.
            car.place.lane = successors[next_++ % successors.size()];
            car.segment = 0;
        }
        car.body->setWorldTransform(poseAt(lanes_, car.place, car.segment));
    }
    // Zero as the sub-step limit makes Bullet simulate exactly the given time in one step, with no
    // remainder kept for the next call.
    world_->stepSimulation(seconds, 0, seconds);
}

} // namespace game_bench
