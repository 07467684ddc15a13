/*
 * Drives cars along a lane network, one physics step at a time. Cars wait in a pending list until
 * a step finds valid lanes, then live in one packed array, where a slot number is a car's index
 * and each lane threads its cars into a linked list from front to back. A step picks a leader and
 * a speed limit for a car, moves it, changes lanes and writes its pose. Cars are updated in place
 * in slot order, so a car sees lower slots already moved and higher ones not yet. Claims on merges
 * are written in one step and read in the next.
 */
#include "traffic/traffic_network.hpp"

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"
#include "engine/physics/rigidbody.hpp"
#include "traffic/traffic_vehicle.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float kContactMargin = 0.25f; // m a car always leaves to the one ahead
constexpr float kSlowestLimit = 0.1f;   // m/s, keeps the free-road term finite
// The dot product of two unit quaternions is the cosine of half the angle between them, so this is
// about 0.16 degrees.
constexpr float kSettledHeading = 0.999999f;
constexpr int kLookAheadLanes = 4;
// Bounds the loop on very short lanes; distance still left over is carried into the next step.
constexpr int kMaxLaneChangesPerStep = 8;

// Highest speed from which a car can still slow to `target` over `distance` at `deceleration`.
float speedBefore(float distance, float target, float deceleration) {
    // From v² = target² + 2·deceleration·distance: with a target of 3 m/s, 2 m/s² and 10 m to go,
    // the result is sqrt(9 + 40) = 7 m/s. At or past the point, the target itself applies.
    return distance <= 0.0f ? target : std::sqrt(target * target + 2.0f * deceleration * distance);
}

} // namespace

// Copies the settings and lanes but no cars: a car's slot number refers to the original's array.
// The per-lane tables therefore get the right size but start empty.
TrafficNetwork::TrafficNetwork(const TrafficNetwork& other)
    : engine::Component(other), driving(other.driving), lanes_(other.lanes_), ready_(other.ready_),
      laneEnds_(other.laneEnds_.size()), approach_(other.approach_.size()),
      nextApproach_(other.nextApproach_.size()) {}

bool TrafficNetwork::setLanes(traffic::LaneNetwork lanes) {
    for (VehicleState& state : vehicles_) {
        if (TrafficVehicle* vehicle = state.vehicle.get()) {
            // Cars on the old lanes go back to waiting. Clearing placed_ makes them rejoin at
            // their authored start, since a lane number and distance saved for the old network
            // mean nothing in the new one.
            vehicle->slot_ = -1;
            vehicle->placed_ = false;
            pending_.push_back(vehicle);
        }
    }
    // Goes before the lanes are replaced, because the states hold views and pointers into the old
    // lanes' crossing zones.
    vehicles_.clear();
    lanes_ = std::move(lanes);
    laneEnds_.assign(static_cast<std::size_t>(lanes_.laneCount()), LaneEnds{});
    approach_.assign(laneEnds_.size(), Approach{});
    nextApproach_.assign(laneEnds_.size(), Approach{});
    // A lane is listed once at most, so the lists never grow while cars drive.
    approached_.clear();
    nextApproached_.clear();
    approached_.reserve(laneEnds_.size());
    nextApproached_.reserve(laneEnds_.size());
    std::string problem;
    ready_ = lanes_.validate(&problem);
    if (!ready_) {
        engine::log::error("TrafficNetwork on \"" + gameObject().name() + "\": " + problem +
                           "; no traffic will drive");
    }
    return ready_;
}

// Only queues the car, so it may be called before there are lanes. A second request for the same
// car does no harm: once the first has given it a slot, joinPending skips the other.
void TrafficNetwork::requestJoin(TrafficVehicle& vehicle) {
    vehicle.network_ = *this;
    vehicle.slot_ = -1;
    pending_.push_back(vehicle);
}

