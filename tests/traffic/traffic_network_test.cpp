// Ambient traffic: cars follow their lanes, keep their gap, slow at crossings, merge in turn and loop
// for ever; the whole group leaves the streets with its parent.
#include "engine/math/math.hpp"
#include "traffic/grid_lanes.hpp"
#include "traffic/road_lanes.hpp"
#include "traffic/traffic_network.hpp"
#include "traffic/traffic_spawn.hpp"
#include "traffic/traffic_vehicle.hpp"
#include "traffic_fixture.hpp"

#include <algorithm>
#include <glm/geometric.hpp>
#include <map>
#include <set>

namespace traffic_test {
namespace {

using traffic::LaneNetwork;

// Two loops (one each way) round a square of `side` metres.
LaneNetwork squareLoops(float side = 100.0f, float crossingAt = -1.0f) {
    traffic::RoadGraph graph;
    graph.nodes = {{0, 0, 0}, {side, 0, 0}, {side, 0, side}, {0, 0, side}};
    graph.streets = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    // A negative position means no crossing; zero would still add one. The position is measured
    // between nodes, while the lanes are cut 5 m short at the corners: a crossing at 100 lies
    // around 95 m along its lane.
    if (crossingAt >= 0.0f) {
        graph.crossings.push_back({0, crossingAt, 6.0f, 2.0f});
    }
    return traffic::roadLaneNetwork(graph);
}

// Owns one network and the cars under its parent object. Call network() before car() or lanes(),
// since both of those dereference what it stores.
class TrafficNetworkTest : public TrafficTest {
protected:
    TrafficNetwork& network(LaneNetwork lanes) {
        // The scope covers setLanes, so the component has its lanes by the time the build ends.
        // The lanes are moved in, and tests read them back through lanes().
        engine::Engine::BuildScope scope(engine);
        parent_ = &engine.createObject("Traffic");
        auto& traffic = parent_->addComponent<TrafficNetwork>();
        traffic.setLanes(std::move(lanes));
        network_ = traffic;
        return traffic;
    }

    // Places a car at a distance along a lane, under the network's parent. The lane number is
    // passed on unchecked, which lets a test ask for a lane that does not exist.
    TrafficVehicle& car(int lane, float distance, float cruise = 1.0f) {
        engine::Engine::BuildScope scope(engine);
        engine::GameObject& object = traffic::createTrafficCar(engine, *parent_, {lane, distance},
                                                               "TrafficCar " + std::to_string(++cars_));
        auto* vehicle = object.getComponent<TrafficVehicle>();
        // Set while the build scope is still open, so the car has its own cruise factor before it
        // first drives.
        vehicle->cruiseFactor = cruise;
        return *vehicle;
    }

    const LaneNetwork& lanes() const { return network_->lanes(); }

    // Bumper gap along the lanes from `rear` to `front`, following rear's lane into its successors.
    float gapAlongLanes(const TrafficVehicle& rear, const TrafficVehicle& front) const {
        // Distances run between car middles, so half of each length comes off. This branch needs
        // front to be ahead on the lane; if it is behind, the way to it leads round the whole loop
        // and the walk below measures that.
        if (rear.lane() == front.lane() && front.distanceAlongLane() >= rear.distanceAlongLane()) {
            return front.distanceAlongLane() - rear.distanceAlongLane() - (rear.length + front.length) / 2;
        }
        // Adds the rest of rear's lane, the full lanes in between and front's distance into its
        // own. With 10 m left, a 7 m corner and front 5 m into the next street, the middles are 22
        // m apart. The walk takes the first successor each time, so front must lie on that route
        // or the loop does not end.
        float along = lanes().length(rear.lane()) - rear.distanceAlongLane();
        for (int lane = lanes().successors(rear.lane())[0]; lane != front.lane();
             lane = lanes().successors(lane)[0]) {
            along += lanes().length(lane);
        }
        return along + front.distanceAlongLane() - (rear.length + front.length) / 2;
    }

