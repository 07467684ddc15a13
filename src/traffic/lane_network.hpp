#pragma once
// The city's lanes for ambient traffic: directed polylines (world metres, y up) in driving order, joined
// at their ends into a graph, with crossing zones where vehicles slow down. The content fills one from its
// tile map: one lane per direction of every street stretch between junctions, a connector lane (a curve
// from curve()) for every way through a junction, a connect() from each lane into every lane that may
// follow it, and addCrossing() for junction boxes and zebra crossings.
//
// Lanes are fixed once added; queries never allocate.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <string>
#include <vector>

namespace traffic {

// A stretch of a lane in which vehicles drive at most `speed`, e.g. a junction box or a zebra crossing.
struct CrossingZone {
    float start = 0.0f; // m along the lane
    float end = 0.0f;   // m along the lane, at least start
    float speed = 3.0f; // m/s, at least 0.5
};

// One straight piece of a lane, with what a point on it is worked out from.
struct LaneSegment {
    glm::vec3 origin{0.0f}; // its first point
    glm::vec3 offset{0.0f}; // from its first point to its last
    float from = 0.0f;      // m along the lane, of its first point
    float to = 0.0f;        // m along the lane, of its last point
    glm::quat heading{1.0f, 0.0f, 0.0f, 0.0f};

    // The point `distance` metres along the lane, for a distance between from and to.
    glm::vec3 at(float distance) const {
        const float span = to - from;
        const float t = span > 0.0f ? (distance - from) / span : 0.0f;
        return origin + offset * t;
    }
};

class LaneNetwork {
public:
    static constexpr float kDefaultSpeedLimit = 10.0f;   // m/s, 36 km/h
    static constexpr float kMinimumCrossingSpeed = 0.5f; // m/s, so a zone never stops traffic for good

    // Adds a lane through `points` (at least two, each apart from the one before) driving at most
    // `speedLimit` m/s. Gives its index. Problems are reported by validate().
    int addLane(std::vector<glm::vec3> points, float speedLimit = kDefaultSpeedLimit);
    // Vehicles reaching the end of `from` may go on into `to`, whose first point should be from's last.
    void connect(int from, int to);
    // Vehicles on `lane` between `start` and `end` metres drive at most `speed` m/s.
    void addCrossing(int lane, float start, float end, float speed);

    // True when vehicles can drive the network for ever: at least one lane, every lane at least two
    // distinct points and a positive speed limit, every lane with a successor, every index and crossing
    // in range. Otherwise false with the first problem in `*error`.
    bool validate(std::string* error = nullptr) const;

    int laneCount() const { return static_cast<int>(lanes_.size()); }
    // Metres along the lane's polyline.
    float length(int lane) const { return lanes_[index(lane)].cumulative.back(); }
    float speedLimit(int lane) const { return lanes_[index(lane)].speedLimit; }
    std::span<const glm::vec3> points(int lane) const { return lanes_[index(lane)].points; }
    std::span<const int> successors(int lane) const { return lanes_[index(lane)].successors; }
    // Sorted by start.
    std::span<const CrossingZone> crossings(int lane) const { return lanes_[index(lane)].crossings; }

    // The point `distance` metres along `lane` (clamped to the lane) and the heading there as a rotation
    // whose forward axis follows the segment. `segment` is a hint: start it at 0 and pass the same
    // variable again while the distance grows, and the lookup costs O(1).
    glm::vec3 pointAt(int lane, float distance, int& segment, glm::quat& heading) const;
    glm::vec3 pointAt(int lane, float distance) const;
    // The segment pointAt reads for `distance` (clamped to the lane), `segment` its hint as there. The
    // lane needs a segment (validate() makes sure).
    const LaneSegment& segmentAt(int lane, float distance, int& segment) const;
    int segmentCount(int lane) const { return static_cast<int>(lanes_[index(lane)].segments.size()); }

    // Points along the quadratic Bézier curve from `start` to `end` bent toward `control`, `segments`
    // pieces (at least 1): a lane through a junction.
    static std::vector<glm::vec3> curve(glm::vec3 start, glm::vec3 control, glm::vec3 end, int segments);

private:
    struct Lane {
        std::vector<glm::vec3> points;
        std::vector<float> cumulative; // m from the first point to each point
        std::vector<LaneSegment> segments;
        std::vector<int> successors;
        std::vector<CrossingZone> crossings;
        float speedLimit = kDefaultSpeedLimit;
    };
    static std::size_t index(int lane) { return static_cast<std::size_t>(lane); }
    // The segment holding `distance` (already clamped to the lane), searched from the hint `segment`.
    static std::size_t seek(const Lane& l, float distance, int& segment);

    std::vector<Lane> lanes_;
    std::string problem_; // the first bad call, kept for validate()
};

} // namespace traffic