void TrafficNetwork::leave(TrafficVehicle& vehicle) {
    if (vehicle.slot_ >= 0) {
        // The position is saved before removeSlot, which overwrites or drops this entry. With
        // placed_ set, a later join resumes at this lane, distance and speed instead of the
        // authored start.
        const VehicleState& state = vehicles_[static_cast<std::size_t>(vehicle.slot_)];
        vehicle.lane_ = state.lane;
        vehicle.distance_ = state.distance;
        vehicle.speed_ = state.speed;
        vehicle.placed_ = true;
        removeSlot(vehicle.slot_);
        vehicle.slot_ = -1;
        return;
    }
    std::erase_if(pending_,
                  [&](const engine::Ref<TrafficVehicle>& ref) { return ref.id() == vehicle.handleId(); });
}

void TrafficNetwork::joinPending() {
    for (const engine::Ref<TrafficVehicle>& ref : pending_) {
        TrafficVehicle* vehicle = ref.get();
        // A waiting car may have been destroyed, have joined another network or already have a
        // slot; those are passed over. One that cannot be placed loses its link to this network.
        if (vehicle && vehicle->network_.get() == this && vehicle->slot_ < 0 && !join(*vehicle)) {
            vehicle->network_.reset();
        }
    }
    pending_.clear();
}

bool TrafficNetwork::join(TrafficVehicle& vehicle) {
    const int lane = vehicle.placed_ ? vehicle.lane_ : vehicle.startLane;
    if (lane < 0 || lane >= lanes_.laneCount()) {
        engine::log::warning("TrafficVehicle on \"" + vehicle.gameObject().name() + "\" starts on lane " +
                             std::to_string(lane) +
                             ", which the network does not have; it stays where it is");
        return false;
    }
    VehicleState state;
    state.vehicle = vehicle;
    if (engine::Rigidbody* body = vehicle.gameObject().getComponent<engine::Rigidbody>()) {
        state.body = *body;
    }
    state.lane = lane;
    state.distance =
        std::clamp(vehicle.placed_ ? vehicle.distance_ : vehicle.startDistance, 0.0f, lanes_.length(lane));
    state.speed = vehicle.placed_ ? vehicle.speed_ : 0.0f;
    state.halfLength = std::max(vehicle.length, 0.0f) * 0.5f;
    state.cruiseFactor = std::max(vehicle.cruiseFactor, 0.0f);
    const auto zones = lanes_.crossings(lane);
    // Skips zones the rear bumper has already cleared. This relies on the zones being listed in
    // travel order, as does the same walk in step.
    while (state.crossing < static_cast<int>(zones.size()) &&
           zones[static_cast<std::size_t>(state.crossing)].end < state.distance - state.halfLength) {
        ++state.crossing;
    }
    // Must precede takeLaneValues, which reads the next lane's limit and zones; locate in turn
    // needs the lane length set there.
    state.nextLane = drawSuccessor(lane);
    takeLaneValues(state);
    const glm::vec3 position = locate(state, state.rotation);
    const int slot = static_cast<int>(vehicles_.size());
    vehicles_.push_back(state);
    vehicle.slot_ = slot;
    link(slot);
    writeTransform(vehicles_.back(), position);
    return true;
}

// Keeps the array packed by moving the last car into the hole. With five cars, removing slot 1
// moves the car in slot 4 there, and its neighbours, lane ends and vehicle are changed from 4 to
// 1. Approach records are not corrected, which is why findLeader checks a rival again before using
// it.
void TrafficNetwork::removeSlot(int slot) {
    unlink(slot);
    const int last = static_cast<int>(vehicles_.size()) - 1;
    if (slot != last) {
        VehicleState& moved = vehicles_[static_cast<std::size_t>(slot)];
        moved = vehicles_[static_cast<std::size_t>(last)];
        LaneEnds& ends = laneEnds_[static_cast<std::size_t>(moved.lane)];
        (moved.ahead >= 0 ? vehicles_[static_cast<std::size_t>(moved.ahead)].behind : ends.front) = slot;
        (moved.behind >= 0 ? vehicles_[static_cast<std::size_t>(moved.behind)].ahead : ends.back) = slot;
        if (TrafficVehicle* vehicle = moved.vehicle.get()) {
            vehicle->slot_ = slot;
        }
    }
    vehicles_.pop_back();
}