    engine::GameObject* parent_ = nullptr;
    engine::Ref<TrafficNetwork> network_;
    int cars_ = 0;
};

// Drives one car for five minutes and keeps the worst value of each measure, so a single bad step
// out of 15000 fails the test.
TEST_F(TrafficNetworkTest, ACarFollowsItsLaneAtTheLimitAndLoopsForEver) {
    network(squareLoops());
    TrafficVehicle& vehicle = car(0, 10.0f);
    std::set<int> lanesVisited;
    float fastest = 0.0f;
    float worstOffLane = 0.0f;
    float worstHeading = 1.0f;
    int laneChanges = 0;
    int previousLane = vehicle.lane();
    for (int i = 0; i < static_cast<int>(300.0f / kStep); ++i) {
        step();
        const int lane = vehicle.lane();
        laneChanges += lane != previousLane ? 1 : 0;
        previousLane = lane;
        lanesVisited.insert(lane);
        fastest = std::max(fastest, vehicle.speed());
        // Starts from segment 0 on each step, so the expected point does not depend on the result
        // of an earlier lookup.
        int segment = 0;
        glm::quat heading;
        const glm::vec3 expected = lanes().pointAt(lane, vehicle.distanceAlongLane(), segment, heading);
        worstOffLane = std::max(worstOffLane, glm::distance(vehicle.transform().position(), expected));
        if (lanes().crossings(lane).empty()) {
            // On the straight streets, away from the curves the heading eases through.
            const float along = vehicle.distanceAlongLane();
            if (along > 5.0f && along < lanes().length(lane) - 5.0f) {
                // The dot product is the cosine of the angle between the car's nose and the lane.
                // The limit of 0.999 below allows about 2.6 degrees.
                worstHeading = std::min(worstHeading,
                                        glm::dot(vehicle.transform().forward(), heading * engine::kForward));
            }
        }
    }
    EXPECT_TRUE(vehicle.driving());
    EXPECT_LT(worstOffLane, 1e-3f);
    EXPECT_GT(worstHeading, 0.999f);
    // Checks both sides: the car gets up to the limit and does not go past it.
    EXPECT_NEAR(fastest, traffic::LaneNetwork::kDefaultSpeedLimit, 0.05f);
    EXPECT_EQ(lanesVisited.size(), 8u) << "four streets and four corners of one loop";
    // A lap is 4 x 90 m of street and 4 corners at 5 m/s, with slowing and speeding up about 55 s.
    EXPECT_GT(laneChanges, 5 * 8);
    // Corners are taken at 5 m/s, so this holds wherever on the lap the run happens to end.
    EXPECT_GT(vehicle.speed(), 4.0f) << "still driving after five minutes";
}

// The slow car starts 50 m ahead with a much lower cruise factor, so the fast one has to close in
// and then settle behind it.
TEST_F(TrafficNetworkTest, AFastCarCatchesUpAndThenKeepsItsGap) {
    network(squareLoops());
    TrafficVehicle& slow = car(0, 60.0f, 0.4f);
    TrafficVehicle& fast = car(0, 10.0f, 1.0f);
    float closest = 1e9f;
    for (int i = 0; i < static_cast<int>(120.0f / kStep); ++i) {
        step();
        closest = std::min(closest, gapAlongLanes(fast, slow));
        // Taking off one length stands for half of each car, as both are equally long. In a corner
        // the straight line is shorter than the way along the lanes, so this catches contact that
        // the lane gap could miss.
        const float world =
            glm::distance(fast.transform().position(), slow.transform().position()) - fast.length;
        ASSERT_GT(world, 0.0f) << "the bodies never overlap";
    }
    // A default model supplies the expected distances, so the bounds below follow its values if
    // they are tuned.
    const traffic::DrivingModel model;
    EXPECT_GT(closest, model.minimumGap * 0.9f);
    EXPECT_LT(gapAlongLanes(fast, slow), model.minimumGap + model.timeHeadway * slow.speed() + 3.0f)
        << "it caught up";
    EXPECT_NEAR(fast.speed(), slow.speed(), 0.5f);
}

// Samples the speed in three places on lane 0: well before the crossing, inside it and well after
// it.
TEST_F(TrafficNetworkTest, CarsSlowToTheCrossingSpeedInsideACrossing) {
    network(squareLoops(200.0f, 100.0f)); // zone 92..98 m along the east-bound street lane 0
    TrafficVehicle& vehicle = car(0, 1.0f);
    const traffic::CrossingZone zone = lanes().crossings(0)[0];
    float fastestInside = 0.0f;
    float before = 0.0f;
    float after = 0.0f;
    for (int i = 0; i < static_cast<int>(30.0f / kStep); ++i) {
        step();
        // The zone's bounds are distances along lane 0 and mean nothing on the others.
        if (vehicle.lane() != 0) {
            continue;
        }
        // The car counts as inside while any part of it overlaps the zone, so it must have slowed
        // by the time its front bumper arrives and hold that speed until its rear has left.
        const float front = vehicle.distanceAlongLane() + vehicle.length / 2;
        const float rear = vehicle.distanceAlongLane() - vehicle.length / 2;
        if (front >= zone.start && rear <= zone.end) {
            fastestInside = std::max(fastestInside, vehicle.speed());
        } else if (front < zone.start - 20.0f) {
            // The last 20 m before the zone and the first 15 m after it go unmeasured, as the car
            // is braking or speeding up there. With the zone at 92 to 98, this takes fronts before
            // 72 and the next branch rears past 113.
            before = std::max(before, vehicle.speed());
        } else if (rear > zone.end + 15.0f) {
            after = std::max(after, vehicle.speed());
        }
    }
    // Shows that the car reached the zone; without it, the upper bound below would pass on the
    // initial 0.
    EXPECT_GT(fastestInside, 0.0f);
    EXPECT_LE(fastestInside, zone.speed + 1e-3f);
    EXPECT_GT(before, 9.5f);
    EXPECT_GT(after, 7.0f) << "it speeds up again";
}

// Two lanes, west and south, meet head to tail into a third, which loops back into both.
LaneNetwork mergingLanes() {
    // The tests address west and south as lanes 0 and 1, so these two have to be added first. Each
    // connection joins lanes whose end and start points coincide.
    LaneNetwork lanes;
    const int west = lanes.addLane({{-40, 0, 0}, {0, 0, 0}});
    const int south = lanes.addLane({{0, 0, -40}, {0, 0, 0}});
    // This lane is 160 m long and ends where both west and back begin. A lap through west is 200
    // m, and one through back and south is 280 m.
    const int out = lanes.addLane({{0, 0, 0}, {0, 0, 60}, {-40, 0, 60}, {-40, 0, 0}});
    const int back = lanes.addLane({{-40, 0, 0}, {-40, 0, -40}, {0, 0, -40}});
    lanes.connect(west, out);
    lanes.connect(south, out);
    lanes.connect(out, west);
    lanes.connect(out, back);
    lanes.connect(back, south);
    return lanes;
}

TEST_F(TrafficNetworkTest, CarsMergingIntoOneLaneTakeTurns) {
    network(mergingLanes());
    // Both cars start 20 m from the merge with the same cruise factor, so they would arrive
    // together if neither gave way.
    TrafficVehicle& a = car(0, 20.0f);
    TrafficVehicle& b = car(1, 20.0f);
    float closest = 1e9f;
    for (int i = 0; i < static_cast<int>(60.0f / kStep); ++i) {
        step();
        closest = std::min(closest, glm::distance(a.transform().position(), b.transform().position()));
    }
    EXPECT_GT(closest, a.length) << "never side by side at the merge";
    // Guards against a standstill in which both cars wait for each other, which would satisfy the
    // distance check.
    EXPECT_GT(a.speed() + b.speed(), 1.0f);
}

TEST_F(TrafficNetworkTest, QueuesOnBothLanesKeepTakingTurnsLapAfterLap) {
    network(mergingLanes());
    std::vector<TrafficVehicle*> vehicles;
    // Three cars per lane, 11 m apart, with the south queue 3 m further on: the leaders are 13 m
    // and 10 m from the merge.
    for (float along : {5.0f, 16.0f, 27.0f}) {
        vehicles.push_back(&car(0, along));
        vehicles.push_back(&car(1, along + 3.0f));
    }
    float closest = 1e9f;
    float driven = 0.0f;
    for (int i = 0; i < static_cast<int>(180.0f / kStep); ++i) {
        step();
        // Compares all 15 pairs on each step, on the same lane or not, because the risk at the
        // merge is between cars on different lanes.
        for (std::size_t p = 0; p < vehicles.size(); ++p) {
            driven += vehicles[p]->speed() * kStep;
            for (std::size_t q = p + 1; q < vehicles.size(); ++q) {
                closest = std::min(closest, glm::distance(vehicles[p]->transform().position(),
                                                          vehicles[q]->transform().position()));
            }
        }
    }
    EXPECT_GT(closest, vehicles[0]->length) << "no two cars ever side by side";
    // The distance is summed over the six cars: 1800 m in total, an average of 300 m per car.
    EXPECT_GT(driven, 6.0f * 300.0f) << "several laps each";
}

// Both branches lead back to the entry lane, so one car meets the same choice again and again.
TEST_F(TrafficNetworkTest, AJunctionSendsCarsEveryWayOverTime) {
    LaneNetwork lanes;
    const int in = lanes.addLane({{0, 0, 0}, {10, 0, 0}});
    const int left = lanes.addLane({{10, 0, 0}, {20, 0, 10}, {0, 0, 10}, {0, 0, 0}});
    const int right = lanes.addLane({{10, 0, 0}, {20, 0, -10}, {0, 0, -10}, {0, 0, 0}});
    lanes.connect(in, left);
    lanes.connect(in, right);
    lanes.connect(left, in);
    lanes.connect(right, in);
    // The network is moved away here, but the lane numbers are plain ints and stay usable.
    network(std::move(lanes));
    TrafficVehicle& vehicle = car(in, 1.0f);
    std::map<int, int> entered;
    int previous = vehicle.lane();
    for (int i = 0; i < static_cast<int>(120.0f / kStep); ++i) {
        step();
        // Counts a lane once per entry, not once per step spent on it.
        if (vehicle.lane() != previous) {
            previous = vehicle.lane();
            ++entered[previous];
        }
    }
    // A branch that was not taken reads as 0 from the map and fails here.
    EXPECT_GT(entered[left], 3);
    EXPECT_GT(entered[right], 3);
}

// Fills a grid with 150 cars of mixed speed and watches for two failures over two minutes: overlap
// on a lane, and a car that hardly moves.
TEST_F(TrafficNetworkTest, AGridCityFullOfCarsKeepsMovingWithoutCarsRunningIntoEachOther) {
    traffic::GridLaneSettings settings;
    settings.blocksX = 4;
    settings.blocksZ = 4;
    network(traffic::gridLaneNetwork(settings));
    std::vector<TrafficVehicle*> vehicles;
    for (const traffic::LanePlace& place : traffic::spreadPlaces(lanes(), 150, 8.0f)) {
        // The cruise factors cycle through 0.8, 0.9, 1.0 and 1.1 by the number of cars already
        // placed, so faster cars come up behind slower ones.
        vehicles.push_back(
            &car(place.lane, place.distance, 0.8f + 0.1f * static_cast<float>(vehicles.size() % 4)));
    }
    ASSERT_EQ(vehicles.size(), 150u);
    std::vector<glm::vec3> start;
    for (const TrafficVehicle* vehicle : vehicles) {
        start.push_back(vehicle->transform().position());
    }
    std::vector<float> travelled(vehicles.size(), 0.0f);
    std::vector<glm::vec3> last = start;
    float worstGap = 1e9f;
    for (int i = 0; i < static_cast<int>(120.0f / kStep); ++i) {
        step();
        std::map<int, std::vector<const TrafficVehicle*>> byLane;
        for (std::size_t v = 0; v < vehicles.size(); ++v) {
            const glm::vec3 now = vehicles[v]->transform().position();
            // Sums the movement of each step, so a car that loops back to its start still gets
            // credit for the whole way.
            travelled[v] += glm::distance(now, last[v]);
            last[v] = now;
            byLane[vehicles[v]->lane()].push_back(vehicles[v]);
        }
        for (auto& [lane, onLane] : byLane) {
            // Once a lane is sorted by distance, checking neighbours is enough: if they do not
            // overlap, no cars further apart do. The grouping is rebuilt on each step because cars
            // change lanes.
            std::sort(onLane.begin(), onLane.end(), [](const TrafficVehicle* a, const TrafficVehicle* b) {
                return a->distanceAlongLane() < b->distanceAlongLane();
            });
            for (std::size_t k = 1; k < onLane.size(); ++k) {
                const float gap = onLane[k]->distanceAlongLane() - onLane[k - 1]->distanceAlongLane() -
                                  (onLane[k]->length + onLane[k - 1]->length) / 2;
                worstGap = std::min(worstGap, gap);
            }
        }
    }
    EXPECT_GE(worstGap, 0.0f) << "cars on one lane never overlap";
    const float leastTravelled = *std::min_element(travelled.begin(), travelled.end());
    // Takes the minimum over the cars, so one stuck car fails even if the rest flow. 200 m in 120
    // s is an average of about 1.7 m/s.
    EXPECT_GT(leastTravelled, 200.0f) << "no car is stuck in a jam for the two minutes";
    EXPECT_EQ(network_->drivingCount(), 150);
}

TEST_F(TrafficNetworkTest, TriggersSeeTheKinematicCars) {
    // Records the tag of each collider that enters the trigger, so the test can check both how
    // many entered and what they were.
    struct Gate : engine::Component {
        std::vector<std::string> seen;
        void onTriggerEnter(engine::Collider& other) override { seen.push_back(other.gameObject().tag()); }
    };
    network(squareLoops());
    car(0, 10.0f);
    engine::GameObject& gate = engine.createObject("gate");
    // Raised by 1 m so that the 2 m high box stands on the lane, 40 m ahead of the car.
    gate.transform().setPosition(lanes().pointAt(0, 50.0f) + glm::vec3(0, 1, 0));
    auto& volume = gate.addComponent<engine::BoxCollider>();
    volume.setIsTrigger(true);
    volume.setSize({4, 2, 1});
    auto& recorder = gate.addComponent<Gate>();
    // Long enough to reach the gate and far short of a lap of about 55 s, so exactly one entry is
    // expected.
    simulate(8.0f);
    ASSERT_EQ(recorder.seen.size(), 1u);
    EXPECT_EQ(recorder.seen[0], "TrafficCar");
}

// Ties physics to the scene in two ways: each body matches its object's pose, and the number of
// poses written equals the number of cars that moved.
TEST_F(TrafficNetworkTest, EveryCarsBodyIsWhereItsObjectIsAndOnlyMovedCarsAreWritten) {
    network(squareLoops());
    std::vector<TrafficVehicle*> vehicles{&car(0, 10.0f), &car(0, 30.0f, 0.8f), &car(1, 5.0f)};
    // Off the network: it stands where it is.
    vehicles[2]->setEnabled(false);
    // The cars join the network and their bodies the world.
    step();
    const engine::PhysicsWorld& world = engine.system<engine::PhysicsWorld>();
    // Taken after the first step, so the work of joining the network and the world does not count
    // as movement.
    std::vector<glm::vec3> last;
    for (const TrafficVehicle* vehicle : vehicles) {
        last.push_back(vehicle->transform().position());
    }
    for (int i = 0; i < 100; ++i) {
        step();
        std::size_t moved = 0;
        for (std::size_t v = 0; v < vehicles.size(); ++v) {
            const glm::vec3 now = vehicles[v]->transform().position();
            // An exact comparison, since the smallest change of position must be matched by a
            // write.
            moved += now != last[v] ? 1 : 0;
            last[v] = now;
            const engine::Rigidbody& body = *vehicles[v]->gameObject().getComponent<engine::Rigidbody>();
            ASSERT_LT(glm::distance(body.position(), now), 1e-4f) << "car " << v << ", step " << i;
            // Compares the forward directions and not the quaternions, because q and -q are the
            // same rotation.
            ASSERT_LT(glm::distance(body.rotation() * engine::kForward,
                                    vehicles[v]->transform().rotation() * engine::kForward),
                      1e-5f)
                << "car " << v << ", step " << i;
        }
        // The disabled car does not move, so writing its pose as well would make the count too
        // high.
        ASSERT_EQ(world.bodyPosesWritten(), moved) << "step " << i;
    }
    // Shows that the cars really drove; with all of them at rest, the counts above would agree at
    // zero.
    EXPECT_GT(glm::distance(last[0], lanes().pointAt(0, 10.0f)), 2.0f);
}

TEST_F(TrafficNetworkTest, EveryCarStandsExactlyOnItsLanesPointThroughCurvesAndLaneChanges) {
    network(squareLoops(60.0f, 20.0f));
    std::vector<TrafficVehicle*> vehicles{&car(0, 5.0f), &car(0, 25.0f, 0.7f), &car(1, 10.0f, 1.3f)};
    // A segment found on one step is the starting hint for the next, kept per car. It belongs to
    // one lane, so it goes back to 0 on a lane change. The -1 below makes the first step count as
    // such a change.
    std::vector<int> hints(vehicles.size(), 0);
    std::vector<int> lastLanes(vehicles.size(), -1);
    std::set<int> lanesVisited;
    for (int i = 0; i < static_cast<int>(120.0f / kStep); ++i) {
        step();
        for (std::size_t v = 0; v < vehicles.size(); ++v) {
            const int lane = vehicles[v]->lane();
            if (lane != lastLanes[v]) {
                hints[v] = 0;
                lastLanes[v] = lane;
                lanesVisited.insert(lane);
            }
            glm::quat heading;
            const glm::vec3 expected =
                lanes().pointAt(lane, vehicles[v]->distanceAlongLane(), hints[v], heading);
            // Exact on purpose, with no tolerance: a position carried forward by small moves would
            // drift from the lane's point and fail here.
            ASSERT_EQ(vehicles[v]->transform().position(), expected) << "car " << v << ", step " << i;
        }
    }
    // One loop has eight lanes, so twelve cannot be reached without cars driving on both.
    EXPECT_GE(lanesVisited.size(), 12u) << "both loops' streets and corners";
}

TEST_F(TrafficNetworkTest, DeactivatingTheParentTakesEveryCarOffTheStreetsUntilItReturns) {
    network(squareLoops());
    car(0, 10.0f);
    TrafficVehicle& second = car(4, 10.0f);
    simulate(2.0f);
    // Either car may come back; what matters is that the shared parent can be reached from it.
    TrafficVehicle* any = TrafficVehicle::findAnyActive(engine);
    ASSERT_NE(any, nullptr);
    ASSERT_EQ(any->gameObject().parent(), parent_) << "the thief chase deactivates this parent";

    any->gameObject().parent()->setActive(false);
    // Checked without a step in between, so the cars have to leave as soon as the parent is
    // deactivated.
    EXPECT_EQ(TrafficVehicle::findAnyActive(engine), nullptr);
    EXPECT_EQ(network_->drivingCount(), 0);
    const float where = second.distanceAlongLane();
    const int lane = second.lane();
    simulate(2.0f);
    EXPECT_EQ(second.distanceAlongLane(), where);

    parent_->setActive(true);
    step();
    EXPECT_EQ(network_->drivingCount(), 2);
    // The distance is counted from the start of a lane, so comparing it with the old value makes
    // sense only on the same lane.
    EXPECT_EQ(second.lane(), lane);
    EXPECT_GT(second.distanceAlongLane(), where);
    // One step at 10 m/s is 0.2 m, while making up for the two paused seconds could take the car
    // many metres.
    EXPECT_LT(second.distanceAlongLane(), where + 0.5f) << "it drives on from where it was";
}

TEST_F(TrafficNetworkTest, DestroyingACarMidLaneLeavesTheOthersDriving) {
    network(squareLoops());
    TrafficVehicle& first = car(0, 60.0f);
    TrafficVehicle& middle = car(0, 40.0f);
    TrafficVehicle& last = car(0, 20.0f);
    simulate(1.0f);
    // Removes the car between the other two while all three are driving, so the last one must find
    // the first as its new leader. The reference to the middle car is not used after this.
    middle.gameObject().destroy();
    simulate(3.0f);
    EXPECT_EQ(network_->drivingCount(), 2);
    // The first car may have left lane 0 by now; the helper then follows the lanes onward from the
    // last one.
    EXPECT_GT(gapAlongLanes(last, first), 0.0f);
    EXPECT_GT(last.speed(), 5.0f);
}

TEST_F(TrafficNetworkTest, ANetworkWithADeadEndIsRefusedAndNoCarMoves) {
    LaneNetwork lanes;
    // The lane has no successor, so a car reaching its end would have nowhere to go.
    lanes.addLane({{0, 0, 0}, {50, 0, 0}});
    EXPECT_FALSE(network(std::move(lanes)).ready());
    EXPECT_TRUE(log.contains("dead end"));
    // The car is still placed on its lane, so the test can tell standing still from not being
    // placed at all.
    TrafficVehicle& vehicle = car(0, 10.0f);
    const glm::vec3 where = vehicle.transform().position();
    simulate(2.0f);
    EXPECT_EQ(vehicle.transform().position(), where);
    EXPECT_FALSE(vehicle.driving());
}

// Covers two ways of not belonging: a lane number far beyond the 16 lanes of the two loops, and a
// vehicle with no parent at all.
TEST_F(TrafficNetworkTest, CarsOutsideTheNetworkOrOnMissingLanesStayWhereTheyAre) {
    network(squareLoops());
    TrafficVehicle& lost = car(99, 0.0f);
    engine::GameObject& orphan = engine.createObject("orphan");
    orphan.addComponent<TrafficVehicle>();
    // Gives both vehicles time to try to join; each must log its own reason.
    simulate(1.0f);
    EXPECT_FALSE(lost.driving());
    EXPECT_TRUE(log.contains("lane 99"));
    EXPECT_TRUE(log.contains("has no TrafficNetwork on its parent"));
}

} // namespace
} // namespace traffic_test
