/*
 * Builds a graph of polyline lanes and answers which point and heading lie at a distance along
 * one. addLane works out running lengths and a segment for each pair of neighbouring points, so
 * queries only search and interpolate. The building calls return no error: the first problem they
 * meet is kept in problem_, and validate reports it before making its own checks. A lane must be
 * added before connect or addCrossing can name it, and validate belongs before segmentAt, which
 * has no fallback for a lane without segments.
 */
#include "traffic/lane_network.hpp"

#include "engine/math/math.hpp"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

namespace traffic {

namespace {

constexpr float kShortestSegment = 0.001f; // m

} // namespace

int LaneNetwork::addLane(std::vector<glm::vec3> points, float speedLimit) {
    Lane lane;
    lane.speedLimit = speedLimit;
    lane.cumulative.reserve(points.size());
    // Entry i belongs to point i: points 3 m and then 4 m apart give 0, 3, 7. The leading 0 is
    // there even for a lane without points, so length() and the clamps can read back().
    lane.cumulative.push_back(0.0f);
    const int laneIndex = laneCount();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const glm::vec3 step = points[i] - points[i - 1];
        const float length = glm::length(step);
        // The segment is still added, to keep one per pair of points, but with the identity
        // heading, because so short a step gives no dependable direction.
        if (length < kShortestSegment && problem_.empty()) {
            problem_ = "lane " + std::to_string(laneIndex) + " repeats point " + std::to_string(i);
        }
        const float from = lane.cumulative.back();
        lane.cumulative.push_back(from + length);
        lane.segments.push_back({points[i - 1], step, from, lane.cumulative.back(),
                                 length < kShortestSegment ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                                                           : engine::lookRotation(step / length)});
    }
    // Moved only now, because the loop above reads the points.
    lane.points = std::move(points);
    lanes_.push_back(std::move(lane));
    return laneIndex;
}

void LaneNetwork::connect(int from, int to) {
    if (from < 0 || from >= laneCount() || to < 0 || to >= laneCount()) {
        if (problem_.empty()) {
            problem_ =
                "connect(" + std::to_string(from) + ", " + std::to_string(to) + ") names a missing lane";
        }
        return;
    }
    lanes_[index(from)].successors.push_back(to);
}

void LaneNetwork::addCrossing(int lane, float start, float end, float speed) {
    if (lane < 0 || lane >= laneCount()) {
        if (problem_.empty()) {
            problem_ = "addCrossing names missing lane " + std::to_string(lane);
        }
        return;
    }
    auto& crossings = lanes_[index(lane)].crossings;
    const CrossingZone zone{start, end, std::max(speed, kMinimumCrossingSpeed)};
    // Finds the place after zones with the same start, so the list stays sorted and equal starts
    // keep the order of the calls.
    const auto at =
        std::upper_bound(crossings.begin(), crossings.end(), zone,
                         [](const CrossingZone& a, const CrossingZone& b) { return a.start < b.start; });
    crossings.insert(at, zone);
}

bool LaneNetwork::validate(std::string* error) const {
    auto fail = [error](std::string text) {
        if (error) {
            *error = std::move(text);
        }
        return false;
    };
    if (!problem_.empty()) {
        return fail(problem_);
    }
    if (lanes_.empty()) {
        return fail("the lane network has no lanes");
    }
    for (int i = 0; i < laneCount(); ++i) {
        const Lane& lane = lanes_[index(i)];
        const std::string name = "lane " + std::to_string(i);
        if (lane.points.size() < 2) {
            return fail(name + " has fewer than two points");
        }
        // Written as a negation so that a NaN limit fails as well.
        if (!(lane.speedLimit > 0.0f)) {
            return fail(name + " has no positive speed limit");
        }
        if (lane.successors.empty()) {
            return fail(name + " is a dead end: vehicles could not drive on");
        }
        for (const CrossingZone& zone : lane.crossings) {
            // Only the start has to lie on the lane: on a lane of 30 m, a zone from 25 to 40
            // passes and one from 31 to 35 does not.
            if (zone.start < 0.0f || zone.end < zone.start || zone.start > lane.cumulative.back()) {
                return fail(name + " has a crossing outside the lane");
            }
        }
    }
    return true;
}

glm::vec3 LaneNetwork::pointAt(int lane, float distance, int& segment, glm::quat& heading) const {
    const Lane& l = lanes_[index(lane)];
    // A lane of a single point gives that point; without this return, seek would index an empty
    // list.
    if (l.segments.empty()) {
        heading = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        return l.points.empty() ? glm::vec3(0.0f) : l.points.front();
    }
    distance = std::clamp(distance, 0.0f, l.cumulative.back());
    const LaneSegment& piece = l.segments[seek(l, distance, segment)];
    heading = piece.heading;
    return piece.at(distance);
}

const LaneSegment& LaneNetwork::segmentAt(int lane, float distance, int& segment) const {
    const Lane& l = lanes_[index(lane)];
    return l.segments[seek(l, std::clamp(distance, 0.0f, l.cumulative.back()), segment)];
}

std::size_t LaneNetwork::seek(const Lane& l, float distance, int& segment) {
    const int lastSegment = static_cast<int>(l.segments.size()) - 1;
    // The hint may come from a longer lane, so it is brought into range before it is used as an
    // index.
    segment = std::clamp(segment, 0, lastSegment);
    // The search below only moves forward, so a distance before the hinted segment starts again
    // from the first.
    if (distance < l.cumulative[static_cast<std::size_t>(segment)]) {
        segment = 0;
    }
    // A distance exactly on a joint stays in the segment reached first. With lengths 0, 3, 7 and
    // hint 0, distance 3 gives segment 0 and 5 gives segment 1; with hint 1, distance 3 stays in
    // segment 1. The point is the same, but the heading can differ.
    while (segment < lastSegment && distance > l.cumulative[static_cast<std::size_t>(segment) + 1]) {
        ++segment;
    }
    return static_cast<std::size_t>(segment);
}

glm::vec3 LaneNetwork::pointAt(int lane, float distance) const {
    // Without a kept hint, each call searches from the lane's start.
    int segment = 0;
    glm::quat heading;
    return pointAt(lane, distance, segment, heading);
}

std::vector<glm::vec3> LaneNetwork::curve(glm::vec3 start, glm::vec3 control, glm::vec3 end, int segments) {
    segments = std::max(segments, 1);
    std::vector<glm::vec3> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    // Includes both ends, so there is one point more than pieces, and t is exactly 0 and 1 there,
    // which makes the curve meet `start` and `end`. From (0, 0, 0) by (0, 0, 10) to (10, 0, 10),
    // the middle point is (2.5, 0, 7.5).
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float u = 1.0f - t;
        points.push_back(u * u * start + 2.0f * u * t * control + t * t * end);
    }
    return points;
}

} // namespace traffic