void TrafficNetwork::link(int slot) {
    VehicleState& state = vehicles_[static_cast<std::size_t>(slot)];
    LaneEnds& ends = laneEnds_[static_cast<std::size_t>(state.lane)];
    // Cars enter at the back, so the walk from the back is short where it matters.
    int cursor = ends.back;
    // Strictly less, so a car at an equal distance goes behind the one already there. With cars at
    // 30, 20 and 5, one at 12 passes the 5 and stops behind the 20.
    while (cursor >= 0 && vehicles_[static_cast<std::size_t>(cursor)].distance < state.distance) {
        cursor = vehicles_[static_cast<std::size_t>(cursor)].ahead;
    }
    state.ahead = cursor;
    state.behind = cursor >= 0 ? vehicles_[static_cast<std::size_t>(cursor)].behind : ends.front;
    (cursor >= 0 ? vehicles_[static_cast<std::size_t>(cursor)].behind : ends.front) = slot;
    (state.behind >= 0 ? vehicles_[static_cast<std::size_t>(state.behind)].ahead : ends.back) = slot;
}

// Finds the list through state.lane, so it must run before the lane is changed.
void TrafficNetwork::unlink(int slot) {
    VehicleState& state = vehicles_[static_cast<std::size_t>(slot)];
    LaneEnds& ends = laneEnds_[static_cast<std::size_t>(state.lane)];
    (state.ahead >= 0 ? vehicles_[static_cast<std::size_t>(state.ahead)].behind : ends.front) = state.behind;
    (state.behind >= 0 ? vehicles_[static_cast<std::size_t>(state.behind)].ahead : ends.back) = state.ahead;
    state.ahead = -1;
    state.behind = -1;
}

// The lane must have at least one successor. Where there is just one, no random number is used.
int TrafficNetwork::drawSuccessor(int lane) {
    const auto successors = lanes_.successors(lane);
    if (successors.size() == 1) {
        return successors.front();
    }
    return successors[static_cast<std::size_t>(
        engine().random().range(0, static_cast<int>(successors.size())))];
}

void TrafficNetwork::findLeader(int slot, Leader& leader) const {
    const VehicleState& self = vehicles_[static_cast<std::size_t>(slot)];
    auto leaderAt = [&](int other, float centreDistance) {
        const VehicleState& ahead = vehicles_[static_cast<std::size_t>(other)];
        // The gap runs from bumper to bumper: centres 20 m apart with cars 4 m and 6 m long leave
        // 15 m.
        return Leader{true, centreDistance - ahead.halfLength - self.halfLength, ahead.speed};
    };
    if (self.ahead >= 0) {
        leader =
            leaderAt(self.ahead, vehicles_[static_cast<std::size_t>(self.ahead)].distance - self.distance);
        return;
    }
    // First on its lane: the car ahead is the last to have entered the lane it goes on into. Short empty
    // lanes with one way out (junction connectors) are looked through.
    const float remaining = self.laneLength - self.distance;
    leader = Leader{};
    // Distance from this car's centre to the start of the lane being looked at.
    float along = remaining;
    int lane = self.nextLane;
    for (int i = 0; i < kLookAheadLanes && along < driving.lookAhead; ++i) {
        const int back = laneEnds_[static_cast<std::size_t>(lane)].back;
        // On a loop the search can come round to this car itself, which must not follow its own
        // tail.
        if (back == slot) {
            break;
        }
        if (back >= 0) {
            leader = leaderAt(back, along + vehicles_[static_cast<std::size_t>(back)].distance);
            break;
        }
        const auto successors = lanes_.successors(lane);
        // At a fork the choice beyond the next lane has not been drawn yet, so there is no telling
        // which car would be ahead.
        if (successors.size() != 1) {
            break;
        }
        along += lanes_.length(lane);
        lane = successors.front();
    }
    // A car on another lane that is nearer to the merge into the same lane goes first.
    const int rival = approach_[static_cast<std::size_t>(self.nextLane)].slot;
    // The record dates from the previous step and cars may have left or changed slots since. The
    // range check here and the lane checks below drop a stale one.
    if (rival >= 0 && rival != slot && rival < static_cast<int>(vehicles_.size())) {
        const VehicleState& other = vehicles_[static_cast<std::size_t>(rival)];
        const float otherRemaining = other.laneLength - other.distance;
        // On a tie the lower slot goes first, so that exactly one of the two yields.
        const bool first = otherRemaining < remaining || (otherRemaining == remaining && rival < slot);
        if (other.nextLane == self.nextLane && other.ahead < 0 && other.lane != self.lane && first) {
            // Treats both cars as if on one line: with 20 m left here, 8 m for the rival and both
            // 4 m long, the gap is 12 - 4 = 8 m.
            const Leader merging = leaderAt(rival, remaining - otherRemaining);
            if (!leader.found || merging.gap < leader.gap) {
                leader = merging;
            }
        }
    }
}

float TrafficNetwork::allowedSpeed(const VehicleState& state, float seconds) const {
    const float slowing = driving.comfortableDeceleration;
    // Where the front bumper will be after this step at the present speed, so that braking is
    // planned from there and not one step late.
    const float front = state.distance + state.halfLength + state.speed * seconds;
    float limit = state.cruiseLimit;
    // While the car is inside the zone the distance is negative and the zone's speed holds, until
    // step sees the rear bumper clear it. Zone speeds are not scaled by the car's cruise factor.
    if (state.crossing < static_cast<int>(state.zones.size())) {
        const traffic::CrossingZone& zone = state.zones[static_cast<std::size_t>(state.crossing)];
        limit = std::min(limit, speedBefore(zone.start - front, zone.speed, slowing));
    }
    const float toLaneEnd = state.laneLength - front;
    limit = std::min(limit, speedBefore(toLaneEnd, state.nextCruiseLimit, slowing));
    if (const traffic::CrossingZone* next = state.nextFirstZone) {
        limit = std::min(limit, speedBefore(toLaneEnd + next->start, next->speed, slowing));
    }
    return std::max(limit, kSlowestLimit);
}

void TrafficNetwork::onPhysicsStep() {
    if (!ready_) {
        return;
    }
    if (!pending_.empty()) {
        joinPending();
    }
    // Only the lanes a car approached are reset, not the whole city's.
    approach_.swap(nextApproach_);
    // Each list must swap together with its table: nextApproached_ now names the lanes filled in
    // the older table, the only entries that need clearing before reuse.
    approached_.swap(nextApproached_);
    for (int lane : nextApproached_) {
        nextApproach_[static_cast<std::size_t>(lane)] = Approach{};
    }
    nextApproached_.clear();
    StepTerms terms;
    terms.seconds = engine().time().deltaTime;
    // The share of the remaining turn made in one step. With 0.02 s steps and a smoothing of 0.2 s
    // it is 1 - exp(-0.1), about 0.095.
    terms.turnBlend = 1.0f - std::exp(-terms.seconds / std::max(driving.headingSmoothing, 0.001f));
    terms.closingTerm = 2.0f * std::sqrt(driving.maxAcceleration * driving.comfortableDeceleration);
    for (int slot = 0; slot < static_cast<int>(vehicles_.size()); ++slot) {
        step(slot, terms);
    }
}

void TrafficNetwork::step(int slot, const StepTerms& terms) {
    const traffic::DrivingModel& m = driving;
    const float seconds = terms.seconds;
    Leader leader;
    findLeader(slot, leader);
    VehicleState& state = vehicles_[static_cast<std::size_t>(slot)];
    const float limit = allowedSpeed(state, seconds);

    // Intelligent driver model: free-road term toward the limit, interaction term with the car ahead.
    const float ratio = state.speed / limit;
    // At half the limit this gives 15/16 of the full acceleration, at the limit none, and above it
    // a negative value.
    float acceleration = m.maxAcceleration * (1.0f - ratio * ratio * ratio * ratio);
    if (leader.found) {
        // Cars that touch or overlap have a gap of zero or less; the floor avoids dividing by zero
        // and turns an overlap into the hardest braking.
        const float gap = std::max(leader.gap, 0.01f);
        const float closing = state.speed * (state.speed - leader.speed) / terms.closingTerm;
        // At 10 m/s behind a car of equal speed, with a 2 m minimum gap and 1.5 s headway, this is
        // 17 m; at that gap the term below cancels the whole of maxAcceleration. A faster leader
        // cannot bring it under minimumGap.
        const float desired = m.minimumGap + std::max(0.0f, state.speed * m.timeHeadway + closing);
        acceleration -= m.maxAcceleration * (desired / gap) * (desired / gap);
    }
    acceleration = std::clamp(acceleration, -m.maxDeceleration, m.maxAcceleration);
    float speed = std::max(0.0f, state.speed + acceleration * seconds);
    // Never above the limit while the brakes can hold it, so cars enter a zone at its speed.
    speed = std::min(speed, std::max(limit, state.speed - m.maxDeceleration * seconds));
    float advance = speed * seconds;
    if (leader.found) {
        // A hard stop on position, whatever the model asked for. A gap of 0.35 m leaves 0.1 m of
        // room, and the speed is worked out again so that it matches the distance really covered.
        const float room = std::max(0.0f, leader.gap - kContactMargin);
        if (advance > room) {
            advance = room;
            speed = seconds > 0.0f ? room / seconds : 0.0f;
        }
    }
    state.speed = speed;
    state.distance += advance;
    for (int i = 0; i < kMaxLaneChangesPerStep && state.distance >= state.laneLength; ++i) {
        enterNextLane(slot);
    }
    while (state.crossing < static_cast<int>(state.zones.size()) &&
           state.zones[static_cast<std::size_t>(state.crossing)].end < state.distance - state.halfLength) {
        ++state.crossing;
    }

    // Only the first car on a lane can claim the merge. Slots run upward and the comparison is
    // strict, so a tie keeps the lower slot, in line with findLeader.
    if (state.ahead < 0) {
        const float remaining = state.laneLength - state.distance;
        Approach& approach = nextApproach_[static_cast<std::size_t>(state.nextLane)];
        if (approach.slot < 0) {
            nextApproached_.push_back(state.nextLane);
        }
        if (approach.slot < 0 || remaining < approach.remaining) {
            approach = {slot, remaining};
        }
    }

    glm::quat heading;
    const glm::vec3 position = locate(state, heading);
    // A quaternion and its negative are the same rotation; picking the nearer sign makes the blend
    // take the short way round.
    if (glm::dot(state.rotation, heading) < 0.0f) {
        heading = -heading;
    }
    const bool turning = glm::dot(state.rotation, heading) < kSettledHeading;
    state.rotation =
        turning ? glm::normalize(state.rotation * (1.0f - terms.turnBlend) + heading * terms.turnBlend)
                : heading;
    // A car that stands still with its heading settled keeps the pose written earlier.
    if (advance > 0.0f || turning) {
        writeTransform(state, position);
    }
}

void TrafficNetwork::enterNextLane(int slot) {
    VehicleState& state = vehicles_[static_cast<std::size_t>(slot)];
    const float overflow = state.distance - state.laneLength;
    unlink(slot);
    state.lane = state.nextLane;
    state.segment = 0;
    // The cached piece belongs to the lane just left; this end value makes locate look up a new
    // one.
    state.pieceEnd = -std::numeric_limits<float>::infinity();
    state.crossing = 0;
    state.distance = overflow;
    // Two lanes merging: whoever entered first stays ahead.
    const int back = laneEnds_[static_cast<std::size_t>(state.lane)].back;
    if (back >= 0) {
        // The newcomer may have overshot the last car here. Pulled back to an equal distance, it
        // is placed behind that car by link.
        state.distance = std::min(state.distance, vehicles_[static_cast<std::size_t>(back)].distance);
    }
    link(slot);
    state.nextLane = drawSuccessor(state.lane);
    takeLaneValues(state);
}

// Call it after both lane and nextLane are set; the copies spare each step the lookups. The zone
// view and pointer stay usable only as long as lanes_ is unchanged.
void TrafficNetwork::takeLaneValues(VehicleState& state) const {
    state.laneLength = lanes_.length(state.lane);
    state.cruiseLimit = lanes_.speedLimit(state.lane) * state.cruiseFactor;
    state.nextCruiseLimit = lanes_.speedLimit(state.nextLane) * state.cruiseFactor;
    state.zones = lanes_.crossings(state.lane);
    const auto nextZones = lanes_.crossings(state.nextLane);
    state.nextFirstZone = nextZones.empty() ? nullptr : nextZones.data();
}

glm::vec3 TrafficNetwork::locate(VehicleState& state, glm::quat& heading) const {
    // The distance can still exceed the lane when step has used up its lane changes.
    const float along = std::clamp(state.distance, 0.0f, state.laneLength);
    // Where lanes_.pointAt would keep its segment, its point is worked out from the one at hand.
    if (!(along >= state.piece.from && along <= state.pieceEnd)) {
        state.piece = lanes_.segmentAt(state.lane, along, state.segment);
        const bool last = state.segment == lanes_.segmentCount(state.lane) - 1;
        // No piece follows the last one, so it stays in use to the lane's end.
        state.pieceEnd = last ? std::numeric_limits<float>::infinity() : state.piece.to;
    }
    heading = state.piece.heading;
    return state.piece.at(along);
}

void TrafficNetwork::writeTransform(const VehicleState& state, glm::vec3 position) const {
    // A car with a rigidbody is moved through physics, another by its transform; if both are gone,
    // nothing is written.
    if (engine::Rigidbody* body = state.body.get()) {
        body->moveKinematic(position, state.rotation);
    } else if (TrafficVehicle* vehicle = state.vehicle.get()) {
        vehicle->transform().setPositionAndRotation(position, state.rotation);
    }
}

void TrafficNetwork::describe(engine::ClassBuilder& c) {
    c.field("ready", [](const TrafficNetwork& n) { return n.ready(); });
    c.field("laneCount", [](const TrafficNetwork& n) { return n.lanes().laneCount(); });
    c.field("drivingCount", [](const TrafficNetwork& n) { return n.drivingCount(); });
    using Model = traffic::DrivingModel;
    // Each entry becomes a field that can be read and written, unlike the three above, which have
    // only a getter.
    const std::pair<const char*, float Model::*> model[] = {
        {"maxAcceleration", &Model::maxAcceleration},
        {"comfortableDeceleration", &Model::comfortableDeceleration},
        {"maxDeceleration", &Model::maxDeceleration},
        {"minimumGap", &Model::minimumGap},
        {"timeHeadway", &Model::timeHeadway},
        {"lookAhead", &Model::lookAhead},
        {"headingSmoothing", &Model::headingSmoothing}};
    for (const auto& [name, field] : model) {
        // Clang before 16 cannot capture a structured binding.
        float Model::*member = field;
        c.field(
            name, [member](const TrafficNetwork& n) { return n.driving.*member; },
            [member](TrafficNetwork& n, float value) { n.driving.*member = value; });
    }
}
